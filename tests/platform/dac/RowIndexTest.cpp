// The position index of a select that reads one table in rowid order: the
// count keeps the rowid of every Spacing-th row, and a query opened at a row
// starts at the checkpoint before it. Every select, whether it takes the
// index or must keep the plain OFFSET road, gives at every row the rows the
// select read whole from its top gives there; a jump through the index reads
// a few pages of the file, not every page before its row.
#include "platform/dac/DacEngine.h"
#include "platform/dac/DacRowIndex.h"
#include "DacTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <vector>

using namespace dactest;

namespace {

constexpr int Rows = 5000;
constexpr int Spacing = dac::TRowIndex::Spacing;

// [T]: ID i (also its rowid), Pos a shuffle of the ids (indexed), Grp i mod
// 5, Name "n" + i and a pad that spreads the rows over many pages; [K] with
// a counter key (the rowid itself) and [R] with a column named rowid holding
// the ids backwards, both with long names; [H] whose columns hide every name of the rowid; [V] a
// view of [T]; [W] a table without rowids.
std::unique_ptr<TUniConnection> sampleDatabase()
{
    const QString file = newDatabaseFile();
    {
        sqlite3 *raw = nullptr;
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, "create table W (ID integer primary key, Name text) without rowid;"
                                    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                    "insert into W select i, 'w' || i from n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    auto c = connect(file);
    exec(*c, QStringLiteral("create table [T] ([ID] Long, [Pos] Long, [Grp] Long, [Name] Text(20), [Pad] Text(200))"));
    exec(*c, QStringLiteral("create index [ByPos] on [T] ([Pos])"));
    exec(*c, QStringLiteral("create table [K] ([ID] Counter primary key, [Name] Text(60))"));
    exec(*c, QStringLiteral("create table [R] ([rowid] Long, [Name] Text(60))"));
    exec(*c, QStringLiteral("create table [H] ([rowid] Long, [_rowid_] Long, [oid] Long)"));
    exec(*c, QStringLiteral("create view [V] as select [ID], [Name] from [T]"));
    TUniQuery t(c.get());
    t.SetSQL(QStringLiteral("insert into [T] values (:id, :pos, :grp, :name, :pad)"));
    TUniQuery k(c.get());
    k.SetSQL(QStringLiteral("insert into [K] ([Name]) values (:name)"));
    TUniQuery r(c.get());
    r.SetSQL(QStringLiteral("insert into [R] values (:id, :name)"));
    TUniQuery h(c.get());
    h.SetSQL(QStringLiteral("insert into [H] values (:id, :id, :id)"));
    c->StartTransaction();
    for (int i = 1; i <= Rows; ++i) {
        t.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
        t.ParamByName(QStringLiteral("pos"))->SetAsInteger(int(qint64(i) * 7919 % Rows));
        t.ParamByName(QStringLiteral("grp"))->SetAsInteger(i % 5);
        t.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("n%1").arg(i));
        t.ParamByName(QStringLiteral("pad"))->SetAsString(QString(150, QLatin1Char('a' + i % 26)));
        t.Execute();
        if (i > 3000)
            continue;
        const QString name = QStringLiteral("%1 ").arg(i).leftJustified(59, QLatin1Char('x'));
        k.ParamByName(QStringLiteral("name"))->SetAsString(QLatin1Char('k') + name);
        k.Execute();
        r.ParamByName(QStringLiteral("id"))->SetAsInteger(3001 - i);
        r.ParamByName(QStringLiteral("name"))->SetAsString(QLatin1Char('r') + name);
        r.Execute();
        h.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
        h.Execute();
    }
    c->Commit();
    return c;
}

// Opens the select as a grid does (uni-directional), its parameter :min (if
// it has one) set to `min`.
void openSelect(TUniQuery &q, const QString &sql, int min = 0)
{
    q.SetUniDirectional(true);
    q.SetSQL(sql);
    if (TParam *p = q.FindParam(QStringLiteral("min")))
        p->SetAsInteger(min);
    q.Open();
}

// Opens the select so that its count keeps the position index, and counts.
int openAndCount(TUniQuery &q, const QString &sql, int min = 0)
{
    openSelect(q, sql, min);
    q.Options().QueryRecCount = true;
    q.Options().PositionIndex = true;
    return q.RecordCount();
}

// The rows the select gives read whole from its top.
QStringList whole(TUniConnection &c, const QString &sql, int min)
{
    TUniQuery q(&c);
    openSelect(q, sql, min);
    return rest(q);
}

// The pages of the file the connection has read so far (from its cache or
// the file).
// Rows on both sides of the checkpoints, the last row and beyond the end.
std::set<int> jumpRows(int n)
{
    std::set<int> rows{0, 1, Spacing - 1, Spacing, Spacing + 1, 2 * Spacing - 1, 2 * Spacing, 2 * Spacing + 7,
                       n / 2, n - 2, n - 1, n, n + 5};
    for (auto i = rows.begin(); i != rows.end();)
        i = *i < 0 || *i > n + 5 ? rows.erase(i) : std::next(i);
    return rows;
}

struct TIndexCase
{
    const char *Name;
    const char *Sql;
    bool TakesIndex;
    friend void PrintTo(const TIndexCase &c, std::ostream *os) { *os << c.Name; }
};

class DacRowIndex : public ::testing::TestWithParam<TIndexCase>
{
};

// The selects that take the index.
class DacRowIndexTaken : public DacRowIndex
{
};

}  // namespace

