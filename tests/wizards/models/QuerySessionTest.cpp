// Query sessions through real session files: the SQL text with its line
// breaks, the text the reader runs, the description, and the refusal of
// statements that would change the source database.
#include "tests/support/wizards/ModelsFixture.h"

#include "platform/rtl/IniFiles.h"
#include "database/UDBReader.h"
#include "wizards/models/UDBTableStruct.h"
#include "wizards/models/UQuerySourceOptions.h"
#include "wizards/models/USourceQueryOptions.h"
#include "convert/USourceSetOptions.h"

using namespace modelstest;

namespace {

// Runs the source options of a query copy against a small real database: table t with the rows (1,
// x) and (2, y), and an empty target table Data. Tests that need a stored session write it with
// QueryFile, open it through NewSession and reach the query options with QueryOf; the others build
// the options directly and call Init before use. The two parameterised suites below derive from
// this fixture, so each case starts with the same two rows.
class QuerySession : public ModelsTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the statements below already use Source and
        // Target.
        ModelsTest::SetUp();
        Source->Exec("create table t (a integer, b text(10))");
        Source->Exec("insert into t values (1, 'x')");
        Source->Exec("insert into t values (2, 'y')");
        Target->Exec("create table Data (a integer, b text(10))");
    }

    // Reaches the options object inside the session rather than a copy, so SQL set through it is
    // what SaveToFile writes afterwards.
    static TQuerySourceOptions *QueryOf(TConvertSession &s)
    {
        return TRttiUtil::Cast<TQuerySourceOptions>(s.SourceSetOptions()->ItemSourceOptions());
    }

    // The SQL goes into the Sql value as given and does not pass through SetSql, so opening the
    // file is the first time the options see it.
    QString QueryFile(const QString &storedSql)
    {
        return WriteSession("q.ulq", {"[Load]", "ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                                      "Sql=" + storedSql, "DestTable=Data"});
    }
};

// A lone LF and a lone CR each become one {<br>} mark, which keeps the statement on a single line
// of the file. Loading turns each mark into CR LF, so the text read back differs from the text
// set, though only in its line breaks.
TEST_F(QuerySession, KeepsMultiLineTextInOneValueAndReadsItBackWithCrLf)
{
    auto session = NewSession("QueryToTable");
    // The editor hands over LF only.
    QueryOf(*session)->SetSql("select a,\nb\rfrom t");
    const QString file = Path("lines.ulq");
    session->SaveToFile(file);
    EXPECT_EQ(TIniFile(file).ReadRawString("Load", "Sql", QString()), "select a,{<br>}b{<br>}from t");

    auto loaded = NewSession("QueryToTable", file);
    EXPECT_EQ(QueryOf(*loaded)->GetSql(), "select a,\r\nb\r\nfrom t");
    // Nothing but loading the file has happened here, so opening a session also runs the query: it
    // fills the column names and takes both rows of t as samples.
    EXPECT_EQ(QueryOf(*loaded)->OriginColumns, QStringList({"a", "b"}));
    EXPECT_EQ(QueryOf(*loaded)->SampleRows.size(), 2);
    EXPECT_EQ(QueryOf(*loaded)->GetItemName(), "Data");
}

// Equality ignores blanks and line breaks around the statement but not those inside it: the second
// text, with two blanks before the 1, counts as a different query.
TEST_F(QuerySession, TextsThatDifferOnlyInOuterBlanksAreEqual)
{
    TSourceQueryOptions a;
    TSourceQueryOptions b;
    a.Sql = "select 1";
    b.Sql = "\r\n  select 1 \r\n";
    EXPECT_TRUE(a.IsEqual(&b));
    b.Sql = "select  1";
    EXPECT_FALSE(a.IsEqual(&b));
}

// Name becomes the suffix of the test's name, so it must be unique within the suite and hold only
// characters valid in an identifier.
struct ReaderSqlCase
{
    const char *Name;
    QString Sql;
    QString ReaderSql;
};

class QueryReaderSql : public QuerySession, public ::testing::WithParamInterface<ReaderSqlCase>
{
};

// Outer blanks must not hide the semicolon: " select * from t; \r\n" gives "select * from t". Just
// one semicolon goes, so a text ending in ";;" still ends in ";".
TEST_P(QueryReaderSql, LosesOneTrailingSemicolon)
{
    TQuerySourceOptions options;
    options.Init();
    options.SetSql(GetParam().Sql);
    EXPECT_EQ(options.ReaderSql(), GetParam().ReaderSql);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueryReaderSql,
                         ::testing::Values(ReaderSqlCase{"None", "select * from t", "select * from t"},
                                           ReaderSqlCase{"One", "select * from t;", "select * from t"},
                                           ReaderSqlCase{"TwoKeepOne", "select * from t;;", "select * from t;"},
                                           ReaderSqlCase{"AfterBlanks", " select * from t; \r\n", "select * from t"}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(QuerySession, AQueryEndingInSemicolonReachesTheReaderWithoutIt)
{
    auto session = NewSession("QueryToTable", QueryFile("select a from t order by a;"));
    TQuerySourceOptions *query = QueryOf(*session);
    query->PrepareConvert();
    EXPECT_EQ(query->DBReader()->Sql, "select a from t order by a");
    EXPECT_EQ(query->DBReader()->SourceType, "Query");
    // The structure follows the query's result, not table t: column b is not selected and so is
    // missing here.
    EXPECT_EQ(query->DBTableStruct()->FieldNames.ToStringList(), QStringList({"a"}));
    EXPECT_EQ(query->DBTableStruct()->FieldType("a"), ftInteger);
}

// Pins the limit at 84 characters, which is the 80 kept plus the four of " ...". A text of 84 is
// shown whole, while one of 85 is cut to 80 and marked, so the cut form is never longer than the
// limit. Both shorter texts end inside the run of z, so no trailing blank blurs the count.
TEST_F(QuerySession, DescriptionsShowLongTextsCut)
{
    TQuerySourceOptions options;
    options.Init();
    const QString long100 = "select a from t where b <> '" + QString(59, 'z') + "' order by 1 ";
    ASSERT_EQ(long100.size(), 100);
    options.SetSql(long100);
    EXPECT_EQ(options.GetSourceText(), long100.left(80) + " ...");
    const QString text84 = long100.left(84);
    options.SetSql(text84);
    EXPECT_EQ(options.GetSourceText(), text84);
    options.SetSql(long100.left(85));
    EXPECT_EQ(options.GetSourceText(), long100.left(80) + " ...");
}

struct RefusedCase
{
    const char *Name;
    QString Sql;
};

class RefusedQuery : public QuerySession, public ::testing::WithParamInterface<RefusedCase>
{
};

// NewSession itself must throw, before any copy is started. The rows are compared to catch changed
// data and the table list to catch a dropped or created table.
TEST_P(RefusedQuery, OpeningTheSessionNeverChangesTheSource)
{
    const QString file = QueryFile(GetParam().Sql);
    try {
        NewSession("QueryToTable", file);
        FAIL() << "no error";
    } catch (const std::exception &e) {
        const QString message = ExceptionMessage(e);
        EXPECT_FALSE(message.isEmpty());
    }
    EXPECT_EQ(Source->Rows("select a, b from t order by a"), QStringList({"1|x", "2|y"}));
    EXPECT_EQ(Source->Tables(), QStringList({"t"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedQuery,
    ::testing::Values(RefusedCase{"Delete", "delete from t"}, RefusedCase{"Update", "update t set b = 'z'"},
                      RefusedCase{"Insert", "insert into t select * from t"},
                      RefusedCase{"UpdateReturningRows", "update t set b = 'z' returning a"},
                      RefusedCase{"DeleteReturningRows", "delete from t returning *"},
                      RefusedCase{"DropTable", "drop table t"},
                      RefusedCase{"CreateTable", "create table u (a integer)"},
                      RefusedCase{"SelectThenDelete", "select * from t; delete from t"},
                      RefusedCase{"DeleteThenSelect", "delete from t;\r\nselect * from t"},
                      RefusedCase{"SettingPragma", "pragma user_version = 5"},
                      RefusedCase{"Empty", ""}),
    [](const auto &info) { return std::string(info.param.Name); });

// Calls PrepareConvert without a session file, which shows that the refusal comes from the options
// themselves. The message must also quote the refused statement.
TEST_F(QuerySession, TheRefusalSaysWhy)
{
    TQuerySourceOptions options;
    options.Init();
    options.SetSql("delete from t");
    try {
        options.PrepareConvert();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.startsWith("Only a query that returns rows without changing data can be a copy source"))
            << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("delete from t")) << e.Message.toStdString();
    }
    EXPECT_EQ(Source->Rows("select count(*) from t"), QStringList({"2"}));
}

// Whatever the check does to the connection has to be undone when it throws, or this insert would
// fail. A count of 3 is the two original rows plus the new one.
TEST_F(QuerySession, AfterARefusalTheConnectionStillWrites)
{
    TQuerySourceOptions options;
    options.Init();
    options.SetSql("update t set b = 'z' returning a");
    EXPECT_THROW(options.PrepareConvert(), std::exception);
    Source->Exec("insert into t values (3, 'w')");
    EXPECT_EQ(Source->Rows("select count(*) from t"), QStringList({"3"}));
}

} // namespace
