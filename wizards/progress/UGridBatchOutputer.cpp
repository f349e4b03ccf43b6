#include "wizards/progress/UGridBatchOutputer.h"

#include <QTableWidget>

void TResultColourDelegate::initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const
{
    QStyledItemDelegate::initStyleOption(Option, Index);
    if (!Index.isValid() || Index.row() >= Index.model()->rowCount(Index.parent()))
        return;
    const QColor colour = ResultTextColour(Index.data(Qt::DisplayRole).toString());
    Option->palette.setColor(QPalette::Text, colour);
    Option->palette.setColor(QPalette::HighlightedText, colour);
}

QColor ResultTextColour(const QString &Result)
{
    if (Result == QLatin1String("Failed"))
        return QColor(255, 0, 0);
    if (Result == QLatin1String("Partly"))
        return QColor(128, 0, 128);
    if (Result == QLatin1String("Success"))
        return QColor(0, 128, 0);
    return QColor(128, 128, 0);
}

TGridBatchOutputer::TGridBatchOutputer(const TGridBatchColumns &Columns) : FColumns(Columns) {}

TGridBatchOutputer::~TGridBatchOutputer()
{
    ReleaseGrid();
}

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

void TGridBatchOutputer::SetGrid(QTableWidget *Grid)
{
    ReleaseGrid();
    FGrid = Grid;
    if (!FGrid || FColumns.Result < 0)
        return;
    if (!FDelegate)
        FDelegate = std::make_unique<TResultColourDelegate>();
    FFormerDelegate = FGrid->itemDelegateForColumn(FColumns.Result);
    FGrid->setItemDelegateForColumn(FColumns.Result, FDelegate.get());
}

void TGridBatchOutputer::SetCellText(int Column, const QString &Text)
{
    if (!FGrid || Column < 0 || Column >= FGrid->columnCount() || FCurrentRow < 0
        || FCurrentRow >= FGrid->rowCount())
        return;
    QTableWidgetItem *item = FGrid->item(FCurrentRow, Column);
    if (!item) {
        FGrid->setItem(FCurrentRow, Column, new QTableWidgetItem(Text));
        return;
    }
    item->setText(Text);
}

void TGridBatchOutputer::Start()
{
    if (!FGrid)
        return;
    const int row = FCurrentRow;
    for (FCurrentRow = 0; FCurrentRow < FGrid->rowCount(); ++FCurrentRow) {
        SetCellText(FColumns.Result, QString());
        SetCellText(FColumns.Rows, QString());
    }
    FCurrentRow = row;
}

void TGridBatchOutputer::StartItem(const QString &ItemName)
{
    FItemName = ItemName;
    if (!FGrid || FColumns.SourceItem < 0)
        return;
    auto cellText = [this](int row) {
        const QTableWidgetItem *item = FGrid->item(row, FColumns.SourceItem);
        return item ? item->text() : QString();
    };
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (cellText(row) == ItemName) {
            FCurrentRow = row;
            return;
        }
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (cellText(row).compare(ItemName, Qt::CaseInsensitive) == 0) {
            FCurrentRow = row;
            return;
        }
    // No row names the item: the results stay where they were going.
}

void TGridBatchOutputer::SetItemResult(const QString &Result)
{
    SetCellText(FColumns.Result, Result);
}

void TGridBatchOutputer::SetItemConvertedCount(int Count)
{
    SetCellText(FColumns.Rows, QString::number(Count));
}

void TGridBatchOutputer::SetItemTarget(const QString &TargetName)
{
    if (!FGrid || FColumns.DestItem < 0 || FColumns.DestItem >= FGrid->columnCount())
        return;
    QTableWidgetItem *header = FGrid->horizontalHeaderItem(FColumns.DestItem);
    const QVariant choices = header ? header->data(GridPickListRole) : QVariant();
    if (!choices.isValid()) {
        SetCellText(FColumns.DestItem, TargetName);
        return;
    }
    QStringList list = choices.toStringList();
    int index = list.indexOf(TargetName);
    if (index < 0) {
        list << TargetName;
        index = int(list.size()) - 1;
        header->setData(GridPickListRole, list);
    }
    SetCellText(FColumns.DestItem, TargetName);
    if (FCurrentRow >= 0 && FCurrentRow < FGrid->rowCount())
        if (QTableWidgetItem *item = FGrid->item(FCurrentRow, FColumns.DestItem))
            item->setData(Qt::UserRole, index);
}

void TGridBatchOutputer::SetItemCount(int) {}
void TGridBatchOutputer::ShowTotalRecords(int) {}
void TGridBatchOutputer::ShowTitle(const QString &) {}
