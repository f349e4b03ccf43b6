// The query component: parameters found ignoring case, rows affected of the
// last statement, record counts, reuse of compiled statements, array
// execution, cursor movement and field texts.
#include "platform/dac/DacEngine.h"
#include "DacTestSupport.h"

#include <gtest/gtest.h>

using namespace dactest;

namespace {

// Creates a fresh database whose table [T] holds n numbered rows, and the tests then drive
// TUniQuery over it. Row i has ID i, Name "n" followed by i, and Flag true when i is even, which
// is what the expected lists and counts are worked out from. Tests that write can do so freely,
// since no database is shared. The usual path is to set the text, fill the parameters by name,
// open or execute, and then read fields, counts or the cursor position.
std::unique_ptr<TUniConnection> tableWithRows(int n)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([ID] Long, [Name] Text(20), [Flag] YesNo, [Pad] Text(10))"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (:id, :name, :flag, :pad)"));
    q.Prepare();
    for (int i = 1; i <= n; ++i) {
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
        q.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("n%1").arg(i));
        q.ParamByName(QStringLiteral("flag"))->SetAsBoolean(i % 2 == 0);
        // The trailing blanks are deliberate data: the field text test expects to read them back.
        q.ParamByName(QStringLiteral("pad"))->SetAsString(QStringLiteral("ab  "));
        q.Execute();
    }
    return c;
}

}  // namespace

TEST(DacQuery, ParametersAreFoundIgnoringCaseAndSharedByName)
{
    auto c = tableWithRows(5);
    TUniQuery q(c.get());
    // Three markers but two parameters, since :Low and :low are the same one. With 2 and 3 set,
    // the range gives IDs 2 and 3, and the or adds nothing new.
    q.SetSQL(QStringLiteral("select [ID] from [T] where [ID] >= :Low and [ID] <= :HIGH or [ID] = :low order by [ID]"));
    ASSERT_EQ(q.ParamCount(), 2);
    q.ParamByName(QStringLiteral("LOW"))->SetAsInteger(2);
    q.ParamByName(QStringLiteral("high"))->SetAsInteger(3);
    q.Open();
    QStringList ids;
    for (; !q.Eof(); q.Next())
        ids << q.Fields(0)->AsString();
    EXPECT_EQ(ids, (QStringList{"2", "3"}));
    EXPECT_THROW(q.ParamByName(QStringLiteral("missing")), Exception);
    // A new text keeps the values of parameters still named in it.
    q.SetSQL(QStringLiteral("select count(*) from [T] where [ID] > :low"));
    q.Open();
    // low is still 2, so of the IDs 1 to 5 the rows 3, 4 and 5 are counted.
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("3"));
}

TEST(DacQuery, RowsAffectedIsThatOfTheLastStatement)
{
    auto c = tableWithRows(3);
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("update [T] set [Name] = 'x' where [ID] < 3"));
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), 2);
    // SQLite's own change counter is not reset by such a statement and would still say 2 from the
    // update, so the query has to report 0 itself.
    q.SetSQL(QStringLiteral("create table [U] ([a] Long)"));
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), 0);
    q.SetSQL(QStringLiteral("select * from [T]"));
    // Executing a select opens it as a cursor. The next SetSQL is then made on an active query and
    // must work without an explicit Close.
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), 0);
    EXPECT_TRUE(q.Active());
    q.SetSQL(QStringLiteral("update [T] set [Name] = 'y' where [ID] = 99"));
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), 0);
    q.SetSQL(QStringLiteral("delete from [T]"));
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), 3);
}

