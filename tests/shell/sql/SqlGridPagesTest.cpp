// The grids of the SQL window and of the data view over selects of more
// rows than they keep: the row count is the status line's count, the pages
// let go are read again (by key where the select has one, by running it
// again from their place where not) with the rows where they were, a jump
// far down or back shows the file's rows there without the open query
// stepping over the rows before, edits through the key still work after
// their page was let go, and closing lets every row go.
#include "SqlWindowFixture.h"

#include "tests/support/DacRows.h"
#include "tests/support/TestSupport.h"
#include "database/UDBObjectFactory.h"
#include "shell/objects/UViewDataForm.h"
#include "shell/sql/UPanDBGrid.h"
#include "shell/sql/UQueryPages.h"
#include "shell/sql/USqlForm.h"
#include "shell/sql/USqlQueryModel.h"
#include "platform/dac/DacEngine.h"
#include "platform/dac/Uni.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include <sqlite3.h>

#include <vector>

using namespace sqlwindow;

namespace {

constexpr int BigRows = 40000;

class SqlGridPages : public SqlWindowTest
{
protected:
    // "Big": ID (long key) i, Code (text key) "c" + i, Name "name i", Pos
    // BigRows + 1 - i, so "order by Pos" reads the table backwards.
    void FillBig()
    {
        Exec(QStringLiteral("create table [Big] ([ID] LONG PRIMARY KEY, [Code] TEXT(12) NOT NULL, "
                            "[Name] TEXT(30), [Pos] LONG)"));
        Exec(QStringLiteral("create unique index [ByCode] on [Big] ([Code])"));
        TUniQuery insert(Check.get());
        insert.SetSQL(QStringLiteral("insert into [Big] values (:id, :code, :name, :pos)"));
        Check->StartTransaction();
        for (int i = 1; i <= BigRows; ++i) {
            insert.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
            insert.ParamByName(QStringLiteral("code"))->SetAsString(QStringLiteral("c%1").arg(i));
            insert.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("name %1").arg(i));
            insert.ParamByName(QStringLiteral("pos"))->SetAsInteger(BigRows + 1 - i);
            insert.Execute();
        }
        Check->Commit();
    }
    // The file's pages the window's connection has read so far.
    int PagesRead() const { return testsupport::PagesRead(*Side->GetConnection()); }
    // The pages a read of the whole select takes.
    int WholeSelectPages(const QString &sql) const
    {
        const int before = PagesRead();
        TUniQuery whole(Side->GetConnection());
        whole.SetUniDirectional(true);
        whole.SetSQL(sql);
        for (whole.Open(); !whole.Eof(); whole.Next()) {
        }
        return PagesRead() - before;
    }
    TPanDBGrid *Open(const QString &sql)
    {
        Form = NewWindow(sql);
        Form->RunSql();
        EXPECT_TRUE(GridShown(*Form)) << Info(*Form).toStdString();
        return Child<TPanDBGrid>(*Form, "SqlGrid");
    }
    static QString Cell(TSqlQueryModel *model, int row, int column)
    {
        return model->index(row, column).data().toString();
    }

    std::unique_ptr<TSqlForm> Form;
};

// Rows visited in an order that reads pages again: down, to the end, back
// up one page at a time, into the middle, to the top.
const int Visits[] = {0, 300, BigRows - 1, BigRows - 257, BigRows - 513, 20000, 777, 1, 39000, 0, 255, 256};

// Rows of more pages than a grid keeps, spread over the whole select.
QList<int> Sweep(int pageRows)
{
    QList<int> rows;
    for (int row = 5; row < BigRows; row += pageRows * 2)
        rows << row;
    return rows;
}

struct TSelectCase
{
    const char *Name;
    const char *Sql;
    bool Keyed;
    // The cells of row r joined by "|".
    QString (*RowText)(int row);
};

void PrintTo(const TSelectCase &c, std::ostream *os)
{
    *os << c.Name;
}

class SqlGridPagesRead : public SqlGridPages, public ::testing::WithParamInterface<TSelectCase>
{
protected:
    static QString RowText(TSqlQueryModel *model, int row)
    {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << Cell(model, row, c);
        return cells.join(QLatin1Char('|'));
    }
};

