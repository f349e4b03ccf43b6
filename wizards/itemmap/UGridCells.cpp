/*
 * Reads and writes the cells of a table widget and supplies the delegates that edit or draw them.
 * For pick-list columns the helpers and TPickListDelegate share one storage: choices on the header
 * item, the chosen index under the user role and its text as the cell's display text, so both must
 * write index and text together. TGridButtonColumn installs a button delegate on one column and
 * routes button clicks and cell activation to a single handler.
 */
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

QTableWidgetItem *Cell(QTableWidget *grid, int row, int column)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        // The grid takes ownership of the new item.
        grid->setItem(row, column, new QTableWidgetItem());
        item = grid->item(row, column);
    }
    return item;
}

bool IsChecked(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    // Reading does not create a missing item, unlike the setters, which go through Cell.
    return item && item->checkState() == Qt::Checked;
}

void SetChecked(QTableWidget *grid, int row, int column, bool checked)
{
    QTableWidgetItem *item = Cell(grid, row, column);
    // The user can toggle the box but not type into the cell; other flags are kept.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString Text(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetReadOnlyText(QTableWidget *grid, int row, int column, const QString &text)
{
    QTableWidgetItem *item = Cell(grid, row, column);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setText(text);
}

namespace {
QTableWidgetItem *Header(QTableWidget *grid, int column)
{
    QTableWidgetItem *header = grid->horizontalHeaderItem(column);
    if (!header) {
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem());
        header = grid->horizontalHeaderItem(column);
    }
    return header;
}

QString ChoiceAt(const QStringList &choices, int index)
{
    // Covers -1 as well as an index left over from a longer list.
    return index >= 0 && index < choices.size() ? choices.at(index) : QString();
}
} // namespace

QStringList PickChoices(const QTableWidget *grid, int column)
{
    const QTableWidgetItem *header = grid->horizontalHeaderItem(column);
    return header ? header->data(GridPickListRole).toStringList() : QStringList();
}

void SetColumnChoices(QTableWidget *grid, int column, const QStringList &choices)
{
    Header(grid, column)->setData(GridPickListRole, choices);
}

// An index beyond the new list shows empty text but is kept: with index 1, the list "x" shows
// nothing, and a later list "x", "y" shows "y".
void SetPickChoices(QTableWidget *grid, int column, const QStringList &choices)
{
    SetColumnChoices(grid, column, choices);
    // The cells keep their indexes, so a row's choice stays when the list
    // is refilled; only what they show follows the new list.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (QTableWidgetItem *item = grid->item(row, column))
            item->setText(ChoiceAt(choices, PickIndex(grid, row, column)));
}

int PickIndex(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    if (!item)
        return -1;
    const QVariant index = item->data(Qt::UserRole);
    // The validity test matters because an invalid value converts to 0, which would read as the
    // first choice.
    return index.isValid() ? index.toInt() : -1;
}

void SetPickIndex(QTableWidget *grid, int row, int column, int index)
{
    // The column's choices must be set before its cells: with an empty list every index is out of
    // range and clears the cell.
    const QStringList choices = PickChoices(grid, column);
    QTableWidgetItem *item = Cell(grid, row, column);
    if (index < 0 || index >= choices.size()) {
        item->setData(Qt::UserRole, QVariant());
        item->setText(QString());
        return;
    }
    item->setData(Qt::UserRole, index);
    item->setText(choices.at(index));
}

QString PickText(const QTableWidget *grid, int row, int column)
{
    return ChoiceAt(PickChoices(grid, column), PickIndex(grid, row, column));
}

void HideColumnSharing(QTableWidget *grid, int column, int first, int second)
{
    // A repeated call must not widen the other two columns again.
    if (grid->isColumnHidden(column))
        return;
    const int width = grid->columnWidth(column);
    // Under the default rounding mode a tie goes to the even number: width 101 gives 50 to each
    // column, width 103 gives 52 to each.
    const int half = int(std::nearbyint(width / 2.0));
    grid->setColumnHidden(column, true);
    grid->setColumnWidth(first, grid->columnWidth(first) + half);
    grid->setColumnWidth(second, grid->columnWidth(second) + half);
}

