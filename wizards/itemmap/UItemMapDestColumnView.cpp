/*
 * Answers questions about the grid's rows straight from its cells, keeping no copy, so each call
 * sees the current check marks and names. The grid pointer is read from the package once, at
 * construction, so the package has to be bound before.
 */
#include "wizards/itemmap/UItemMapDestColumnView.h"

#include "wizards/itemmap/UGridCells.h"
#include "wizards/itemmap/UItemMapUIPackage.h"

#include <QTableWidget>

TItemMapDestColumnView::TItemMapDestColumnView(TItemMapUIPackage *package) : FGrid(package->grdTables) {}

TItemMapDestColumnView::~TItemMapDestColumnView() = default;

int TItemMapDestColumnView::RowCount() const
{
    return FGrid->rowCount();
}

bool TItemMapDestColumnView::IsIncluded(int row) const
{
    return gridcells::IsChecked(FGrid, row, 0);
}

QString TItemMapDestColumnView::GetSourceName(int row) const
{
    return gridcells::Text(FGrid, row, 1);
}

void TItemMapDestColumnView::HideDestColumn()
{
    // The first number is the column to hide and the other two are its neighbours that share its
    // width; they have to match the order in TItemMapGrid.
    gridcells::HideColumnSharing(FGrid, 2, 1, 3);
}

void TItemMapDestColumnView::HideFieldsColumn()
{
    gridcells::HideColumnSharing(FGrid, 3, 1, 4);
}
