/*
 * Writes the progress of a many-item run into a borrowed table. StartItem finds the item's row and
 * remembers it, and the result, count and target calls that follow write to that row, so it has to
 * come before them. A delegate on the result column picks the text colour from the cell's text at
 * drawing time, so writing a result is enough to colour it.
 */
#include "wizards/progress/UGridBatchOutputer.h"

#include <QTableWidget>

void TResultColourDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.isValid() || index.row() >= index.model()->rowCount(index.parent()))
        return;
    const QColor colour = ResultTextColour(index.data(Qt::DisplayRole).toString());
    option->palette.setColor(QPalette::Text, colour);
    // The highlighted colour is set too, so a selected row still shows the colour of its result.
    option->palette.setColor(QPalette::HighlightedText, colour);
}

QColor ResultTextColour(const QString &result)
{
    if (result == QLatin1String("Failed"))
        return QColor(255, 0, 0);
    if (result == QLatin1String("Partly"))
        return QColor(128, 0, 128);
    if (result == QLatin1String("Success"))
        return QColor(0, 128, 0);
    return QColor(128, 128, 0);
}

TGridBatchOutputer::TGridBatchOutputer(const TGridBatchColumns &columns) : FColumns(columns) {}

TGridBatchOutputer::~TGridBatchOutputer()
{
    ReleaseGrid();
}

// A delegate that someone else has since put on the column is left alone. The grid and the former
// delegate are held by QPointer and read as null once destroyed; a null former delegate returns
// the column to the view's default one.
void TGridBatchOutputer::ReleaseGrid()
{
    // The view does not own its delegates: the former one is handed back
    // before ours is destroyed, so the grid never draws through a dead one.
    if (FGrid && FDelegate && FColumns.Result >= 0
        && FGrid->itemDelegateForColumn(FColumns.Result) == FDelegate.get())
        FGrid->setItemDelegateForColumn(FColumns.Result, FFormerDelegate.data());
    FGrid = nullptr;
    FFormerDelegate = nullptr;
}

void TGridBatchOutputer::SetGrid(QTableWidget *grid)
{
    // Releasing first matters even when the same grid is set again: otherwise our own delegate
    // would be remembered as the former one.
    ReleaseGrid();
    FGrid = grid;
    if (!FGrid || FColumns.Result < 0)
        return;
    if (!FDelegate)
        FDelegate = std::make_unique<TResultColourDelegate>();
    FFormerDelegate = FGrid->itemDelegateForColumn(FColumns.Result);
    FGrid->setItemDelegateForColumn(FColumns.Result, FDelegate.get());
}

void TGridBatchOutputer::SetCellText(int column, const QString &text)
{
    if (!FGrid || column < 0 || column >= FGrid->columnCount() || FCurrentRow < 0
        || FCurrentRow >= FGrid->rowCount())
        return;
    QTableWidgetItem *item = FGrid->item(FCurrentRow, column);
    if (!item) {
        // The table takes ownership of the new item.
        FGrid->setItem(FCurrentRow, column, new QTableWidgetItem(text));
        return;
    }
    item->setText(text);
}

void TGridBatchOutputer::Start()
{
    if (!FGrid)
        return;
    // SetCellText writes to the current row, so the loop borrows that member as its counter and
    // the old value is put back afterwards.
    const int row = FCurrentRow;
    for (FCurrentRow = 0; FCurrentRow < FGrid->rowCount(); ++FCurrentRow) {
        SetCellText(FColumns.Result, QString());
        SetCellText(FColumns.Rows, QString());
    }
    FCurrentRow = row;
}

void TGridBatchOutputer::StartItem(const QString &itemName)
{
    FItemName = itemName;
    if (!FGrid || FColumns.SourceItem < 0)
        return;
    auto cellText = [this](int row) {
        const QTableWidgetItem *item = FGrid->item(row, FColumns.SourceItem);
        return item ? item->text() : QString();
    };
    // A full pass for the exact name comes before the caseless one: with the rows "Orders" and
    // "orders", the item "orders" gets the second row. Among equal names the topmost row wins.
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (cellText(row) == itemName) {
            FCurrentRow = row;
            return;
        }
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (cellText(row).compare(itemName, Qt::CaseInsensitive) == 0) {
            FCurrentRow = row;
            return;
        }
    // No row names the item: the results stay where they were going.
}

void TGridBatchOutputer::SetItemResult(const QString &result)
{
    SetCellText(FColumns.Result, result);
}

void TGridBatchOutputer::SetItemConvertedCount(int count)
{
    SetCellText(FColumns.Rows, QString::number(count));
}

void TGridBatchOutputer::SetItemTarget(const QString &targetName)
{
    if (!FGrid || FColumns.DestItem < 0 || FColumns.DestItem >= FGrid->columnCount())
        return;
    QTableWidgetItem *header = FGrid->horizontalHeaderItem(FColumns.DestItem);
    const QVariant choices = header ? header->data(GridPickListRole) : QVariant();
    // Without choices on the header the column is plain text and needs no index.
    if (!choices.isValid()) {
        SetCellText(FColumns.DestItem, targetName);
        return;
    }
    QStringList list = choices.toStringList();
    int index = list.indexOf(targetName);
    // A target that is not among the choices is appended, so that the cell's index has an entry:
    // with the choices A and B, a new C gets index 2. The list is a copy, so it must be stored
    // back in the header.
    if (index < 0) {
        list << targetName;
        index = int(list.size()) - 1;
        header->setData(GridPickListRole, list);
    }
    SetCellText(FColumns.DestItem, targetName);
    // SetCellText has created the cell if it was missing, so the index can be stored on it. The
    // row is checked again because SetCellText silently skips one outside the grid.
    if (FCurrentRow >= 0 && FCurrentRow < FGrid->rowCount())
        if (QTableWidgetItem *item = FGrid->item(FCurrentRow, FColumns.DestItem))
            item->setData(Qt::UserRole, index);
}

// The item count, the record total and the title are not shown in this table.
void TGridBatchOutputer::SetItemCount(int) {}
void TGridBatchOutputer::ShowTotalRecords(int) {}
void TGridBatchOutputer::ShowTitle(const QString &) {}
