// The data view over a real file: Access's way of showing memo, Yes/No,
// currency and date-time values, the record count, rows read in pages of 50
// and the column width cap.
#include "tests/shell/tables/TablesFixture.h"
#include "shell/objects/UViewDataForm.h"
#include "tests/support/EventWatch.h"

#include <QHeaderView>
#include <QTableView>

namespace {

using tablestest::FactorySide;

// Opens queries in a TViewDataForm over a real file and checks the texts, check boxes, record
// count and column widths it shows. SetUp fills the Accounts table and gives the form the database
// side, which has to happen before OpenData runs a query. Cells are read through the form's row
// model rather than the grid, so a row can be checked without scrolling to it. Some tests add
// tables of their own through the same connection.
class DataViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Db = std::make_unique<FactorySide>();
        Db->Exec(QStringLiteral("create table [Accounts] ([ID] integer, [Notes] memo, [Active] yesno, "
                                "[Balance] currency, [Joined] datetime)"));
        // Access stores Yes as -1 and No as 0.
        Db->Exec(QStringLiteral("insert into [Accounts] values (1, 'Two lines:\r\nsecond.', -1, 1234.5, "
                                "#2019-03-14 09:30:00#)"));
        Db->Exec(QStringLiteral("insert into [Accounts] values (2, null, 0, -0.25, #2023-09-09#)"));
        // Access counts dates from 1899-12-30, so a value on that day is a time alone.
        Db->Exec(QStringLiteral("insert into [Accounts] values (3, 'x', 0, 98765.43, #1899-12-30 16:45:30#)"));
        Form = std::make_unique<TViewDataForm>();
        Form->SetDBObject(Db->Side.get());
    }
    // An invalid value turns into an empty string, so null and empty text look the same here.
    QString Text(int row, int column) const
    {
        return Form->Rows().data(Form->Rows().index(row, column), Qt::DisplayRole).toString();
    }
    // Stays a QVariant because a column without a check box gives an invalid value, which toInt()
    // would turn into 0, the same as unchecked.
    QVariant Check(int row, int column) const
    {
        return Form->Rows().data(Form->Rows().index(row, column), Qt::CheckStateRole);
    }

    std::unique_ptr<FactorySide> Db;
    std::unique_ptr<TViewDataForm> Form;
};

