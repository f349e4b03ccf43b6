// The many-item Convert page's two result displays: the bar over the items
// and the result cells in the item-map grid, fed in the order the session
// executor sends per item (start, result, rows unless failed, target).
#include "wizards/progress/UGUIProgressMonitor.h"
#include "wizards/progress/UGridBatchOutputer.h"
#include "wizards/progress/UProgressBatchOutputer.h"

#include <QLabel>
#include <QProgressBar>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Plays fixed lists of item outcomes through two outputers that share the TBatchOutputer calls and
// checks what ends up in real Qt widgets, without a session or database behind them. RunItems
// sends a whole batch, so the same three-table list reaches both the progress bar and the grid;
// other tests make the calls one by one to look at the state between two steps. An item must be
// started before its result, count and target, because those calls carry no source name. The grid
// tests build their table with ItemGrid and read it back with Cell; the later ones cover delegate
// handover, lifetime and result colours.
struct TItemRun
{
    QString Source;
    QString Result;
    int Rows;
    QString Target;
};

void RunItems(TBatchOutputer &Outputer, const QList<TItemRun> &Items)
{
    Outputer.Start();
    Outputer.SetItemCount(int(Items.size()));
    for (const TItemRun &item : Items) {
        Outputer.StartItem(item.Source);
        Outputer.SetItemResult(item.Result);
        // A failed item gets no count at all, not a zero, so its Rows value is ignored and a cell
        // that was never filled can be told from a count of 0.
        if (item.Result != QLatin1String("Failed"))
            Outputer.SetItemConvertedCount(item.Rows);
        // Sent for failed items as well. An outputer that counts here has to leave those out
        // itself: three targets arrive, but Completed() is expected to be 2.
        Outputer.SetItemTarget(item.Target);
    }
}

// With the failure in the middle, a count or row that slips by one after it shows up in the third
// item. "Partly" still counts as done; only "Failed" does not.
const QList<TItemRun> ThreeTablesSecondFails = {
    {QStringLiteral("Customers"), QStringLiteral("Success"), 10, QStringLiteral("Customers")},
    {QStringLiteral("Orders"), QStringLiteral("Failed"), 0, QStringLiteral("Orders")},
    {QStringLiteral("Order Lines"), QStringLiteral("Partly"), 7, QStringLiteral("Order Lines")},
};

TEST(ProgressBatchOutputer, BarCountsTheItemsThatDidNotFail)
{
    QProgressBar bar;
    QLabel message, notify, percent;
    TProgressBatchOutputer outputer;
    outputer.SetControls(&bar, &message, &notify, &percent, QStringLiteral("tables"));
    // A clock that stands still keeps real time out of the texts the monitor works out.
    outputer.Monitor()->SetTickSource([] { return 0.0; });
    RunItems(outputer, ThreeTablesSecondFails);
    outputer.ShowTitle(QStringLiteral("Copying tables"));
    EXPECT_EQ(outputer.Completed(), 2);
    EXPECT_EQ(outputer.ItemCount(), 3);
    // The range is the item count and the value is the items done, so a batch with a failure ends
    // with the bar short of its maximum.
    EXPECT_EQ(bar.maximum(), 3);
    EXPECT_EQ(bar.value(), 2);
    EXPECT_TRUE(message.text().startsWith(QStringLiteral("2 tables / 3 tables"))) << message.text().toStdString();
    // 2 of 3 is 66.67 percent, rounded to the nearest whole number; cutting off the decimals would
    // give 66.
    EXPECT_EQ(percent.text(), QStringLiteral("67 %"));

    // The total is added behind the text already in the message label, so the old start and the
    // new end must both hold. The title sits in the notify label and must survive this.
    outputer.ShowTotalRecords(17);
    EXPECT_TRUE(message.text().endsWith(QStringLiteral("    Total Records: 17"))) << message.text().toStdString();
    EXPECT_TRUE(message.text().startsWith(QStringLiteral("2 tables / 3 tables")));
    EXPECT_EQ(notify.text(), QStringLiteral("Copying tables"));
}

TEST(ProgressBatchOutputer, BarMovesOnlyOnceTheTargetIsKnown)
{
    QProgressBar bar;
    QLabel message, notify, percent;
    TProgressBatchOutputer outputer;
    outputer.SetControls(&bar, &message, &notify, &percent, QStringLiteral("tables"));
    outputer.Start();
    outputer.SetItemCount(2);
    outputer.StartItem(QStringLiteral("Customers"));
    outputer.SetItemResult(QStringLiteral("Success"));
    outputer.SetItemConvertedCount(4);
    // Result and row count are in, yet the bar stays at 0: the item counts as done only with
    // SetItemTarget.
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(outputer.ItemRowCount(), 4);
    outputer.SetItemTarget(QStringLiteral("Customers"));
    EXPECT_EQ(bar.value(), 1);

    // Starting again on the same outputer clears the earlier batch at once, before a new item
    // count is set.
    outputer.Start();
    EXPECT_EQ(outputer.Completed(), 0);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(message.text().isEmpty());
}

