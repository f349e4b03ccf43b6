// The source column of the item-map grid: one row per chosen source item,
// its include box in column 0 and its name in column 1, with "Select All"
// and "Select None" for the include boxes.
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <QStringList>

class QPushButton;
class QTableWidget;
class TItemMapUIPackage;

class TItemMapSourceColumnView : public TDataConvertView
{
public:
    explicit TItemMapSourceColumnView(TItemMapUIPackage *package);
    ~TItemMapSourceColumnView() override;

    // The kind's columns; the maker calls it right after construction.
    void Init() { InitColumns(); }

    QString GetSourceName(int row) const;
    // One checked row per name, in order.
    void FillRows(const QStringList &names);
    // An empty grid is filled from the names; otherwise only the check marks
    // follow the names (exact match), and no row is added.
    void SetSelected(const QStringList &names);
    // The names of the checked rows, in row order.
    QStringList GetSelected() const;
    void HideIncludeColumn();
    void SelectAll();
    void SelectNone();

    // At least one checked row; otherwise "please select items".
    bool Validate() override;

    QTableWidget *Grid() const { return FGrid; }

protected:
    virtual void InitColumns() = 0;

private:
    void SetAllChecked(bool checked);

    QTableWidget *FGrid;
    QPushButton *FSelectAll;
    QPushButton *FSelectNone;
};
