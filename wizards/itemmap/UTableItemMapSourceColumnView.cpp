/*
 * Puts buttons on the source column of the item-map grid. A press reads the row's source name, has
 * the source side's dictionary write a select-all query, and shows the result in the data view.
 */
#include "wizards/itemmap/UTableItemMapSourceColumnView.h"

#include "wizards/itemmap/UItemMapGrid.h"
#include "database/UDBConvertApp.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "wizards/itemmap/UGridCells.h"
#include "wizards/sides/UTableDataViewer.h"

TTableItemMapSourceColumnView::TTableItemMapSourceColumnView(TItemMapUIPackage *package)
    : TItemMapSourceColumnView(package)
{
}

TTableItemMapSourceColumnView::~TTableItemMapSourceColumnView() = default;

void TTableItemMapSourceColumnView::InitColumns()
{
    FButtons = std::make_unique<TGridButtonColumn>(Grid(), TItemMapGrid::SourceColumn,
                                                   [this](int row) { ShowSourceTableData(row); });
    HideIncludeColumn();
}

void TTableItemMapSourceColumnView::ShowSourceTableData(int row)
{
    // A row without a source name stops here, before RequireSourceDBSide, which throws when no
    // source side is set up.
    const QString table = GetSourceName(row);
    if (table.isEmpty())
        return;
    const QString sql = RequireSourceDBSide().RequireDictionary().GetSelectAllSql(QString(), table);
    ShowTableDataView(SourceDBObjectFactory(), sql);
}