// The item-map grid: include, source, destination, fields, result, rows.
std::unique_ptr<QTableWidget> ItemGrid(const QStringList &Sources)
{
    // Columns 0 and 3 get no item. The old values in 2, 4 and 5 show whether a run overwrote a
    // cell, emptied it or left it alone.
    auto grid = std::make_unique<QTableWidget>(int(Sources.size()), 6);
    for (int row = 0; row < Sources.size(); ++row) {
        grid->setItem(row, 1, new QTableWidgetItem(Sources[row]));
        grid->setItem(row, 2, new QTableWidgetItem(QStringLiteral("old")));
        grid->setItem(row, 4, new QTableWidgetItem(QStringLiteral("old result")));
        grid->setItem(row, 5, new QTableWidgetItem(QStringLiteral("99")));
    }
    return grid;
}

// Gives an empty text both for a cell without an item and for an item without text, so a check
// against QString() accepts either way of emptying a cell.
QString Cell(const QTableWidget &Grid, int Row, int Column)
{
    const QTableWidgetItem *item = Grid.item(Row, Column);
    return item ? item->text() : QString();
}

TEST(GridBatchOutputer, WritesEachItemIntoItsOwnRow)
{
    auto grid = ItemGrid({QStringLiteral("Customers"), QStringLiteral("Orders"), QStringLiteral("Order Lines")});
    TGridBatchOutputer outputer;
    outputer.SetGrid(grid.get());
    RunItems(outputer, ThreeTablesSecondFails);

    EXPECT_EQ(Cell(*grid, 0, 4), QStringLiteral("Success"));
    EXPECT_EQ(Cell(*grid, 0, 5), QStringLiteral("10"));
    EXPECT_EQ(Cell(*grid, 1, 4), QStringLiteral("Failed"));
    EXPECT_EQ(Cell(*grid, 1, 5), QString()) << "emptied at the start, no count for a failed item";
    EXPECT_EQ(Cell(*grid, 2, 4), QStringLiteral("Partly"));
    EXPECT_EQ(Cell(*grid, 2, 5), QStringLiteral("7"));
    EXPECT_EQ(Cell(*grid, 2, 2), QStringLiteral("Order Lines"));
}

TEST(GridBatchOutputer, FindsTheRowByExactNameFirstThenIgnoringCase)
{
    auto grid = ItemGrid({QStringLiteral("ORDERS"), QStringLiteral("Orders"), QStringLiteral("Lines")});
    TGridBatchOutputer outputer;
    outputer.SetGrid(grid.get());
    // "ORDERS" stands above "Orders", so a search that ignored case from the start would stop at
    // row 0 instead of 1.
    outputer.StartItem(QStringLiteral("Orders"));
    EXPECT_EQ(outputer.CurrentRow(), 1);
    outputer.StartItem(QStringLiteral("lines"));
    EXPECT_EQ(outputer.CurrentRow(), 2);
    // No cell reads "orders" exactly, so the search that ignores case takes the first fit, row 0,
    // although row 1 would fit too.
    outputer.StartItem(QStringLiteral("orders"));
    EXPECT_EQ(outputer.CurrentRow(), 0);
    outputer.StartItem(QStringLiteral("Nowhere"));
    EXPECT_EQ(outputer.CurrentRow(), 0) << "no match keeps the row";
}

