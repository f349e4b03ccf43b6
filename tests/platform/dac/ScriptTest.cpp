// Scripts: statements split outside quotes, brackets and comments, run in
// order; a failing statement goes to OnError, whose default hands it to the
// application-wide handler and goes on, while a handler that raises ends
// the script there.
#include "DacTestSupport.h"
#include "platform/dac/UniScript.h"

#include <gtest/gtest.h>

using namespace dactest;

// Name becomes the last part of the test's name, Sql is read as UTF-8, and Statements is the exact
// list wanted, in order and without outer blanks.
struct TSplitCase
{
    const char *Name;
    const char *Sql;
    QStringList Statements;
};

class DacScriptSplit : public ::testing::TestWithParam<TSplitCase>
{
};

TEST_P(DacScriptSplit, SplitsOnlyAtRealSemicolons)
{
    EXPECT_EQ(SplitSqlStatements(QString::fromUtf8(GetParam().Sql)), GetParam().Statements);
}

// "a; b ;c" gives a, b and c, as blanks around a statement are dropped; " ; ;\r\n a;;" gives a
// alone, as empty pieces vanish. A comment stays in its statement: in "a -- not; here\n; b" only
// the semicolon after the line break splits.
INSTANTIATE_TEST_SUITE_P(
    Texts, DacScriptSplit,
    ::testing::Values(TSplitCase{"Plain", "a; b ;c", {"a", "b", "c"}},
                      TSplitCase{"QuotedSemicolon", "insert into t values ('x;y'); b", {"insert into t values ('x;y')", "b"}},
                      TSplitCase{"DoubleQuoted", "select \"a;b\"; c", {"select \"a;b\"", "c"}},
                      TSplitCase{"Bracketed", "select [a;b] from t;c", {"select [a;b] from t", "c"}},
                      TSplitCase{"LineComment", "a -- not; here\n; b", {"a -- not; here", "b"}},
                      TSplitCase{"BlockComment", "a /* ; */; b", {"a /* ; */", "b"}},
                      TSplitCase{"EmptyStatements", " ; ;\r\n a;;", {"a"}},
                      TSplitCase{"CrLf", "a\r\n;\r\nb\r\n", {"a", "b"}}),
    [](const auto &info) { return std::string(info.param.Name); });

namespace {

// The middle statement fails because no table Nowhere exists. The rows left in [T] then tell how
// far a run came: 1 and 3 if it went on, 1 alone if it stopped.
const QString kThree = QStringLiteral("insert into [T] values (1);\r\ninsert into [Nowhere] values (2);\r\ninsert into [T] values (3)");

// Scripts get the bare pointer, so each test declares the connection first and it is destroyed
// last.
std::unique_ptr<TUniConnection> scriptDb()
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([a] Long)"));
    return c;
}

}  // namespace

TEST(DacScript, DefaultActionHandsTheErrorOnAndGoesOn)
{
    auto c = scriptDb();
    QStringList handled;
    // The handler captures a local list by reference, so it must be taken away again before the
    // test returns; otherwise a later error would write into a dead list.
    SetApplicationExceptionHandler([&](const std::exception &e) { handled << ExceptionMessage(e); });
    TUniScript s(c.get());
    QStringList seen;
    // The action is left untouched, so the default applies after this handler has run.
    s.OnError = [&](TUniScript &, const Exception &e, const QString &sql, TErrorAction &) { seen << sql << e.Message; };
    s.SetSQL(kThree);
    s.Execute();
    SetApplicationExceptionHandler(nullptr);
    EXPECT_EQ(seen, (QStringList{"insert into [Nowhere] values (2)", "no such table: Nowhere"}));
    EXPECT_EQ(handled, QStringList{"no such table: Nowhere"});
    EXPECT_EQ(rows(*c, QStringLiteral("select [a] from [T] order by [a]")), (QStringList{"1", "3"}));
}

