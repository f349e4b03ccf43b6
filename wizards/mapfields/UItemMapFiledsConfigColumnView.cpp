#include "wizards/mapfields/UItemMapFiledsConfigColumnView.h"

#include "platform/gui/DialogServices.h"
#include "wizards/frame/UControlEvents.h"
#include "wizards/itemmap/UGridCells.h"
#include "wizards/models/UItemMapItem.h"

#include <QTableWidget>

namespace {
constexpr int IncludeColumn = 0;
constexpr int SourceColumn = 1;
constexpr int DestColumn = 2;
constexpr int FieldsColumn = 3;
} // namespace

TItemMapFiledsConfigColumnView::TItemMapFiledsConfigColumnView(QTableWidget *Grid) : FGrid(Grid), FGridGuard(Grid)
{
    // The clicked cell, not the selected row: a click on another row's
    // fields cell must map that row.
    FClick = QObject::connect(FGrid, &QTableWidget::cellClicked, FGrid, [this](int Row, int Column) {
        CallGuarded([&] { OnFieldsButton(Column, Row); });
    });
}

TItemMapFiledsConfigColumnView::~TItemMapFiledsConfigColumnView()
{
    if (FGridGuard)
        QObject::disconnect(FClick);
}

int TItemMapFiledsConfigColumnView::RowCount() const
{
    return FGrid->rowCount();
}

bool TItemMapFiledsConfigColumnView::IsIncluded(int Row) const
{
    return gridcells::IsChecked(FGrid, Row, IncludeColumn);
}

QString TItemMapFiledsConfigColumnView::GetSourceName(int Row) const
{
    return gridcells::Text(FGrid, Row, SourceColumn);
}

QString TItemMapFiledsConfigColumnView::GetDestItem(int Row) const
{
    return gridcells::PickText(FGrid, Row, DestColumn);
}

int TItemMapFiledsConfigColumnView::GetSelectedRow() const
{
    return FGrid->currentRow();
}

void TItemMapFiledsConfigColumnView::FocusRow(int Row)
{
    gridcells::FocusRow(FGrid, Row);
}

void TItemMapFiledsConfigColumnView::OnFieldsButton(int Column, int Row)
{
    if (Column != FieldsColumn || Row < 0 || Row >= RowCount())
        return;
    if (TItemMapItem::IsToBeCreated(GetDestItem(Row))) {
        ShowMessage(QStringLiteral("You need choice a destination item before config fields."), FGrid->window());
        return;
    }
    if (FieldsCallback)
        FieldsCallback(Row);
}