TEST(DacQuery, RecordCountCountsTheWholeStatementWhenAsked)
{
    auto c = tableWithRows(120);
    TUniQuery q(c.get());
    q.SetUniDirectional(true);
    q.Options().QueryRecCount = true;
    q.SetSQL(QStringLiteral("select top 100 * from [T] where [ID] > :min"));
    q.ParamByName(QStringLiteral("min"))->SetAsInteger(10);
    q.Open();
    // 110 of the 120 rows have an ID above 10 and the top clause cuts them to 100, so the count
    // must respect both the parameter and the limit.
    EXPECT_EQ(q.RecordCount(), 100);
    // Counting must not move the cursor off the first row.
    EXPECT_EQ(q.RecNo(), 1);
    q.Options().QueryRecCount = false;
    q.Open();
    q.Next();
    EXPECT_EQ(q.RecordCount(), 2);  // fetched so far
    q.SetSQL(QStringLiteral("pragma table_info([T])"));
    q.Options().QueryRecCount = true;
    q.Open();
    EXPECT_THROW(q.RecordCount(), Exception);
}

TEST(DacQuery, TheSameTextReusesItsCompiledStatementEvenUnprepared)
{
    auto c = tableWithRows(1);
    dac::TEngine *engine = c->Engine();
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] ([ID], [Name]) values (:id, :name)"));
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(2);
    q.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("a"));
    q.Execute();
    // Taken after the first run, so the compilation that run may need is not held against the
    // repeats.
    const int compiled = engine->Compilations();
    for (int i = 3; i < 50; ++i) {
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
        q.Execute();
    }
    // A second query object with the same text must find the compiled statement too: reuse belongs
    // to the engine, not to one query.
    TUniQuery other(c.get());
    other.SetSQL(q.SQL());
    other.ParamByName(QStringLiteral("id"))->SetAsInteger(99);
    other.Execute();
    EXPECT_EQ(engine->Compilations(), compiled);
    // One row from the setup, ID 2, the 47 IDs from 3 to 49, and ID 99 make 50. The compilation
    // count is compared first because this select may compile a statement of its own.
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T]")), QStringLiteral("50"));
    // Two open cursors of one text each get their own statement.
    TUniQuery a(c.get()), b(c.get());
    a.SetSQL(QStringLiteral("select [ID] from [T] order by [ID]"));
    b.SetSQL(a.SQL());
    a.Open();
    a.Next();
    // The first cursor already stands on ID 2. Were the statement shared, opening the second would
    // restart the first.
    b.Open();
    EXPECT_EQ(a.Fields(0)->AsString(), QStringLiteral("2"));
    EXPECT_EQ(b.Fields(0)->AsString(), QStringLiteral("1"));
}

TEST(DacQuery, ArrayExecutionRunsOncePerValueRow)
{
    auto c = tableWithRows(0);
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] ([ID], [Name]) values (:id, :name)"));
    // Gives the parameters room for three values each before the single items are filled.
    q.Params().SetValueCount(3);
    for (int j = 0; j < 3; ++j) {
        q.ParamByName(QStringLiteral("id"))->Items(j).SetAsInteger(j + 1);
        q.ParamByName(QStringLiteral("name"))->Items(j).SetAsString(QStringLiteral("r%1").arg(j));
    }
    // Clears one item only, so the second row gets a null name while its neighbours keep r0 and
    // r2.
    q.ParamByName(QStringLiteral("name"))->Items(1).Clear();
    q.Execute(3, 0);
    // The sum over the three runs, not the 1 of the last run.
    EXPECT_EQ(q.RowsAffected(), 3);
    EXPECT_EQ(rows(*c, QStringLiteral("select [ID], [Name] from [T] order by [ID]")),
              (QStringList{"1|r0", "2|<null>", "3|r2"}));
}