TEST_P(SqlGridPagesRead, RowsAreRightAfterTheirPagesAreLetGoAndReadAgain)
{
    FillBig();
    const TSelectCase &c = GetParam();
    TPanDBGrid *grid = Open(QString::fromLatin1(c.Sql));
    TSqlQueryModel *model = grid->QueryModel();
    ASSERT_EQ(model->rowCount(), BigRows) << "the row count is the status line's";
    EXPECT_TRUE(Form->StatusText().startsWith(QStringLiteral("%1 record(s)").arg(BigRows)));
    EXPECT_FALSE(model->canFetchMore(QModelIndex()));
    EXPECT_EQ(model->Pages().Keyed(), c.Keyed);
    EXPECT_LT(model->Pages().RowsPassed(), 2000) << "the first screen reads only its pages";

    const QList<int> visits(std::begin(Visits), std::end(Visits));
    const QList<int> rows = visits + Sweep(TSqlQueryModel::FetchBlock) + visits;
    for (const int row : rows) {
        ASSERT_EQ(RowText(model, row), c.RowText(row)) << "row " << row;
        ASSERT_LE(model->Pages().CachedPages(), TSqlQueryModel::CachedPages);
    }
    // The pages were let go and read again, not kept.
    EXPECT_GT(model->Pages().PageReads(), TSqlQueryModel::CachedPages + 10);
    EXPECT_EQ(model->headerData(BigRows - 1, Qt::Vertical).toInt(), BigRows);

    // The view itself: to the end and back to the top.
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    const QModelIndex last = grid->indexAt(QPoint(1, grid->viewport()->height() - 2));
    EXPECT_GT(last.row(), BigRows - 100);
    grid->scrollToTop();
    QCoreApplication::processEvents();
    EXPECT_EQ(RowText(model, 0), c.RowText(0));
    if (c.Keyed) {
        EXPECT_GT(model->Pages().KeysHeld(), 0) << "the keys of the pages read";
        EXPECT_LT(model->Pages().KeysHeld(), BigRows) << "not those of the rows passed over";
        EXPECT_EQ(model->Pages().KeyOf(0).toString(), Cell(model, 0, 0)) << "the first column is the key";
    }
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.LastMessage().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Selects, SqlGridPagesRead,
    ::testing::Values(
        TSelectCase{"ByNumberKey", "select [ID], [Name] from [Big] order by [Pos]", true,
                    [](int row) { return QStringLiteral("%1|name %1").arg(BigRows - row); }},
        TSelectCase{"ByTextKey", "select [Code], [Name] from [Big] where [ID] > 0 order by [Pos]", true,
                    [](int row) { return QStringLiteral("c%1|name %1").arg(BigRows - row); }},
        TSelectCase{"WithoutKey", "select [ID] + 0, [Name] from [Big] order by [ID]", false,
                    [](int row) { return QStringLiteral("%1|name %1").arg(row + 1); }},
        TSelectCase{"Join", "select b.[Name], b.[ID] from [Big] b inner join [Big] c on c.[ID] = b.[ID] "
                            "order by b.[ID]",
                    false, [](int row) { return QStringLiteral("name %1|%1").arg(row + 1); }}),
    [](const auto &info) { return std::string(info.param.Name); });

// Jumps of the grid's scroll bar far down and back, as a drag of it does:
// every row on the screen is the file's row at that place of the select
// (row by row against the select read whole through another connection),
// and the open query never stepped over the rows before a far page, nor
// were the keys of the rows passed over kept.
struct TJumpCase
{
    const char *Name;
    const char *Sql;
    bool Keyed;
    // The select reads its one table in the table's own order: its count
    // keeps where the rows lie.
    bool TableOrder;
};

void PrintTo(const TJumpCase &c, std::ostream *os)
{
    *os << c.Name;
}

class SqlGridFarJumps : public SqlGridPages, public ::testing::WithParamInterface<TJumpCase>
{
};

// The selects that read their one table in the table's own order.
class SqlGridTableOrderJumps : public SqlGridFarJumps
{
};

