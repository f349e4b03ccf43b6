/*
 * Turns clicks on the fields column of a borrowed grid into calls of FieldsCallback, and answers
 * questions about a row from the grid's cells. No copy of the rows is kept, so the answers follow
 * whatever the grid holds at that moment.
 */
#include "wizards/mapfields/UItemMapFiledsConfigColumnView.h"

#include "wizards/itemmap/UItemMapGrid.h"
#include "platform/gui/DialogServices.h"
#include "wizards/frame/UControlEvents.h"
#include "wizards/itemmap/UGridCells.h"
#include "wizards/models/UItemMapItem.h"

#include <QTableWidget>

TItemMapFiledsConfigColumnView::TItemMapFiledsConfigColumnView(QTableWidget *grid) : FGrid(grid), FGridGuard(grid)
{
    // The clicked cell, not the selected row: a click on another row's
    // fields cell must map that row.
    FClick = QObject::connect(FGrid, &QTableWidget::cellClicked, FGrid, [this](int row, int column) {
        // The signal gives the row first while OnFieldsButton takes the column first, so the two
        // change places here.
        CallGuarded([&] { OnFieldsButton(column, row); });
    });
}

TItemMapFiledsConfigColumnView::~TItemMapFiledsConfigColumnView()
{
    // The grid may be destroyed before this view; the guard is null then, and Qt has already
    // dropped the connection. While the grid lives, the connection has to be cut here, because its
    // lambda holds a pointer to this view.
    if (FGridGuard)
        QObject::disconnect(FClick);
}

int TItemMapFiledsConfigColumnView::RowCount() const
{
    return FGrid->rowCount();
}

bool TItemMapFiledsConfigColumnView::IsIncluded(int row) const
{
    return gridcells::IsChecked(FGrid, row, TItemMapGrid::IncludeColumn);
}

QString TItemMapFiledsConfigColumnView::GetSourceName(int row) const
{
    return gridcells::Text(FGrid, row, TItemMapGrid::SourceColumn);
}

QString TItemMapFiledsConfigColumnView::GetDestItem(int row) const
{
    return gridcells::PickText(FGrid, row, TItemMapGrid::DestColumn);
}

int TItemMapFiledsConfigColumnView::GetSelectedRow() const
{
    return FGrid->currentRow();
}

void TItemMapFiledsConfigColumnView::FocusRow(int row)
{
    gridcells::FocusRow(FGrid, row);
}

void TItemMapFiledsConfigColumnView::OnFieldsButton(int column, int row)
{
    if (column != TItemMapGrid::FieldsColumn || row < 0 || row >= RowCount())
        return;
    if (TItemMapItem::IsToBeCreated(GetDestItem(row))) {
        ShowMessage(QStringLiteral("You need choice a destination item before config fields."), FGrid->window());
        return;
    }
    if (FieldsCallback)
        FieldsCallback(row);
}
