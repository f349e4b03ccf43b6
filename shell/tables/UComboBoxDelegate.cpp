/*
 * Edits a grid cell through a combo box filled from the delegate's item list. The view asks for
 * the editor, has the cell's edit text loaded into it and later has the combo's current text
 * written back to the model.
 */
#include "shell/tables/UComboBoxDelegate.h"

#include <QComboBox>

TComboBoxDelegate::TComboBoxDelegate(bool editable, QObject *parent)
    : QStyledItemDelegate(parent)
    , FEditable(editable)
{
}

QWidget *TComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);  // owned by the view while editing
    combo->setEditable(FEditable);
    combo->addItems(FItems);
    return combo;
}

void TComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // The match is exact, case included. A text outside the list is kept as typed text in an
    // editable combo and leaves a fixed list unselected.
    const int found = combo->findText(text);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (FEditable)
        combo->setEditText(text);
    else
        combo->setCurrentIndex(-1);
}

void TComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}