TEST(GridBatchOutputer, PickListTargetIsChosenAndAddedWhenMissing)
{
    auto grid = ItemGrid({QStringLiteral("Customers"), QStringLiteral("Orders")});
    auto *header = new QTableWidgetItem(QStringLiteral("Destination Item"));
    // The header item holds the choices for its whole column; a cell below it keeps the index of
    // its choice under Qt::UserRole.
    header->setData(GridPickListRole, QStringList{QStringLiteral("Clients"), QStringLiteral("Orders")});
    grid->setHorizontalHeaderItem(2, header);
    TGridBatchOutputer outputer;
    outputer.SetGrid(grid.get());

    outputer.StartItem(QStringLiteral("Orders"));
    outputer.SetItemTarget(QStringLiteral("Orders"));
    EXPECT_EQ(grid->item(1, 2)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(Cell(*grid, 1, 2), QStringLiteral("Orders"));

    outputer.StartItem(QStringLiteral("Customers"));
    outputer.SetItemTarget(QStringLiteral("Customers"));
    // "Customers" is not in the list, so it is added as the third entry, index 2. Adding at the
    // end keeps the index 1 already stored in the Orders row valid.
    EXPECT_EQ(grid->item(0, 2)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(header->data(GridPickListRole).toStringList(),
              (QStringList{QStringLiteral("Clients"), QStringLiteral("Orders"), QStringLiteral("Customers")}));
}

TEST(GridBatchOutputer, NoDestinationColumnLeavesTheTargetsAlone)
{
    auto grid = ItemGrid({QStringLiteral("Customers")});
    TGridBatchColumns columns;
    // With -1 there is no destination column: the target "New" is written nowhere, while the
    // result still goes to column 4.
    columns.DestItem = -1;
    TGridBatchOutputer outputer(columns);
    outputer.SetGrid(grid.get());
    RunItems(outputer, {{QStringLiteral("Customers"), QStringLiteral("Success"), 1, QStringLiteral("New")}});
    EXPECT_EQ(Cell(*grid, 0, 2), QStringLiteral("old"));
    EXPECT_EQ(Cell(*grid, 0, 4), QStringLiteral("Success"));
}

TEST(GridBatchOutputer, FormerDelegateReturnsWhenTheOutputerGoes)
{
    auto grid = ItemGrid({QStringLiteral("Customers")});
    QStyledItemDelegate former;
    grid->setItemDelegateForColumn(4, &former);
    {
        // The outputer lives only in this scope and the grid outlives it, so its end has to put
        // the earlier delegate back.
        TGridBatchOutputer outputer;
        outputer.SetGrid(grid.get());
        EXPECT_EQ(grid->itemDelegateForColumn(4), outputer.ResultDelegate());
    }
    EXPECT_EQ(grid->itemDelegateForColumn(4), &former);
    // The local delegate is declared after the grid and so destroyed before it; the column lets go
    // of it first.
    grid->setItemDelegateForColumn(4, nullptr);
}

TEST(GridBatchOutputer, OutlivingItsGridIsHarmless)
{
    TGridBatchOutputer outputer;
    {
        // The grid is destroyed at the end of this scope while the outputer still has it set. The
        // calls that follow have nothing to compare; the test passes if they get through without
        // the table.
        auto grid = ItemGrid({QStringLiteral("Customers")});
        outputer.SetGrid(grid.get());
    }
    outputer.Start();
    outputer.StartItem(QStringLiteral("Customers"));
    outputer.SetItemResult(QStringLiteral("Success"));
}

struct TColourCase
{
    // Becomes the last part of the test's name, which must not be empty, so it is kept apart from
    // Result, which is empty in one case.
    const char *Name;
    const char *Result;
    QColor Colour;
};

class ResultColour : public testing::TestWithParam<TColourCase>
{
};

TEST_P(ResultColour, ResultCellIsDrawnInItsColour)
{
    const TColourCase &c = GetParam();
    auto grid = ItemGrid({QStringLiteral("Customers")});
    TGridBatchOutputer outputer;
    outputer.SetGrid(grid.get());
    outputer.StartItem(QStringLiteral("Customers"));
    outputer.SetItemResult(QString::fromUtf8(c.Result));

    QStyleOptionViewItem option;
    // Fills the option as for painting the cell, so the colour can be read from the palette
    // without drawing anything.
    outputer.ResultDelegate()->initStyleOption(&option, grid->model()->index(0, 4));
    EXPECT_EQ(option.palette.color(QPalette::Text), c.Colour);
    EXPECT_EQ(ResultTextColour(QString::fromUtf8(c.Result)), c.Colour);
}

// An empty result and a word outside the three known ones share one colour, the fallback.
INSTANTIATE_TEST_SUITE_P(Results, ResultColour,
                         testing::Values(TColourCase{"Failed", "Failed", QColor(255, 0, 0)},
                                         TColourCase{"Partly", "Partly", QColor(128, 0, 128)},
                                         TColourCase{"Success", "Success", QColor(0, 128, 0)},
                                         TColourCase{"Empty", "", QColor(128, 128, 0)},
                                         TColourCase{"Other", "Stopped", QColor(128, 128, 0)}),
                         [](const testing::TestParamInfo<TColourCase> &info) { return std::string(info.param.Name); });

} // namespace