TEST_P(SqlGridFarJumps, ShowTheFileRowsThereWithoutPassingTheRowsBefore)
{
    FillBig();
    const TJumpCase &c = GetParam();
    const QStringList file = Rows(QString::fromLatin1(c.Sql));
    const int total = int(file.size());
    ASSERT_GT(total, 10000);
    TPanDBGrid *grid = Open(QString::fromLatin1(c.Sql));
    TSqlQueryModel *model = grid->QueryModel();
    ASSERT_EQ(model->rowCount(), total);
    EXPECT_EQ(model->Pages().Keyed(), c.Keyed);
    const int screen = grid->verticalScrollBar()->pageStep();
    ASSERT_GT(screen, 3);
    const int end = grid->verticalScrollBar()->maximum();
    // To the end, back, forward past pages read before, to the top and the end.
    const int tops[] = {end, end - screen, total / 2, 0, total * 3 / 4, total / 10, total / 2 + 300, end - 1000,
                        1, end, total * 999 / 1000};
    for (const int top : tops) {
        grid->verticalScrollBar()->setValue(top);
        QCoreApplication::processEvents();
        const int first = grid->rowAt(0);
        ASSERT_GE(first, std::min(top, end)) << "the grid shows the row it was moved to";
        int shown = 0;
        for (int row = first; row >= 0 && row < total && grid->rowViewportPosition(row) < grid->viewport()->height();
             ++row, ++shown) {
            QStringList cells;
            for (int col = 0; col < model->columnCount(); ++col)
                cells << Cell(model, row, col);
            ASSERT_EQ(cells.join(QLatin1Char('|')), file[row]) << "row " << row << " after the jump to " << top;
        }
        EXPECT_GE(shown, std::min(screen, total - first)) << "a whole screen after the jump to " << top;
    }
    EXPECT_LT(model->Pages().RowsPassed(), 20 * TSqlQueryModel::FetchBlock)
        << "the open query stepped over the rows before the far pages";
    if (c.Keyed)
        EXPECT_LT(model->Pages().KeysHeld(), total / 2) << "keys of rows never shown";
    EXPECT_LE(model->Pages().CachedPages(), TSqlQueryModel::CachedPages);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.LastMessage().toStdString();
}

// A far jump of a select that reads its table in the table's order reads
// the file's pages near the row it shows, not every page before it (the
// pages the window's connection reads, against those of the whole select).
TEST_P(SqlGridTableOrderJumps, ASelectInTableOrderReadsOnlyThePagesNearTheRow)
{
    FillBig();
    const QString sql = QString::fromLatin1(GetParam().Sql);
    const QStringList file = Rows(sql);
    const int total = int(file.size());
    TPanDBGrid *grid = Open(sql);
    TSqlQueryModel *model = grid->QueryModel();
    ASSERT_EQ(model->rowCount(), total);
    QCoreApplication::processEvents();  // the scroll bar takes the count
    ASSERT_GT(grid->verticalScrollBar()->maximum(), total * 999 / 1000);
    const int wholeSelect = WholeSelectPages(sql);
    ASSERT_GT(wholeSelect, 100);
    // Each jump back, and beyond the rows the open query steps down to (half
    // the grid's cache): each one runs the select again from its row.
    for (const int top : {total * 999 / 1000, total * 3 / 4, total / 2, total * 35 / 100}) {
        const int before = PagesRead();
        grid->verticalScrollBar()->setValue(top);
        QCoreApplication::processEvents();
        EXPECT_LT(PagesRead() - before, wholeSelect / 10) << "pages read for the jump to " << top;
        const int first = grid->rowAt(0);
        ASSERT_GE(first, top);
        EXPECT_EQ(Cell(model, first, 0), file[first].section(QLatin1Char('|'), 0, 0)) << "row " << first;
    }
}

const TJumpCase kJumpCases[] = {
    {"WholeTable", "select * from [Big]", true, true},
    {"TextKeyWhereOrder", "select [Code], [Name], [Pos] from [Big] where [ID] > 7 order by [Pos]", true, false},
    {"WithoutKey", "select [Name], [ID] + 0, [Pos] from [Big]", false, true},
    {"WithoutKeyFiltered", "select [Name], [ID] + 0 from [Big] where [Pos] mod 3 <> 1", false, true},
    {"WithoutKeySorted", "select [Name], [Pos] * 2 from [Big] order by [Name], [Pos] desc", false, false},
    {"Top", "select top 30000 [Name], [ID] from [Big] order by [Pos]", true, false},
    {"Join", "select b.[Name], c.[Pos] from [Big] b inner join [Big] c on c.[ID] = b.[ID] + 1 order by b.[ID] desc",
     false, false}};