void FocusRow(QTableWidget *grid, int row)
{
    // The grid gets the focus even when the row is out of range; only selecting and scrolling are
    // skipped.
    grid->setFocus();
    if (row < 0 || row >= grid->rowCount())
        return;
    grid->selectRow(row);
    // Scrolling needs an item in column 1; a row without one is only selected.
    if (QTableWidgetItem *item = grid->item(row, 1))
        grid->scrollToItem(item);
}

} // namespace gridcells

QWidget *TPickListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *combo = new QComboBox(parent);
    // Read through the model from the header role that SetColumnChoices writes, so each new editor
    // offers the current list.
    const QVariant choices = index.model()->headerData(index.column(), Qt::Horizontal, GridPickListRole);
    combo->addItems(choices.toStringList());
    combo->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    return combo;
}

void TPickListDelegate::setEditorData(QWidget *editor, const QModelIndex &cell) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QVariant index = cell.data(Qt::UserRole);
    // An index of -1 leaves the combo box with nothing selected, instead of suggesting its first
    // entry.
    combo->setCurrentIndex(index.isValid() ? index.toInt() : -1);
}

void TPickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &cell) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const int index = combo->currentIndex();
    // The index is written before the text, so code that reacts to the text change already finds
    // the new index.
    model->setData(cell, index >= 0 ? QVariant(index) : QVariant(), Qt::UserRole);
    model->setData(cell, index >= 0 ? combo->currentText() : QString(), Qt::DisplayRole);
}

QRect TGridButtonDelegate::ButtonRect(const QRect &cell)
{
    // A cell 100 wide and 24 high at the origin gives a button of side 22 at x 77 to 98 and y 1 to
    // 22, one pixel inside the right, top and bottom edges. The minimum of 1 keeps the rectangle
    // valid in very low rows.
    const int side = qMax(1, cell.height() - 2);
    return QRect(cell.right() - side, cell.top() + 1, side, side);
}

void TGridButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QRect button = ButtonRect(option.rect);
    QStyleOptionViewItem text(option);
    // The text area ends just left of the button, so long text is not drawn beneath it.
    text.rect.setRight(button.left() - 1);
    QStyledItemDelegate::paint(painter, text, index);

    QStyleOptionButton face;
    face.rect = button;
    face.text = QStringLiteral("...");
    face.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &face, painter, widget);
}

bool TGridButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The hit test uses the same rectangle as paint, so the clickable area is the drawn one.
        // The release is consumed there even when no handler is set; everything else gets the
        // default treatment.
        if (mouse->button() == Qt::LeftButton && ButtonRect(option.rect).contains(mouse->position().toPoint())) {
            if (OnButtonClick)
                OnButtonClick(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

TGridButtonColumn::TGridButtonColumn(QTableWidget *grid, int column, std::function<void(int row)> onClick)
    : FGrid(grid), FColumn(column), FDelegate(std::make_unique<TGridButtonDelegate>())
{
    // One wrapped handler serves both the button and the activation signal, so errors from either
    // take the same route.
    const auto guarded = [onClick](int row) { CallGuarded([&] { onClick(row); }); };
    FDelegate->OnButtonClick = guarded;
    grid->setItemDelegateForColumn(column, FDelegate.get());
    // The signal comes for cells of any column, hence the column test. With the grid as context
    // object, the connection also ends when the grid is destroyed.
    FActivated = QObject::connect(grid, &QAbstractItemView::activated, grid, [column, guarded](const QModelIndex &index) {
        if (index.column() == column)
            guarded(index.row());
    });
}

TGridButtonColumn::~TGridButtonColumn()
{
    // The grid may be destroyed first; the guarded pointer is then null and there is nothing to
    // undo.
    if (!FGrid)
        return;
    QObject::disconnect(FActivated);
    // The grid does not own its delegates, so this one is taken off before it is destroyed. A
    // delegate that someone else has since set on the column is left in place.
    if (FGrid->itemDelegateForColumn(FColumn) == FDelegate.get())
        FGrid->setItemDelegateForColumn(FColumn, nullptr);
}