TEST_P(DacRowIndex, EveryRowIsTheOneTheWholeSelectHasThere)
{
    auto c = sampleDatabase();
    const QString sql = QString::fromLatin1(GetParam().Sql);
    const QStringList all = whole(*c, sql, 1);
    const int n = int(all.size());
    ASSERT_GT(n, 0);
    TUniQuery q(c.get());
    EXPECT_EQ(openAndCount(q, sql, 1), n) << "the count";
    ASSERT_EQ(q.RowIndex() != nullptr, GetParam().TakesIndex);
    if (q.RowIndex())
        EXPECT_EQ(int(q.RowIndex()->Checkpoints().size()), (n + Spacing - 1) / Spacing);
    for (const int row : jumpRows(n)) {
        q.OpenAt(row);
        ASSERT_TRUE(q.Active());
        EXPECT_EQ(q.Eof(), row >= n) << row;
        if (row < n)
            EXPECT_EQ(q.RecNo(), row + 1) << row;
        EXPECT_EQ(rest(q), all.mid(row)) << "from row " << row;
    }
    // The query's count is its own: it stays through its jumps.
    EXPECT_EQ(q.RowIndex() != nullptr, GetParam().TakesIndex);
    q.Close();
    EXPECT_EQ(q.RowIndex(), nullptr) << "closing lets the index go";
}

// A jump through the index to a checkpoint reads a few of the file's pages;
// the plain OFFSET road reads every page before the row.
TEST_P(DacRowIndexTaken, AJumpThroughTheIndexReadsAFewPages)
{
    auto c = sampleDatabase();
    TUniQuery q(c.get());
    const int n = openAndCount(q, QString::fromLatin1(GetParam().Sql), 1);
    const int row = (n - 1) / Spacing * Spacing;
    ASSERT_GT(row, 0);
    q.OpenAt(row);  // the seek compiled once
    const int before = testsupport::PagesRead(*c);
    q.OpenAt(row);
    EXPECT_FALSE(q.Eof());
    EXPECT_LT(testsupport::PagesRead(*c) - before, 10) << "pages read for a jump to row " << row << " of " << n;
}