TEST(DacQuery, CursorMovesBothWaysUnlessUniDirectional)
{
    auto c = tableWithRows(4);
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("select [ID] from [T] order by [ID]"));
    q.Open();
    EXPECT_TRUE(q.Bof());
    q.Next();
    q.Next();
    // RecNo counts from 1, so two steps from the first row give 3.
    EXPECT_EQ(q.RecNo(), 3);
    q.Prior();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 2);
    q.Last();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 4);
    EXPECT_EQ(q.RecordCount(), 4);
    q.First();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    q.SetRecNo(3);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 3);
    q.Last();
    q.Next();
    EXPECT_TRUE(q.Eof());

    TUniQuery u(c.get());
    u.SetUniDirectional(true);
    u.SetSQL(q.SQL());
    u.Open();
    // Moves off the first row, so that First would really have to go back, which a uni-directional
    // query refuses.
    u.Next();
    EXPECT_THROW(u.First(), Exception);
}

TEST(DacQuery, FieldTextsFollowTheColumnTypes)
{
    auto c = tableWithRows(2);
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("select [Flag], [Pad], [Name], [ID] / 4 from [T] order by [ID]"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("False"));
    EXPECT_EQ(q.Fields(1)->AsString(), QStringLiteral("ab  "));  // trailing blanks stay
    // ID 1 divided by 4: Access division gives a fraction, where SQLite's division of two integers
    // would give 0.
    EXPECT_EQ(q.Fields(3)->AsString(), QStringLiteral("0.25"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("n1"));
    q.Next();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("True"));
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST(DacQuery, SqlTextListsEveryLineWithCrLf)
{
    // Needs no connection, because text handling does not touch the database. A lone line feed
    // becomes CR LF and the last line ends with one as well; AddSQL starts a new line.
    TUniQuery q;
    q.SetSQL(QStringLiteral("select *\nfrom [T]"));
    EXPECT_EQ(q.SQLText(), QStringLiteral("select *\r\nfrom [T]\r\n"));
    q.AddSQL(QStringLiteral("where 1=0"));
    EXPECT_EQ(q.SQLText(), QStringLiteral("select *\r\nfrom [T]\r\nwhere 1=0\r\n"));
}

TEST(DacQuery, ParameterTypesAndClear)
{
    TParam p(QStringLiteral("x"));
    p.SetAsWideString(QStringLiteral("a"));
    EXPECT_EQ(p.DataType(), ftWideString);
    p.Clear();
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(p.DataType(), ftWideString);  // type kept
    p.SetAsInteger(5);
    // Each typed setter replaces the parameter's type, even one kept through Clear.
    EXPECT_EQ(p.DataType(), ftInteger);
    p.SetAsFloat(1.5);
    EXPECT_EQ(p.DataType(), ftFloat);
}

TEST(DacQuery, TransactionsCommitAndRollBack)
{
    auto c = tableWithRows(0);
    EXPECT_FALSE(c->InTransaction());
    c->StartTransaction();
    EXPECT_TRUE(c->InTransaction());
    EXPECT_TRUE(c->Transactions(0)->Active());
    // Transactions do not nest. The refused second start leaves the first one intact, as the
    // insert and Rollback after it show.
    EXPECT_THROW(c->StartTransaction(), Exception);
    exec(*c, QStringLiteral("insert into [T] ([ID]) values (1)"));
    c->Rollback();
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T]")), QStringLiteral("0"));
    c->StartTransaction();
    exec(*c, QStringLiteral("insert into [T] ([ID]) values (1)"));
    c->Commit();
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T]")), QStringLiteral("1"));
}