std::vector<TJumpCase> tableOrderCases()
{
    std::vector<TJumpCase> cases;
    for (const TJumpCase &c : kJumpCases)
        if (c.TableOrder)
            cases.push_back(c);
    return cases;
}

auto jumpCaseName = [](const auto &info) { return std::string(info.param.Name); };

INSTANTIATE_TEST_SUITE_P(Selects, SqlGridFarJumps, ::testing::ValuesIn(kJumpCases), jumpCaseName);
INSTANTIATE_TEST_SUITE_P(Selects, SqlGridTableOrderJumps, ::testing::ValuesIn(tableOrderCases()), jumpCaseName);

// An edit through the key is written and the row stays where it was shown,
// also when its page is let go and read again after the edit moved the row
// elsewhere in the select's order, and after an edit of its key.
TEST_F(SqlGridPages, EditsKeepTheirRowsPlaceAfterThePageIsReadAgain)
{
    FillBig();
    TPanDBGrid *grid = Open(QStringLiteral("select * from [Big] where [Pos] < 1000000 order by [Pos]"));
    TSqlQueryModel *model = grid->QueryModel();
    ASSERT_TRUE(model->Editable());
    ASSERT_TRUE(model->Pages().Keyed());
    // Row 3 is ID 39997; its new Pos would put it at the end, beyond the WHERE.
    ASSERT_EQ(Cell(model, 3, 0), QStringLiteral("39997"));
    EXPECT_TRUE(model->setData(model->index(3, 3), QStringLiteral("2000000")));
    EXPECT_TRUE(model->setData(model->index(3, 2), QStringLiteral("moved")));
    // Row 7 (ID 39993) gets a new key.
    EXPECT_TRUE(model->setData(model->index(7, 0), QStringLiteral("500000")));

    for (const int row : Sweep(TSqlQueryModel::FetchBlock))
        (void)Cell(model, row, 0);  // the first pages go
    ASSERT_LE(model->Pages().CachedPages(), TSqlQueryModel::CachedPages);
    const int reads = model->Pages().PageReads();
    EXPECT_EQ(Cell(model, 3, 0), QStringLiteral("39997"));
    EXPECT_GT(model->Pages().PageReads(), reads) << "page 0 was read again";
    EXPECT_EQ(Cell(model, 3, 2), QStringLiteral("moved"));
    EXPECT_EQ(Cell(model, 3, 3), QStringLiteral("2000000"));
    EXPECT_EQ(Cell(model, 2, 0), QStringLiteral("39998"));
    EXPECT_EQ(Cell(model, 4, 0), QStringLiteral("39996"));
    EXPECT_EQ(Cell(model, 7, 0), QStringLiteral("500000"));
    EXPECT_EQ(Cell(model, 7, 2), QStringLiteral("name 39993"));

    // An edit after the page came back goes through the new key.
    EXPECT_TRUE(model->setData(model->index(7, 2), QStringLiteral("renamed")));
    EXPECT_EQ(Rows(QStringLiteral("select [ID], [Name], [Pos] from [Big] where [ID] in (39997, 500000) order by [ID]")),
              (QStringList{QStringLiteral("39997|moved|2000000"), QStringLiteral("500000|renamed|8")}));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.LastMessage().toStdString();
}