namespace {

const TIndexCase kIndexCases[] = {
    {"WholeTable", "select * from [T]", true},
    {"Filtered", "select [ID], [Name] from [T] where [Grp] <> 3", true},
    {"AliasAndOr", "select t.[Name], t.[ID] from [T] as t where t.[Grp] = 1 or t.[Name] like 'n1%'", true},
    {"Parameter", "select [Name], [Grp] from [T] where [Grp] > :min", true},
    {"RowIdRange", "select * from [K] where [ID] > 700", true},
    {"ColumnNamedRowid", "select * from [R]", true},
    {"EveryRowidNameTaken", "select * from [H]", false},
    {"Sorted", "select [ID], [Name] from [T] order by [Pos]", false},
    {"Distinct", "select distinct [ID] mod 3000 from [T]", false},
    {"IndexedWhere", "select [ID], [Name] from [T] where [Pos] > 100", false},
    {"Join", "select a.[ID], b.[Name] from [T] a inner join [K] b on b.[ID] = a.[ID]", false},
    {"CommaJoin", "select a.[ID], b.[Name] from [T] a, [K] b where b.[ID] = a.[ID]", false},
    {"View", "select * from [V]", false},
    {"WithoutRowid", "select * from [W]", false},
    {"Top", "select top 3000 [ID], [Name] from [T]", false},
    {"Aggregate", "select count(*), max([Name]) from [T]", false},
    {"Grouped", "select [Grp], count(*) from [T] group by [Grp]", false},
    {"Union", "select [ID] from [T] where [ID] < 1500 union all select [ID] from [K]", false},
    {"SubqueryInList", "select [ID], (select count(*) from [K]) from [T]", false},
    {"SubqueryInWhere", "select [ID] from [T] where [ID] in (select [ID] from [K])", false}};

std::vector<TIndexCase> indexTakingCases()
{
    std::vector<TIndexCase> cases;
    for (const TIndexCase &c : kIndexCases)
        if (c.TakesIndex)
            cases.push_back(c);
    return cases;
}

auto indexCaseName = [](const auto &info) { return std::string(info.param.Name); };

}  // namespace

INSTANTIATE_TEST_SUITE_P(Selects, DacRowIndex, ::testing::ValuesIn(kIndexCases), indexCaseName);
INSTANTIATE_TEST_SUITE_P(Selects, DacRowIndexTaken, ::testing::ValuesIn(indexTakingCases()), indexCaseName);

// Another query of the same select and parameter values jumps through the
// counting query's index; one with other values keeps its own road.
TEST(DacRowIndexShared, AnotherQueryOfTheSameSelectUsesTheIndex)
{
    auto c = sampleDatabase();
    const QString sql = QStringLiteral("select [ID], [Name] from [T] where [Grp] > :min");
    TUniQuery counted(c.get());
    ASSERT_EQ(openAndCount(counted, sql, 1), 3000);
    ASSERT_NE(counted.RowIndex(), nullptr);

    for (const int min : {1, 3}) {
        const QStringList all = whole(*c, sql, min);
        TUniQuery again(c.get());
        again.SetUniDirectional(true);
        again.SetSQL(sql);
        again.ParamByName(QStringLiteral("min"))->SetAsInteger(min);
        for (const int row : {2 * Spacing + 5, Spacing, 1, int(all.size()) - 1}) {
            again.OpenAt(row, counted.RowIndex());
            EXPECT_EQ(rest(again), all.mid(row)) << "min " << min << ", from row " << row;
        }
        const int before = testsupport::PagesRead(*c);
        again.OpenAt(2 * Spacing, counted.RowIndex());
        const int pages = testsupport::PagesRead(*c) - before;
        if (min == 1)
            EXPECT_LT(pages, 10) << "through the index";
        else
            EXPECT_GT(pages, 50) << "other parameter values: the plain road";
    }
    // A parameter set anew on the counting query itself: its index no longer fits.
    counted.ParamByName(QStringLiteral("min"))->SetAsInteger(3);
    counted.OpenAt(Spacing + 3);
    EXPECT_EQ(rest(counted), whole(*c, sql, 3).mid(Spacing + 3));
    counted.SetSQL(QStringLiteral("select * from [T]"));
    EXPECT_EQ(counted.RowIndex(), nullptr);
}

// A count the query does not ask to keep positions (a copy's reader) is
// count(*) over the select, and keeps nothing.
TEST(DacRowIndexShared, OnlyACountThatAsksKeepsTheIndex)
{
    auto c = sampleDatabase();
    TUniQuery q(c.get());
    openSelect(q, QStringLiteral("select * from [T]"));
    q.Options().QueryRecCount = true;
    EXPECT_EQ(q.RecordCount(), Rows);
    EXPECT_EQ(q.RowIndex(), nullptr);
}