TEST(DacQuery, AnErrorThatEndsTheTransactionSaysSo)
{
    auto c = tableWithRows(0);
    exec(*c, QStringLiteral("create table [Big] ([s] Memo)"));
    // A database that cannot grow: the engine rolls the whole transaction back.
    const int pages = scalar(*c, QStringLiteral("pragma page_count")).toInt();
    // Leaves room for two more pages, far less than the 100 rows of 20000 characters below need,
    // so an insert fails partway through the loop.
    exec(*c, QStringLiteral("pragma max_page_count = %1").arg(pages + 2));
    c->StartTransaction();
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [Big] values (:s)"));
    QString message;
    // Caught by hand because the message itself is checked: the engine's own text has to come
    // first, with the note on the rollback after it.
    try {
        for (int i = 0; i < 100; ++i) {
            q.ParamByName(QStringLiteral("s"))->SetAsString(QString(20000, QLatin1Char('x')));
            q.Execute();
        }
    } catch (const Exception &e) {
        message = e.Message;
    }
    // SQLite ends the transaction on a full database: the rows written in it are gone.
    EXPECT_FALSE(c->InTransaction());
    EXPECT_TRUE(message.startsWith(QStringLiteral("database or disk is full"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("The transaction was rolled back"))) << message.toStdString();
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [Big]")), QStringLiteral("0"));
}

namespace {

struct TOpenAtCase
{
    const char *Name;
    const char *Sql;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const TOpenAtCase &c, std::ostream *os) { *os << c.Name; }
};

class DacQueryOpenAt : public ::testing::TestWithParam<TOpenAtCase>
{
};

}  // namespace

// Opened at a row, a query gives the rows the whole select has from that
// row on, in its order, whatever the select's shape; past the end, none.
TEST_P(DacQueryOpenAt, StartsAtTheRowTheWholeSelectHasThere)
{
    auto c = tableWithRows(120);
    TUniQuery q(c.get());
    q.SetUniDirectional(true);
    q.SetSQL(QString::fromLatin1(GetParam().Sql));
    // FindParam returns null when the text has no such parameter, where ParamByName would throw;
    // most of the selects have no :min.
    if (TParam *min = q.FindParam(QStringLiteral("min")))
        min->SetAsInteger(10);
    q.Open();
    const QStringList whole = rest(q);
    // With more than two rows, the starting points n / 3 and n - 1 lie past the first row and
    // inside the result.
    ASSERT_GT(whole.size(), 2);
    const int n = int(whole.size());
    // For 120 rows these are 0, 1, 40, 119, 120 and 125. The last two lie past the end, where the
    // query must still be active, at Eof and without rows.
    for (const int from : {0, 1, n / 3, n - 1, n, n + 5}) {
        q.OpenAt(from);
        ASSERT_TRUE(q.Active());
        EXPECT_EQ(q.Eof(), from >= n) << from;
        if (from < n)
            EXPECT_EQ(q.RecNo(), from + 1) << from;
        EXPECT_EQ(rest(q), whole.mid(from)) << "from row " << from;
    }
    // The statement as written again, after the one that starts elsewhere.
    q.Open();
    EXPECT_EQ(rest(q), whole);
    // A new query is not uni-directional unless told so, and OpenAt refuses it.
    EXPECT_THROW(TUniQuery(c.get()).OpenAt(3), Exception) << "only a uni-directional query";
}

INSTANTIATE_TEST_SUITE_P(
    Selects, DacQueryOpenAt,
    ::testing::Values(TOpenAtCase{"Plain", "select * from [T]"},
                      TOpenAtCase{"Sorted", "select [Name], [ID] from [T] order by [Flag], [ID] desc"},
                      TOpenAtCase{"Top", "select top 50 [ID], [Name] from [T] order by [ID] desc"},
                      TOpenAtCase{"Parameter", "select [ID], [Name] from [T] where [ID] > :min order by [Name]"},
                      TOpenAtCase{"Distinct", "select distinct [Flag], [ID] mod 7 from [T]"},
                      TOpenAtCase{"Grouped", "select [ID] mod 9, count(*) from [T] group by [ID] mod 9"},
                      TOpenAtCase{"Union", "select [ID] from [T] where [ID] < 5 union all "
                                           "select [ID] + 1000 from [T] where [ID] > 115"},
                      TOpenAtCase{"Join", "select a.[ID], b.[Name], b.[ID] from [T] a inner join [T] b "
                                          "on b.[ID] = a.[ID] + 1 order by a.[ID]"},
                      TOpenAtCase{"Pragma", "pragma table_info([T])"}),
    [](const auto &info) { return std::string(info.param.Name); });
