// A grid cell edited with a drop-down list: a pick list that accepts typing
// (column types) or a fixed list (index kinds).
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

class TComboBoxDelegate : public QStyledItemDelegate
{
public:
    TComboBoxDelegate(bool editable, QObject *parent);

    void SetItems(const QStringList &items) { FItems = items; }
    const QStringList &Items() const { return FItems; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    bool FEditable;
    QStringList FItems;
};