TEST_F(DataViewTest, ShowsValuesAsAccessDoes)
{
    // The expected texts depend on the dollar sign, separators and month-first dates, so the
    // settings are held until the last cell has been read.
    const TFormatSettingsScope english(TFormatSettings::English());
    Form->OpenData(QStringLiteral("select * from [Accounts] order by [ID]"));
    ASSERT_EQ(Form->Rows().rowCount(), 3);
    EXPECT_EQ(Form->Rows().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Balance"));
    EXPECT_EQ(Text(0, 1), QStringLiteral("Two lines:\r\nsecond."));
    EXPECT_EQ(Text(1, 1), QString()) << "null shows nothing";
    EXPECT_EQ(Check(0, 2).toInt(), int(Qt::Checked));
    EXPECT_EQ(Check(1, 2).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(Text(0, 2), QString()) << "a Yes/No is a check box";
    EXPECT_EQ(Text(0, 3), QStringLiteral("$1,234.50"));
    EXPECT_EQ(Text(1, 3), QStringLiteral("-$0.25"));
    EXPECT_EQ(Text(2, 3), QStringLiteral("$98,765.43"));
    EXPECT_EQ(Text(0, 4), QStringLiteral("3/14/2019 9:30:00 AM"));
    EXPECT_EQ(Text(1, 4), QStringLiteral("9/9/2023")) << "no time at midnight";
    EXPECT_EQ(Text(2, 4), QStringLiteral("4:45:30 PM")) << "no date for a time alone";
    // A currency cell gives no check state at all; a valid one, even unchecked, would make the
    // grid draw a box.
    EXPECT_FALSE(Check(0, 3).isValid());
    EXPECT_EQ(tablestest::Child<QLabel>(*Form, "txtCount")->text(), QStringLiteral("3 Records"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("View Data"));
}

// Amounts beyond a double's digits show the cents the file holds.
TEST_F(DataViewTest, ShowsEveryCurrencyAmountExactly)
{
    const TFormatSettingsScope english(TFormatSettings::English());
    Db->Exec(QStringLiteral("create table [Amounts] ([ID] integer, [A] currency)"));
    // Currency is a 64-bit whole number of ten-thousandths, and these two rows are its upper and
    // lower limits. They have 19 digits, where a double keeps about 15 to 17.
    Db->Exec(QStringLiteral("insert into [Amounts] values (1, 922337203685477.5807)"));
    Db->Exec(QStringLiteral("insert into [Amounts] values (2, -922337203685477.5808)"));
    // Rounded once from four places, .5649 gives .56. Rounding to .565 on the way would end in
    // .57.
    Db->Exec(QStringLiteral("insert into [Amounts] values (3, 12345678901234.5649)"));
    // A half cent rounds up to $0.01.
    Db->Exec(QStringLiteral("insert into [Amounts] values (4, 0.005)"));
    // The amount rounds to zero and then loses its minus sign as well.
    Db->Exec(QStringLiteral("insert into [Amounts] values (5, -0.0049)"));
    Form->OpenData(QStringLiteral("select [A] from [Amounts] order by [ID]"));
    ASSERT_EQ(Form->Rows().rowCount(), 5);
    EXPECT_EQ(Text(0, 0), QStringLiteral("$922,337,203,685,477.58"));
    EXPECT_EQ(Text(1, 0), QStringLiteral("-$922,337,203,685,477.58"));
    EXPECT_EQ(Text(2, 0), QStringLiteral("$12,345,678,901,234.56"));
    EXPECT_EQ(Text(3, 0), QStringLiteral("$0.01"));
    EXPECT_EQ(Text(4, 0), QStringLiteral("$0.00"));
}

// Decimals show every digit the file holds, also beyond a double's.
TEST_F(DataViewTest, ShowsEveryDecimalDigit)
{
    const TFormatSettingsScope english(TFormatSettings::English());
    Db->Exec(QStringLiteral("create table [Rates] ([ID] integer, [R] decimal(18,4), [W] decimal(28,10))"));
    // 18 and 28 digits, filling both columns to their full precision.
    Db->Exec(QStringLiteral("insert into [Rates] values (1, 99999999999999.9999, -999999999999999999.9999999999)"));
    Db->Exec(QStringLiteral("insert into [Rates] values (2, -12345678901234.5678, 0.0000000001)"));
    // Zeros that only pad the scale are not shown: 0.5 rather than 0.5000, and 100 without a
    // decimal point.
    Db->Exec(QStringLiteral("insert into [Rates] values (3, 0.5, 100)"));
    Form->OpenData(QStringLiteral("select [R], [W] from [Rates] order by [ID]"));
    ASSERT_EQ(Form->Rows().rowCount(), 3);
    EXPECT_EQ(Text(0, 0), QStringLiteral("99999999999999.9999"));
    EXPECT_EQ(Text(0, 1), QStringLiteral("-999999999999999999.9999999999"));
    EXPECT_EQ(Text(1, 0), QStringLiteral("-12345678901234.5678"));
    EXPECT_EQ(Text(1, 1), QStringLiteral("0.0000000001"));
    EXPECT_EQ(Text(2, 0), QStringLiteral("0.5"));
    EXPECT_EQ(Text(2, 1), QStringLiteral("100"));
}

TEST_F(DataViewTest, FetchesFiftyRowsAtATimeAndCountsThemAll)
{
    Db->Exec(QStringLiteral("create table [Many] ([N] integer)"));
    // 120 rows make two full pages of 50 and a last one of 20.
    for (int i = 0; i < 120; ++i)
        Db->Exec(QStringLiteral("insert into [Many] values (%1)").arg(i));
    Form->OpenData(QStringLiteral("select [N] from [Many]"));
    // The grid has the count's rows at once and reads them a page at a time.
    EXPECT_EQ(Form->Rows().rowCount(), 120);
    EXPECT_EQ(tablestest::Child<QLabel>(*Form, "txtCount")->text(), QStringLiteral("120 Records"));
    EXPECT_EQ(Form->Rows().Pages().PageRows(), 50);
    // The row count is complete from the start, so the grid is never asked to append rows; pages
    // only fill in the values.
    EXPECT_FALSE(Form->Rows().canFetchMore(QModelIndex()));
    // Jumps to row 119, in the third page, without visiting the rows between. Going back to the
    // first row then needs the first page again.
    tablestest::Child<QToolButton>(*Form, "btnLast")->click();
    EXPECT_EQ(tablestest::Child<QTableView>(*Form, "grdData")->currentIndex().row(), 119);
    EXPECT_EQ(Text(119, 0), QStringLiteral("119"));
    tablestest::Child<QToolButton>(*Form, "btnFirst")->click();
    EXPECT_EQ(tablestest::Child<QTableView>(*Form, "grdData")->currentIndex().row(), 0);
    EXPECT_EQ(Text(0, 0), QStringLiteral("0"));
    // Closing ends the query and also empties the grid, so no rows are left that could no longer
    // be read.
    Form->CloseData();
    EXPECT_FALSE(Form->Query().Active());
    EXPECT_EQ(Form->Rows().rowCount(), 0);
}

TEST_F(DataViewTest, AQueryThatTakesLongLeavesTheWindowLive)
{
    Db->Exec(QStringLiteral("create table [Many] ([N] integer)"));
    // One transaction around the inserts saves a commit for each of the 100 rows.
    Db->Connection()->StartTransaction();
    for (int i = 0; i < 100; ++i)
        Db->Exec(QStringLiteral("insert into [Many] values (%1)").arg(i));
    Db->Connection()->Commit();
    Form->show();
    // A million combinations read before the first row comes, and
    // counted again for the record count: the window's events are served
    // all along, not only once the rows are there.
    testsupport::TEventWatch watch;
    // The three copies of the table give 100 x 100 x 100 combinations. Each value of a.[N] has a
    // match, even 0 (with b = 1 and c = 0), so grouping leaves 100 rows.
    Form->OpenData(QStringLiteral("select a.[N], count(*) as [Pairs] from [Many] a, [Many] b, [Many] c "
                                  "where a.[N] + b.[N] > c.[N] group by a.[N]"));
    watch.Stop();
    EXPECT_EQ(tablestest::Child<QLabel>(*Form, "txtCount")->text(), QStringLiteral("100 Records"));
    EXPECT_GT(watch.Services(), 0);
    // The longest pause may be a third of the whole run, but at least 100 ms is allowed: 1000 ms
    // in a run of 3000, and 100 ms in a run of 200. The floor keeps a quick run from failing over
    // a short delay.
    EXPECT_LT(watch.LargestGap(), std::max<qint64>(watch.Now() / 3, 100))
        << watch.Services() << " services in " << watch.Now() << " ms";
}

TEST_F(DataViewTest, WideColumnsAreCappedAt200Pixels)
{
    Db->Exec(QStringLiteral("create table [Wide] ([Short] text(5), [Long] text(255))"));
    // 120 wide letters need far more than 200 pixels, so the second column meets the cap while
    // "ab" stays below it.
    Db->Exec(QStringLiteral("insert into [Wide] values ('ab', '%1')").arg(QString(120, QLatin1Char('W'))));
    Form->OpenData(QStringLiteral("select * from [Wide]"));
    QHeaderView *header = tablestest::Child<QTableView>(*Form, "grdData")->horizontalHeader();
    EXPECT_EQ(header->sectionSize(1), 200);
    EXPECT_LT(header->sectionSize(0), 200);
}

TEST_F(DataViewTest, ViewTableDataOpensTheTablesRowsInTheForm)
{
    tablestest::ModalScript script;
    // Still -1 at the end if the step never ran, which an empty table could not be mistaken for.
    int rows = -1;
    script.Then([&rows](QWidget *w) {
        // A cast to a reference throws if another kind of window opens, so the step cannot go on
        // with the wrong one.
        auto &form = dynamic_cast<TViewDataForm &>(*w);
        rows = form.Rows().rowCount();
        tablestest::CloseButton(form)->click();
    });
    // The form is modal, so the call returns only once the step has counted the rows and pressed
    // the close button.
    ViewTableData(Db->Side.get(), QString(), QStringLiteral("Accounts"), nullptr);
    EXPECT_EQ(rows, 3);
}

} // namespace