// An edit on a page reached by a far jump is written through the key; after
// its page was let go the row is where it was shown, with the new value, and
// a new run of the window shows what the file holds.
TEST_F(SqlGridPages, AnEditOnAFarPageStaysWhereItWasShown)
{
    FillBig();
    TPanDBGrid *grid = Open(QStringLiteral("select [ID], [Name], [Pos] from [Big] order by [Pos]"));
    TSqlQueryModel *model = grid->QueryModel();
    ASSERT_TRUE(model->Editable());
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const int row = BigRows - 10;  // ID 10, Pos 39991
    ASSERT_EQ(Cell(model, row, 0), QStringLiteral("10"));
    EXPECT_LT(model->Pages().RowsPassed(), BigRows / 2);
    // Its new Pos would put it first in the select's order.
    EXPECT_TRUE(model->setData(model->index(row, 2), QStringLiteral("0")));
    EXPECT_TRUE(model->setData(model->index(row, 1), QStringLiteral("edited far down")));

    for (int page = 0; page <= TSqlQueryModel::CachedPages; ++page)
        (void)Cell(model, page * TSqlQueryModel::FetchBlock, 0);  // the pages at the end go
    const int reads = model->Pages().PageReads();
    EXPECT_EQ(Cell(model, row, 0), QStringLiteral("10"));
    EXPECT_GT(model->Pages().PageReads(), reads) << "its page was read again";
    EXPECT_EQ(Cell(model, row, 1), QStringLiteral("edited far down"));
    EXPECT_EQ(Cell(model, row, 2), QStringLiteral("0"));
    EXPECT_EQ(Cell(model, row - 1, 0), QStringLiteral("11"));
    EXPECT_EQ(Cell(model, row + 1, 0), QStringLiteral("9"));
    EXPECT_EQ(Rows(QStringLiteral("select [Name], [Pos] from [Big] where [ID] = 10")),
              QStringList{QStringLiteral("edited far down|0")});

    // Run again: the row is first now, as the file orders it.
    Form->RunSql();
    EXPECT_EQ(model->rowCount(), BigRows);
    EXPECT_EQ(Cell(model, 0, 0), QStringLiteral("10"));
    EXPECT_EQ(Cell(model, 0, 1), QStringLiteral("edited far down"));
    EXPECT_EQ(Cell(model, row, 0), QStringLiteral("11"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.LastMessage().toStdString();
}

TEST_F(SqlGridPages, ClosingTheWindowLetsEveryRowGo)
{
    FillBig();
    TPanDBGrid *grid = Open(QStringLiteral("select * from [Big]"));
    TSqlQueryModel *model = grid->QueryModel();
    (void)Cell(model, BigRows - 1, 0);
    EXPECT_GT(model->Pages().KeysHeld(), 0);
    EXPECT_GT(model->Pages().CachedPages(), 0);
    Form->close();
    EXPECT_FALSE(model->Pages().Active());
    EXPECT_EQ(model->Pages().CachedPages(), 0);
    EXPECT_EQ(model->Pages().KeyBytes(), 0);
    EXPECT_EQ(model->rowCount(), 0);
}

// Counting a select costs about what reading it through does: the window
// paints its first page before it counts, then the grid grows to the count
// and every row past the first page is still there.
TEST_F(SqlGridPages, TheFirstPageIsPaintedBeforeTheRowsAreCounted)
{
    FillBig();
    Form = NewWindow(QStringLiteral("select * from [Big]"));
    auto *grid = Child<TPanDBGrid>(*Form, "SqlGrid");
    TSqlQueryModel *model = grid->QueryModel();
    struct TPaintWatch : QObject
    {
        TSqlQueryModel *Model;
        QList<int> RowsAtPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && Model->Query())
                RowsAtPaint << Model->rowCount();
            return false;
        }
    } watch;
    watch.Model = model;
    QApplication::processEvents();  // the window is on the screen before the run
    grid->viewport()->installEventFilter(&watch);
    Form->RunSql();
    grid->viewport()->removeEventFilter(&watch);
    ASSERT_FALSE(watch.RowsAtPaint.isEmpty()) << "no paint before the run returned";
    EXPECT_EQ(watch.RowsAtPaint.first(), TSqlQueryModel::FetchBlock);
    EXPECT_EQ(model->rowCount(), BigRows);
    EXPECT_TRUE(Form->StatusText().startsWith(QStringLiteral("%1 record(s)  ").arg(BigRows)))
        << Form->StatusText().toStdString();
    EXPECT_EQ(Cell(model, BigRows - 1, 0), QString::number(BigRows));
    EXPECT_EQ(Cell(model, TSqlQueryModel::FetchBlock, 0), QString::number(TSqlQueryModel::FetchBlock + 1));
}

