#include "wizards/itemmap/UGridCells.h"

#include "wizards/frame/UControlEvents.h"
#include "wizards/progress/UGridBatchOutputer.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableWidget>

#include <cmath>

namespace gridcells {

QTableWidgetItem *Cell(QTableWidget *Grid, int Row, int Column)
{
    QTableWidgetItem *item = Grid->item(Row, Column);
    if (!item) {
        Grid->setItem(Row, Column, new QTableWidgetItem());
        item = Grid->item(Row, Column);
    }
    return item;
}

bool IsChecked(const QTableWidget *Grid, int Row, int Column)
{
    const QTableWidgetItem *item = Grid->item(Row, Column);
    return item && item->checkState() == Qt::Checked;
}

void SetChecked(QTableWidget *Grid, int Row, int Column, bool Checked)
{
    QTableWidgetItem *item = Cell(Grid, Row, Column);
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
}

QString Text(const QTableWidget *Grid, int Row, int Column)
{
    const QTableWidgetItem *item = Grid->item(Row, Column);
    return item ? item->text() : QString();
}

void SetReadOnlyText(QTableWidget *Grid, int Row, int Column, const QString &Text)
{
    QTableWidgetItem *item = Cell(Grid, Row, Column);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setText(Text);
}

namespace {
QTableWidgetItem *Header(QTableWidget *Grid, int Column)
{
    QTableWidgetItem *header = Grid->horizontalHeaderItem(Column);
    if (!header) {
        Grid->setHorizontalHeaderItem(Column, new QTableWidgetItem());
        header = Grid->horizontalHeaderItem(Column);
    }
    return header;
}

QString ChoiceAt(const QStringList &Choices, int Index)
{
    return Index >= 0 && Index < Choices.size() ? Choices.at(Index) : QString();
}
} // namespace

QStringList PickChoices(const QTableWidget *Grid, int Column)
{
    const QTableWidgetItem *header = Grid->horizontalHeaderItem(Column);
    return header ? header->data(GridPickListRole).toStringList() : QStringList();
}

void SetColumnChoices(QTableWidget *Grid, int Column, const QStringList &Choices)
{
    Header(Grid, Column)->setData(GridPickListRole, Choices);
}

void SetPickChoices(QTableWidget *Grid, int Column, const QStringList &Choices)
{
    SetColumnChoices(Grid, Column, Choices);
    // The cells keep their indexes, as the original's grid does; only what
    // they show follows the new list.
    for (int row = 0; row < Grid->rowCount(); ++row)
        if (QTableWidgetItem *item = Grid->item(row, Column))
            item->setText(ChoiceAt(Choices, PickIndex(Grid, row, Column)));
}

int PickIndex(const QTableWidget *Grid, int Row, int Column)
{
    const QTableWidgetItem *item = Grid->item(Row, Column);
    if (!item)
        return -1;
    const QVariant index = item->data(Qt::UserRole);
    return index.isValid() ? index.toInt() : -1;
}

void SetPickIndex(QTableWidget *Grid, int Row, int Column, int Index)
{
    const QStringList choices = PickChoices(Grid, Column);
    QTableWidgetItem *item = Cell(Grid, Row, Column);
    if (Index < 0 || Index >= choices.size()) {
        item->setData(Qt::UserRole, QVariant());
        item->setText(QString());
        return;
    }
    item->setData(Qt::UserRole, Index);
    item->setText(choices.at(Index));
}

QString PickText(const QTableWidget *Grid, int Row, int Column)
{
    return ChoiceAt(PickChoices(Grid, Column), PickIndex(Grid, Row, Column));
}

void HideColumnSharing(QTableWidget *Grid, int Column, int First, int Second)
{
    if (Grid->isColumnHidden(Column))
        return;
    const int width = Grid->columnWidth(Column);
    const int half = int(std::nearbyint(width / 2.0));
    Grid->setColumnHidden(Column, true);
    Grid->setColumnWidth(First, Grid->columnWidth(First) + half);
    Grid->setColumnWidth(Second, Grid->columnWidth(Second) + half);
}

void FocusRow(QTableWidget *Grid, int Row)
{
    Grid->setFocus();
    if (Row < 0 || Row >= Grid->rowCount())
        return;
    Grid->selectRow(Row);
    if (QTableWidgetItem *item = Grid->item(Row, 1))
        Grid->scrollToItem(item);
}

} // namespace gridcells

QWidget *TPickListDelegate::createEditor(QWidget *Parent, const QStyleOptionViewItem &, const QModelIndex &Index) const
{
    auto *combo = new QComboBox(Parent);
    const QVariant choices = Index.model()->headerData(Index.column(), Qt::Horizontal, GridPickListRole);
    combo->addItems(choices.toStringList());
    combo->setAccessibleName(Index.model()->headerData(Index.column(), Qt::Horizontal).toString());
    return combo;
}

void TPickListDelegate::setEditorData(QWidget *Editor, const QModelIndex &Index) const
{
    auto *combo = static_cast<QComboBox *>(Editor);
    const QVariant index = Index.data(Qt::UserRole);
    combo->setCurrentIndex(index.isValid() ? index.toInt() : -1);
}

void TPickListDelegate::setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const
{
    auto *combo = static_cast<QComboBox *>(Editor);
    const int index = combo->currentIndex();
    Model->setData(Index, index >= 0 ? QVariant(index) : QVariant(), Qt::UserRole);
    Model->setData(Index, index >= 0 ? combo->currentText() : QString(), Qt::DisplayRole);
}

QRect TGridButtonDelegate::ButtonRect(const QRect &Cell)
{
    const int side = qMax(1, Cell.height() - 2);
    return QRect(Cell.right() - side, Cell.top() + 1, side, side);
}

void TGridButtonDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                const QModelIndex &Index) const
{
    const QRect button = ButtonRect(Option.rect);
    QStyleOptionViewItem text(Option);
    text.rect.setRight(button.left() - 1);
    QStyledItemDelegate::paint(Painter, text, Index);

    QStyleOptionButton face;
    face.rect = button;
    face.text = QStringLiteral("...");
    face.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget *widget = Option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &face, Painter, widget);
}

bool TGridButtonDelegate::editorEvent(QEvent *Event, QAbstractItemModel *Model,
                                      const QStyleOptionViewItem &Option, const QModelIndex &Index)
{
    if (Event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(Event);
        if (mouse->button() == Qt::LeftButton && ButtonRect(Option.rect).contains(mouse->position().toPoint())) {
            if (OnButtonClick)
                OnButtonClick(Index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(Event, Model, Option, Index);
}

TGridButtonColumn::TGridButtonColumn(QTableWidget *Grid, int Column, std::function<void(int Row)> OnClick)
    : FGrid(Grid), FColumn(Column), FDelegate(std::make_unique<TGridButtonDelegate>())
{
    const auto guarded = [OnClick](int Row) { CallGuarded([&] { OnClick(Row); }); };
    FDelegate->OnButtonClick = guarded;
    Grid->setItemDelegateForColumn(Column, FDelegate.get());
    FActivated = QObject::connect(Grid, &QAbstractItemView::activated, Grid, [Column, guarded](const QModelIndex &Index) {
        if (Index.column() == Column)
            guarded(Index.row());
    });
}

TGridButtonColumn::~TGridButtonColumn()
{
    if (!FGrid)
        return;
    QObject::disconnect(FActivated);
    if (FGrid->itemDelegateForColumn(FColumn) == FDelegate.get())
        FGrid->setItemDelegateForColumn(FColumn, nullptr);
}
