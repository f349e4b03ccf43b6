// The destination column of the item-map grid (column 2), read together
// with the rows' include boxes and source names.
#pragma once

#include "wizards/frame/UDataConvertView.h"

class QTableWidget;
class TItemMapUIPackage;

class TItemMapDestColumnView : public TDataConvertView
{
public:
    explicit TItemMapDestColumnView(TItemMapUIPackage *package);
    ~TItemMapDestColumnView() override;

    // The kind's columns; the maker calls it right after construction.
    void Init() { InitColumns(); }

    int RowCount() const;
    bool IsIncluded(int row) const;
    QString GetSourceName(int row) const;
    // Hides the column and gives half of its width to the source column and
    // half to the fields column.
    void HideDestColumn();
    // Hides the fields column; half of its width goes to the source column,
    // half to the result column.
    void HideFieldsColumn();

    QTableWidget *Grid() const { return FGrid; }

protected:
    virtual void InitColumns() = 0;

private:
    QTableWidget *FGrid;
};
