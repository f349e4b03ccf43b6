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
    using TFieldsCallback = std::function<void(int Row)>;

    explicit TItemMapFiledsConfigColumnView(QTableWidget *Grid);
    ~TItemMapFiledsConfigColumnView() override;

    int RowCount() const;
    bool IsIncluded(int Row) const;
    QString GetSourceName(int Row) const;
    QString GetDestItem(int Row) const;
    int GetSelectedRow() const;
    void FocusRow(int Row);

    // Only the fields column acts: a row still to be created has no fields
    // to map yet; any other row runs the fields callback.
    void OnFieldsButton(int Column, int Row);

    TFieldsCallback FieldsCallback;
    QTableWidget *Grid() const { return FGrid; }

private:
    QTableWidget *FGrid;
    QPointer<QTableWidget> FGridGuard;
    QMetaObject::Connection FClick;
};
