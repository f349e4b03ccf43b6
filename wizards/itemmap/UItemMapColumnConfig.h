// Where the item-map grid keeps what the Convert page's per-item result rows
// need: the source item, the result, the row count and the destination item.
#pragma once

#include "wizards/itemmap/UItemMapGrid.h"
#include "wizards/progress/UGridBatchOutputer.h"

class TItemMapColumnConfig
{
public:
    int SourceItemColumn = TItemMapGrid::SourceColumn;
    int ResultColumn = TItemMapGrid::ResultColumn;
    int RowsColumn = TItemMapGrid::RowsColumn;
    int DestItemColumn = TItemMapGrid::DestColumn;

    TGridBatchColumns AsGridBatchColumns() const
    {
        TGridBatchColumns columns;
        columns.SourceItem = SourceItemColumn;
        columns.Result = ResultColumn;
        columns.Rows = RowsColumn;
        columns.DestItem = DestItemColumn;
        return columns;
    }
};
