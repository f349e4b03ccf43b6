// The chosen-items grid: an include box in column 0 and the item's name in
// column 1. Ticking rows, by hand or with Select All / Select None, tells
// nobody: the ticks are read when the page is saved.
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <QStringList>

class QPushButton;
class QTableWidget;
class TSourceItemsUIPackage;

class TSourceItemsView : public TDataConvertView
{
public:
    explicit TSourceItemsView(TSourceItemsUIPackage *uiPackage);

    // "Please select items." when no row is ticked.
    bool Validate() override;

    // One ticked row per name, in order, in place of every former row.
    void FillRows(const QStringList &names);
    // Ticks exactly the rows whose name is in the list (exact comparison);
    // no row is added or removed.
    void SetChecked(const QStringList &names);
    // The names of the ticked rows, in row order.
    QStringList GetChecked() const;
    void SetAllChecked(bool checked);

    QTableWidget *Grid() const { return FGrid; }

private:
    QTableWidget *FGrid;
    QPushButton *FSelectAll;
    QPushButton *FSelectNone;
};