TEST(DacScript, AHandlerThatRaisesEndsTheScriptWithItsError)
{
    auto c = scriptDb();
    TUniScript s(c.get());
    s.OnError = [](TUniScript &, const Exception &e, const QString &, TErrorAction &action) {
        action = eaAbort;
        throw Exception(e.Message);
    };
    s.SetSQL(kThree);
    try {
        s.Execute();
        // FAIL records the failure and returns, so a run without an exception cannot pass.
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("no such table: Nowhere"));
    }
    // The first insert is kept, not rolled back, and the third never ran.
    EXPECT_EQ(rows(*c, QStringLiteral("select [a] from [T]")), QStringList{"1"});
    EXPECT_FALSE(c->InTransaction());
    // The connection is usable afterwards.
    EXPECT_EQ(exec(*c, QStringLiteral("insert into [T] values (4)")), 1);
}

TEST(DacScript, AbortAndFailActions)
{
    auto c = scriptDb();
    TUniScript s(c.get());
    s.SetSQL(kThree);
    // With eaAbort and no raise, Execute returns normally although the script stopped.
    s.OnError = [](TUniScript &, const Exception &, const QString &, TErrorAction &action) { action = eaAbort; };
    s.Execute();
    EXPECT_EQ(rows(*c, QStringLiteral("select [a] from [T]")), QStringList{"1"});
    // The same text runs again; [T] has no key, so the second 1 is accepted and the failure is
    // again the middle statement.
    s.OnError = [](TUniScript &, const Exception &, const QString &, TErrorAction &action) { action = eaFail; };
    EXPECT_THROW(s.Execute(), Exception);
}

TEST(DacScript, TheDataSetReceivesTheRowsOfTheLastSelect)
{
    auto c = scriptDb();
    TUniQuery data(c.get());
    data.SetUniDirectional(true);
    TUniScript s(c.get());
    s.SetDataSet(&data);
    int affected = 0;
    // Each insert counts 1 and the select must add nothing, hence 2.
    s.AfterStatement = [&](TUniScript &, const QString &, int n, bool) { affected += n; };
    s.SetSQL(QStringLiteral("insert into [T] values (1); insert into [T] values (2); select [a] from [T] order by [a] desc"));
    s.Execute();
    EXPECT_EQ(affected, 2);
    ASSERT_TRUE(data.Active());
    EXPECT_EQ(data.Fields(0)->AsString(), QStringLiteral("2"));
}

TEST(DacScript, MacrosAreReplacedBeforeTheStatementsRun)
{
    auto c = scriptDb();
    TUniScript s(c.get());
    // &tbl and &TBL are one macro, as case is ignored; the ampersand followed by a blank is none.
    s.SetSQL(QStringLiteral("insert into &tbl values (5); select 'a' & 'b' from &TBL"));
    ASSERT_EQ(s.Macros().size(), 1u);
    s.MacroByName(QStringLiteral("TBL")).Value = QStringLiteral("[T]");
    s.Execute();
    EXPECT_EQ(scalar(*c, QStringLiteral("select [a] from [T]")), QStringLiteral("5"));
}

TEST(DacScript, AMacroWithoutAValueIsAccessConcatenation)
{
    auto c = scriptDb();
    exec(*c, QStringLiteral("create table [N] ([a] Text(5), [b] Text(5))"));
    exec(*c, QStringLiteral("insert into [N] values ('x', 'y')"));
    TUniQuery data(c.get());
    TUniScript s(c.get());
    s.SetDataSet(&data);
    // &b looks like a macro but has no value, so it stays as written and joins 'x' and 'y'.
    s.SetSQL(QStringLiteral("select [a]&b from [N]"));
    s.Execute();
    ASSERT_TRUE(data.Active());
    EXPECT_EQ(data.Fields(0)->AsString(), QStringLiteral("xy"));
}

TEST(DacScript, TheExpandedTextHoldsTheMacroValuesAndKeepsQuotedAmpersands)
{
    TUniScript s;
    // Of five ampersands two start macros: the others stand in quotes, before a blank and in a
    // comment.
    s.SetSQL(QStringLiteral("select '%&x%' & [a] from &tbl where [b] = &val -- &note"));
    ASSERT_EQ(s.Macros().size(), 2u);
    s.MacroByName(QStringLiteral("tbl")).Value = QStringLiteral("[T]");
    EXPECT_EQ(s.ExpandedSQL(), QStringLiteral("select '%&x%' & [a] from [T] where [b] = &val -- &note"));
    EXPECT_EQ(s.Statements(), QStringList{s.ExpandedSQL()});
}
