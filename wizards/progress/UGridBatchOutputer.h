// The many-item Convert page's result table: each item's result, row count
// and target are written into the item's own row of the item-map grid, and
// the result cells are coloured by what they say.
#pragma once

#include "convert/UBatchOutputer.h"
#include "wizards/itemmap/UItemMapGrid.h"

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>

class QTableWidget;

// Where the item map's grid keeps what the outputer writes; -1 for a column
// the grid does not have (only the destination column may be missing).
// By default the item map's columns.
struct TGridBatchColumns
{
    int SourceItem = TItemMapGrid::SourceColumn;
    int Result = TItemMapGrid::ResultColumn;
    int Rows = TItemMapGrid::RowsColumn;
    int DestItem = TItemMapGrid::DestColumn;
};

// A grid column is a pick list when its header item carries the choices
// (a QStringList) under this role; its cells then keep the index of their
// choice under Qt::UserRole and show the choice's text.
inline constexpr int GridPickListRole = Qt::UserRole + 1;

// Red for "Failed", purple for "Partly", green for "Success", olive otherwise.
QColor ResultTextColour(const QString &result);

// Draws the text of the result cells in their result's colour; rows beyond
// the grid keep the style's.
class TResultColourDelegate : public QStyledItemDelegate
{
public:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

class TGridBatchOutputer : public TBatchOutputer
{
public:
    explicit TGridBatchOutputer(const TGridBatchColumns &columns = TGridBatchColumns());
    ~TGridBatchOutputer() override;

    // Borrowed; the result column is drawn through the result colouring
    // until this outputer goes, when the grid's former delegate returns.
    void SetGrid(QTableWidget *grid);

    void StartItem(const QString &itemName) override;
    void SetItemResult(const QString &result) override;
    void SetItemConvertedCount(int count) override;
    void SetItemTarget(const QString &targetName) override;
    void Start() override;
    void SetItemCount(int count) override;
    void ShowTotalRecords(int count) override;
    void ShowTitle(const QString &text) override;

    int CurrentRow() const { return FCurrentRow; }
    const TGridBatchColumns &Columns() const { return FColumns; }
    TResultColourDelegate *ResultDelegate() const { return FDelegate.get(); }

private:
    void SetCellText(int column, const QString &text);
    void ReleaseGrid();

    QString FItemName;
    int FCurrentRow = 0;
    TGridBatchColumns FColumns;
    QPointer<QTableWidget> FGrid;
    QPointer<QAbstractItemDelegate> FFormerDelegate;
    std::unique_ptr<TResultColourDelegate> FDelegate;
};
