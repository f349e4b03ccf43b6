// The fields column of the item-map grid (column 3): a click on a row's
// fields cell asks for that row's field map.
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>

class QTableWidget;

class TItemMapFiledsConfigColumnView : public TDataConvertView
{
public:
    using TFieldsCallback = std::function<void(int row)>;

    explicit TItemMapFiledsConfigColumnView(QTableWidget *grid);
    ~TItemMapFiledsConfigColumnView() override;

    int RowCount() const;
    bool IsIncluded(int row) const;
    QString GetSourceName(int row) const;
    QString GetDestItem(int row) const;
    int GetSelectedRow() const;
    void FocusRow(int row);

    // Only the fields column acts: a row still to be created has no fields
    // to map yet; any other row runs the fields callback.
    void OnFieldsButton(int column, int row);

    TFieldsCallback FieldsCallback;
    QTableWidget *Grid() const { return FGrid; }

private:
    QTableWidget *FGrid;
    QPointer<QTableWidget> FGridGuard;
    QMetaObject::Connection FClick;
};
