/*
 * Shows item names in a two-column grid, an include box and a name, and reads the ticked ones
 * back. The grid itself holds the state: no separate list is kept, so FillRows replaces earlier
 * ticks and GetChecked reports what the boxes show now.
 */
#include "wizards/sourceitems/USourceItemsView.h"

#include "platform/gui/DialogServices.h"
#include "wizards/sourceitems/USourceItemsUIPackage.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The columns of grdTableList.
const int ListIncludeColumn = 0;
const int ListNameColumn = 1;

bool IsChecked(const QTableWidget *grid, int row)
{
    // A cell without an item gives a null pointer, which counts as not ticked.
    const QTableWidgetItem *item = grid->item(row, ListIncludeColumn);
    return item && item->checkState() == Qt::Checked;
}

QString NameAt(const QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = grid->item(row, ListNameColumn);
    return item ? item->text() : QString();
}

} // namespace

TSourceItemsView::TSourceItemsView(TSourceItemsUIPackage *uiPackage)
    : FGrid(uiPackage->grdTableList), FSelectAll(uiPackage->btnSelectAll), FSelectNone(uiPackage->btnSelectNone)
{
    // Both column constants must be valid; a grid designed with more columns keeps them.
    if (FGrid->columnCount() < 2)
        FGrid->setColumnCount(2);
    // Stops text editing but not the boxes, which are toggled through ItemIsUserCheckable.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->setVisible(false);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->horizontalHeader()->setSectionResizeMode(ListIncludeColumn, QHeaderView::ResizeToContents);
    HookEvent(FSelectAll, QStringLiteral("OnClick"), [this](QObject *) { SetAllChecked(true); });
    HookEvent(FSelectNone, QStringLiteral("OnClick"), [this](QObject *) { SetAllChecked(false); });
}

bool TSourceItemsView::Validate()
{
    // One ticked row is enough. An empty grid also falls through to the message.
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (IsChecked(FGrid, row))
            return true;
    ShowMessage(QStringLiteral("Please select items."), FGrid->window());
    FGrid->setFocus();
    return false;
}

void TSourceItemsView::FillRows(const QStringList &names)
{
    FGrid->clearContents();
    // Dropping to zero rows first means that no old row survives into the new list.
    FGrid->setRowCount(0);
    FGrid->setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        // The grid takes ownership of the items in setItem and deletes them when they are cleared,
        // so there is no delete here.
        auto *include = new QTableWidgetItem();
        include->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        include->setCheckState(Qt::Checked);
        // Read by screen readers in place of the bare box.
        include->setData(Qt::AccessibleTextRole, QStringLiteral("Include ") + names[row]);
        FGrid->setItem(row, ListIncludeColumn, include);
        auto *name = new QTableWidgetItem(names[row]);
        // Without ItemIsUserCheckable or ItemIsEditable, the name can be selected but not changed.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        FGrid->setItem(row, ListNameColumn, name);
    }
}

void TSourceItemsView::SetChecked(const QStringList &names)
{
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        QTableWidgetItem *include = FGrid->item(row, ListIncludeColumn);
        if (!include)
            continue;
        // Names are compared case-sensitively, and rows not listed are cleared. With rows A, B, C
        // and names B, D, only B ends up ticked; D has no row and is ignored, so a later
        // GetChecked returns just B.
        include->setCheckState(names.contains(NameAt(FGrid, row)) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TSourceItemsView::GetChecked() const
{
    QStringList names;
    // The result follows row order, not the order of the list last given to SetChecked.
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (IsChecked(FGrid, row))
            names << NameAt(FGrid, row);
    return names;
}

void TSourceItemsView::SetAllChecked(bool checked)
{
    // Rows without an include item are skipped, as in SetChecked.
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (QTableWidgetItem *include = FGrid->item(row, ListIncludeColumn))
            include->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
