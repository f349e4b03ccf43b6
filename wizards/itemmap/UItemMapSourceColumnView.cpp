/*
 * Holds the list of source items in the grid itself: the name cells and include boxes are the only
 * record of what is chosen. Filling makes the rows, selecting changes their boxes, and GetSelected
 * and Validate read the boxes back. The package's controls are copied at construction, so it has
 * to be bound first.
 */
#include "wizards/itemmap/UItemMapSourceColumnView.h"

#include "wizards/itemmap/UItemMapGrid.h"
#include "platform/gui/DialogServices.h"
#include "wizards/itemmap/UGridCells.h"
#include "wizards/itemmap/UItemMapUIPackage.h"

#include <QPushButton>
#include <QTableWidget>

TItemMapSourceColumnView::TItemMapSourceColumnView(TItemMapUIPackage *package)
    : FGrid(package->grdTables), FSelectAll(package->btnSelectAll), FSelectNone(package->btnSelectNone)
{
    HookEvent(FSelectAll, QStringLiteral("OnClick"), [this](QObject *) { SelectAll(); });
    HookEvent(FSelectNone, QStringLiteral("OnClick"), [this](QObject *) { SelectNone(); });
}

TItemMapSourceColumnView::~TItemMapSourceColumnView() = default;

QString TItemMapSourceColumnView::GetSourceName(int row) const
{
    return gridcells::Text(FGrid, row, TItemMapGrid::SourceColumn);
}

void TItemMapSourceColumnView::FillRows(const QStringList &names)
{
    // Going through zero rows drops the old cells, so no destination pick or result of an earlier
    // list stays beside a new name.
    FGrid->setRowCount(0);
    FGrid->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        gridcells::SetReadOnlyText(FGrid, row, TItemMapGrid::SourceColumn, names.at(row));
        gridcells::SetChecked(FGrid, row, TItemMapGrid::IncludeColumn, true);
    }
}

void TItemMapSourceColumnView::SetSelected(const QStringList &names)
{
    // With no rows yet, the saved names themselves become the list, all checked, so a session can
    // be shown before its source set has been refreshed.
    if (FGrid->rowCount() == 0) {
        FillRows(names);
        return;
    }
    // Rows missing from the names are unchecked as well: with rows A, B, C and names B, D, only B
    // ends up checked and D is passed over.
    for (int row = 0; row < FGrid->rowCount(); ++row)
        gridcells::SetChecked(FGrid, row, TItemMapGrid::IncludeColumn, names.contains(GetSourceName(row)));
}

QStringList TItemMapSourceColumnView::GetSelected() const
{
    QStringList names;
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (gridcells::IsChecked(FGrid, row, TItemMapGrid::IncludeColumn))
            names << GetSourceName(row);
    return names;
}

// Only the display changes: the hidden boxes keep their marks, and GetSelected and Validate go on
// reading them. The two buttons go as well, since they would change marks that nobody sees.
void TItemMapSourceColumnView::HideIncludeColumn()
{
    FGrid->setColumnHidden(TItemMapGrid::IncludeColumn, true);
    FSelectAll->hide();
    FSelectNone->hide();
}

void TItemMapSourceColumnView::SetAllChecked(bool checked)
{
    for (int row = 0; row < FGrid->rowCount(); ++row)
        gridcells::SetChecked(FGrid, row, TItemMapGrid::IncludeColumn, checked);
}

void TItemMapSourceColumnView::SelectAll()
{
    SetAllChecked(true);
}

void TItemMapSourceColumnView::SelectNone()
{
    SetAllChecked(false);
}

// One checked row is enough, so the loop stops at the first. An empty grid fails in the same way
// as one with nothing checked.
bool TItemMapSourceColumnView::Validate()
{
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (gridcells::IsChecked(FGrid, row, TItemMapGrid::IncludeColumn))
            return true;
    ShowMessage(QStringLiteral("please select items"), FGrid->window());
    FGrid->setFocus();
    return false;
}
