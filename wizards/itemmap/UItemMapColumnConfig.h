// Where the item-map grid keeps what the Convert page's per-item result rows
// need: the source item, the result, the row count and the destination item.
#pragma once

#include "wizards/progress/UGridBatchOutputer.h"

class TItemMapColumnConfig
{
public:
    int SourceItemColumn = 1;
    int ResultColumn = 4;
    int RowsColumn = 5;
    int DestItemColumn = 2;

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
