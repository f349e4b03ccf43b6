#include "wizards/itemmap/UTableItemMapSourceColumnView.h"

#include "database/UDBConvertApp.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "wizards/itemmap/UGridCells.h"
#include "wizards/sides/UTableDataViewer.h"

namespace {
constexpr int SourceColumn = 1;
} // namespace

TTableItemMapSourceColumnView::TTableItemMapSourceColumnView(TItemMapUIPackage *Package)
    : TItemMapSourceColumnView(Package)
{
}

TTableItemMapSourceColumnView::~TTableItemMapSourceColumnView() = default;

void TTableItemMapSourceColumnView::InitColumns()
{
    FButtons = std::make_unique<TGridButtonColumn>(Grid(), SourceColumn,
                                                   [this](int Row) { ShowSourceTableData(Row); });
    HideIncludeColumn();
}

void TTableItemMapSourceColumnView::ShowSourceTableData(int Row)
{
    const QString table = GetSourceName(Row);
    if (table.isEmpty())
        return;
    const QString sql = RequireSourceDBSide().RequireDictionary().GetSelectAllSql(QString(), table);
    ShowTableDataView(SourceDBObjectFactory(), sql);
}