// Rows deleted, changed and added after the count, as a grid's edits do: a
// jump gives the file's rows as they are now, from the first row at or after
// its checkpoint's rowid on, the rows after that one passed.
TEST(DacRowIndexShared, RowsWrittenAfterTheCountAreReadAsTheyAreNow)
{
    auto c = sampleDatabase();
    const QString sql = QStringLiteral("select [ID], [Name] from [T] where [Grp] <> 3");
    TUniQuery q(c.get());
    ASSERT_EQ(openAndCount(q, sql), 4000);
    ASSERT_NE(q.RowIndex(), nullptr);
    const std::vector<qint64> checkpoints = q.RowIndex()->Checkpoints();
    ASSERT_EQ(checkpoints.size(), 4u);
    // A checkpoint's row goes, others leave the WHERE or change, one more comes.
    exec(*c, QStringLiteral("delete from [T] where [ID] = %1 or [ID] between 100 and 140").arg(checkpoints[2]));
    exec(*c, QStringLiteral("update [T] set [Grp] = 3 where [ID] = %1").arg(checkpoints[1] + 2));
    exec(*c, QStringLiteral("update [T] set [Name] = 'changed' where [ID] = %1").arg(checkpoints[3] + 1));
    exec(*c, QStringLiteral("insert into [T] values (%1, 1, 1, 'new', 'x')").arg(Rows + 1));  // its rowid too

    QStringList now = whole(*c, QStringLiteral("select [ID], [Name] from [T] where [Grp] <> 3 order by [ID]"), 0);
    auto firstAtOrAfter = [&now](qint64 id) {
        for (int i = 0; i < now.size(); ++i)
            if (now[i].section(QLatin1Char('|'), 0, 0).toLongLong() >= id)
                return i;
        return int(now.size());
    };
    for (const int row : {0, 5, Spacing, Spacing + 2, 2 * Spacing, 2 * Spacing + 1, 3 * Spacing, 3 * Spacing + 1,
                          3999}) {
        const size_t k = size_t(row / Spacing);
        const int from = firstAtOrAfter(checkpoints[k]) + (row - int(k) * Spacing);
        q.OpenAt(row);
        EXPECT_EQ(rest(q), now.mid(from)) << "from row " << row;
    }
}

// The table made anew since the count (through another connection, while
// the counting query stays open): the index was taken under another schema
// and is left unused; the jump takes the plain road and gives the new rows.
TEST(DacRowIndexShared, ATableMadeAnewSinceTheCountLeavesTheIndexUnused)
{
    auto c = sampleDatabase();
    const QString sql = QStringLiteral("select [ID], [Name] from [T] where [Grp] <> 3");
    TUniQuery q(c.get());
    ASSERT_EQ(openAndCount(q, sql), 4000);
    ASSERT_NE(q.RowIndex(), nullptr);
    auto other = connect(c->Database());
    exec(*other, QStringLiteral("drop table [T]"));
    exec(*other, QStringLiteral("create table [T] ([ID] Long, [Grp] Long, [Name] Text(60))"));
    exec(*other, QStringLiteral("insert into [T] select [ID], 0, [Name] from [K]"));
    // Read through the other connection: the open query still holds the
    // file as it was.
    const QStringList all = whole(*other, sql, 0);
    ASSERT_EQ(all.size(), 3000);
    for (const int row : {Spacing + 1, 2 * Spacing}) {
        q.OpenAt(row);
        EXPECT_EQ(rest(q), all.mid(row)) << "from row " << row;
    }
}

// The connection closed and opened again since the count (the file changed
// meanwhile): the index belongs to the engine that closed and is left
// unused, whatever engine the query meets now.
TEST(DacRowIndexShared, AConnectionOpenedAgainSinceTheCountLeavesTheIndexUnused)
{
    auto c = sampleDatabase();
    const QString sql = QStringLiteral("select [ID], [Name] from [T]");
    TUniQuery q(c.get());
    ASSERT_EQ(openAndCount(q, sql), Rows);
    ASSERT_NE(q.RowIndex(), nullptr);
    c->Disconnect();
    exec(*connect(c->Database()), QStringLiteral("delete from [T] where [ID] <= 2000"));
    c->Connect();
    const QStringList all = whole(*c, sql, 0);
    ASSERT_EQ(all.size(), Rows - 2000);
    for (const int row : {Spacing, 2 * Spacing + 3}) {
        q.OpenAt(row);
        EXPECT_EQ(rest(q), all.mid(row)) << "from row " << row;
    }
}