// The pages themselves over a real file: without a count the rows come page
// by page; a key that is null somewhere sends the pages read again to the
// select run again, which still gives each row where it was.
TEST_F(SqlGridPages, WithoutACountAndWithANullKeyTheRowsStayRight)
{
    Exec(QStringLiteral("create table [Loose] ([Code] TEXT(10), [N] LONG)"));
    Exec(QStringLiteral("create unique index [ByCode] on [Loose] ([Code])"));
    for (int i = 1; i <= 100; ++i)
        Exec(QStringLiteral("insert into [Loose] values (%1, %2)")
                 .arg(i == 60 ? QStringLiteral("null") : QStringLiteral("'k%1'").arg(i))
                 .arg(i));
    TUniQuery query(Side->GetConnection());
    query.SetUniDirectional(true);
    query.SetSQL(QStringLiteral("select [Code], [N] from [Loose] order by [N]"));
    query.Open();
    TQueryPages pages(10, 3);
    pages.Open(&query, -1, [](const TUniQuery &q, int column) { return q.FieldValue(column); });
    pages.SetKey(0, QStringLiteral("select [Code], [N] from [Loose] where [Code] = :key"));
    EXPECT_EQ(pages.RowCount(), 0);
    EXPECT_EQ(pages.ReadMore(), 10);
    EXPECT_TRUE(pages.Keyed());
    while (pages.ReadMore() > 0) {
    }
    EXPECT_TRUE(pages.AllRead());
    EXPECT_EQ(pages.RowCount(), 100);
    EXPECT_FALSE(pages.Keyed()) << "row 60 has no key";
    for (const int row : {99, 0, 59, 5, 98, 31, 0})
        ASSERT_EQ((*pages.Row(row))[1].toInt(), row + 1) << row;
    EXPECT_LE(pages.CachedPages(), 3);
    EXPECT_EQ(pages.Row(100), nullptr);
    pages.Close();
    EXPECT_EQ(pages.RowCount(), 0);
}

// Text keys that differ only by a leading U+FEFF are two rows: in the SQL
// window, a page let go and read again by its keys gives each its own row.
TEST_F(SqlGridPages, AKeyBeginningWithAByteOrderMarkFindsItsOwnRow)
{
    // More rows than the grid keeps, so that the first pages are let go.
    constexpr int rows = (TSqlQueryModel::CachedPages + 8) * TSqlQueryModel::FetchBlock;
    const QString mark(QChar(0xFEFF));
    Exec(QStringLiteral("create table [Marked] ([Code] TEXT(10) not null primary key, [N] LONG)"));
    TUniQuery insert(Check.get());
    insert.SetSQL(QStringLiteral("insert into [Marked] values (:code, :n)"));
    Check->StartTransaction();
    for (int i = 1; i <= rows; ++i) {
        insert.ParamByName(QStringLiteral("code"))
            ->SetAsString((i % 2 ? mark : QString()) + QStringLiteral("k%1").arg((i + 1) / 2));
        insert.ParamByName(QStringLiteral("n"))->SetAsInteger(i);
        insert.Execute();
    }
    Check->Commit();
    TPanDBGrid *grid = Open(QStringLiteral("select [Code], [N] from [Marked] order by [N]"));
    TSqlQueryModel *model = grid->QueryModel();
    ASSERT_EQ(model->rowCount(), rows);
    ASSERT_TRUE(model->Pages().Keyed());
    // The first rows, a row of every page, then the first rows again.
    QList<int> visits{0, 1, 2};
    for (int row = 5; row < rows; row += TSqlQueryModel::FetchBlock)
        visits << row;
    visits << 0 << 1 << 2 << rows - 1;
    for (const int row : visits) {
        EXPECT_EQ(Cell(model, row, 1).toInt(), row + 1) << row;
        EXPECT_EQ(Cell(model, row, 0).startsWith(mark), row % 2 == 0) << row;
    }
    EXPECT_GT(model->Pages().PageReads(), TSqlQueryModel::CachedPages) << "the first pages were let go and read again";
    EXPECT_LE(model->Pages().CachedPages(), TSqlQueryModel::CachedPages);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.LastMessage().toStdString();
}

