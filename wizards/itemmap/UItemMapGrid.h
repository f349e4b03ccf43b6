// The columns of the item map's grid (grdTables on the "Map Items" page), in
// their order. The column views, the fields column and the Convert page's
// per-item result rows all address the grid through these numbers.
#pragma once

struct TItemMapGrid
{
    static constexpr int IncludeColumn = 0;
    static constexpr int SourceColumn = 1;
    static constexpr int DestColumn = 2;
    static constexpr int FieldsColumn = 3;
    static constexpr int ResultColumn = 4;
    static constexpr int RowsColumn = 5;
};