TEST(RowKeys, WholeNumbersTakeEightBytesOtherKeysComeBackAsTheyWere)
{
    TRowKeys keys;
    for (int k = 0; k < 1000; ++k)
        keys.Append(QVariant(qint64(k)));
    EXPECT_LE(keys.Bytes(), qint64(keys.Count()) * 8 * 2) << "8 bytes a key, and the vector's spare room";
    keys.Clear();
    for (qint64 k : {qint64(1), qint64(-5), qint64(1) << 40})
        keys.Append(QVariant(k));
    const QVariant others[] = {QVariant(QStringLiteral("Größe")), QVariant(2.5), QVariant(QByteArray("\0x", 2)),
                               QVariant(true), QVariant(QChar(0xFEFF) + QStringLiteral("marked"))};
    for (const QVariant &k : others)
        keys.Append(k);
    ASSERT_EQ(keys.Count(), 8);
    EXPECT_EQ(keys.At(0), QVariant(qint64(1)));
    EXPECT_EQ(keys.At(2), QVariant(qint64(1) << 40));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(keys.At(3 + i), others[i]) << i;
        EXPECT_EQ(keys.At(3 + i).typeId(), others[i].typeId()) << i;
    }
    keys.Set(1, QVariant(QStringLiteral("new")));
    EXPECT_EQ(keys.At(1), QVariant(QStringLiteral("new")));
    EXPECT_EQ(keys.At(8), QVariant());
    keys.Clear();
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_EQ(keys.Bytes(), 0);
}

// The data view: the count's rows, pages of 50, the rows right after their
// pages were let go.
TEST_F(SqlGridPages, TheDataViewReadsItsPagesAgainToo)
{
    FillBig();
    TViewDataForm form;
    form.SetDBObject(Side.get());
    form.OpenData(QStringLiteral("select [ID], [Name] from [Big] order by [Pos]"));
    TQueryRowsModel &rows = form.Rows();
    ASSERT_EQ(rows.rowCount(), BigRows);
    EXPECT_EQ(rows.Pages().PageRows(), TQueryRowsModel::FetchBlock);
    EXPECT_LT(rows.Pages().RowsPassed(), 2000) << "opening reads only the first pages";
    const QList<int> visits(std::begin(Visits), std::end(Visits));
    for (const int row : visits + Sweep(TQueryRowsModel::FetchBlock) + visits) {
        const int id = BigRows - row;
        ASSERT_EQ(rows.data(rows.index(row, 0), Qt::DisplayRole).toString(), QString::number(id)) << row;
        ASSERT_EQ(rows.data(rows.index(row, 1), Qt::DisplayRole).toString(), QStringLiteral("name %1").arg(id));
        ASSERT_LE(rows.Pages().CachedPages(), TQueryRowsModel::CachedPages);
    }
    EXPECT_GT(rows.Pages().PageReads(), TQueryRowsModel::CachedPages + 10);
    form.CloseData();
    EXPECT_EQ(rows.Pages().CachedPages(), 0);
}

// The data view's Last button on a table read in its own order goes to the
// last row through the pages near it, not through every page before it.
TEST_F(SqlGridPages, TheDataViewsLastButtonReadsOnlyThePagesNearTheEnd)
{
    FillBig();
    TViewDataForm form;
    form.SetDBObject(Side.get());
    const QString sql = QStringLiteral("select * from [Big]");
    const int wholeSelect = WholeSelectPages(sql);
    ASSERT_GT(wholeSelect, 100);
    form.OpenData(sql);
    TQueryRowsModel &rows = form.Rows();
    ASSERT_EQ(rows.rowCount(), BigRows);
    const int before = PagesRead();
    Child<QToolButton>(form, "btnLast")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Child<QTableView>(form, "grdData")->currentIndex().row(), BigRows - 1);
    EXPECT_EQ(rows.data(rows.index(BigRows - 1, 0), Qt::DisplayRole).toString(), QString::number(BigRows));
    EXPECT_EQ(rows.data(rows.index(BigRows - 1, 2), Qt::DisplayRole).toString(),
              QStringLiteral("name %1").arg(BigRows));
    EXPECT_LT(PagesRead() - before, wholeSelect / 10) << "pages read of the select's " << wholeSelect;
    form.CloseData();
}

} // namespace
