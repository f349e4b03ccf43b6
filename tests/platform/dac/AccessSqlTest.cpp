// The Access SQL the program writes and users type, run on a real file: each
// row gives a statement and the rows it must return, or the error it must
// raise. SQLite's silent differences must never give a wrong result.
#include "DacTestSupport.h"

#include <gtest/gtest.h>

using namespace dactest;

namespace {

// T: four rows with ID 1..4 (counter key), Name, N (Long), D (Double),
// [When] (DateTime), Flag (Yes/No); [Order Details] and [top] for names.
TUniConnection &fixture()
{
    // Built on first use and then shared by the tests that call fixture(), so those may only read
    // or fail. A test that changes data makes its own database with newDatabase.
    static std::unique_ptr<TUniConnection> c;
    if (!c) {
        c = newDatabase();
        // The inserts below leave out [ID], so the counter numbers them in the order they run; the
        // expected IDs further down depend on that order.
        exec(*c, QStringLiteral("create table [T] ([ID] Counter, [Name] Text(50), [N] Long, [D] Double, [When] DateTime, "
                                "[Flag] YesNo, constraint pk_T primary key ([ID]))"));
        exec(*c, QStringLiteral("insert into [T] ([Name], [N], [D], [When], [Flag]) values ('Alpha', 10, 1.5, #2020-01-02#, True)"));
        // The time of day matters: this row can be matched only by a literal that carries the same
        // time, and it is the one row later than #2020-01-02#.
        exec(*c, QStringLiteral("insert into [T] ([Name], [N], [D], [When], [Flag]) values ('beta', 20, 2.5, #2020-01-03 10:11:12#, False)"));
        // The Nulls in [N] and [When] feed the Nz row and make sure that comparisons with Null
        // drop the row.
        exec(*c, QStringLiteral("insert into [T] ([Name], [N], [D], [When], [Flag]) values ('Gamma', Null, 3.5, Null, True)"));
        // Read month first, this is 2 January 2020, the same moment as in the first row. So the
        // ISO literal must find IDs 1 and 4; read day first, it would find only 1.
        exec(*c, QStringLiteral("insert into [T] ([Name], [N], [D], [When], [Flag]) values ('delta', 40, Null, #1/2/2020#, False)"));
        // The names hold a blank, a # that could pass for the start of a date literal, and the
        // word top, which must stay a name inside brackets.
        exec(*c, QStringLiteral("create table [Order Details] ([Order #] Long, [top] Text(10))"));
        exec(*c, QStringLiteral("insert into [Order Details] values (5, 'x')"));
    }
    return *c;
}

}  // namespace

// Each entry of Rows is one result row with its columns joined by "|" and Null shown as "<null>".
// A Yes/No column reads as True or False, while a truth value computed in the select list reads as
// -1 or 0.
struct TRowsCase
{
    const char *Name;
    const char *Sql;
    QStringList Rows;
};

class DacAccessSqlRows : public ::testing::TestWithParam<TRowsCase>
{
};

// The lists are compared in order, so a wrong sort fails as surely as a wrong value. The SQL is
// decoded as UTF-8 because some rows hold accented letters and an emoji.
TEST_P(DacAccessSqlRows, ReturnsTheAccessResult)
{
    EXPECT_EQ(rows(fixture(), QString::fromUtf8(GetParam().Sql)), GetParam().Rows);
}

// Builds the expected rows from UTF-8 literals. An empty list stands for a statement that runs and
// returns no row, which is not the same as an error.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *s : items)
        l << QString::fromUtf8(s);
    return l;
}

// Some results worked out: in 1 + 2 & 3 the sum comes first, then 3 and 3 join to "33". -2 ^ 2 is
// -(2 ^ 2), so -4. Halves round to the even neighbour: CLng('2.5') is 2, CLng(3.5) is 4 and
// CInt(-1.5) is -2. In 2 > 1 = 1 the left part gives -1, and -1 = 1 is false, so 0. As true is -1
// it sorts before 0, so ordering by [N] > 15 puts IDs 2 and 4 ahead of 1.
INSTANTIATE_TEST_SUITE_P(
    Statements, DacAccessSqlRows,
    ::testing::Values(
        TRowsCase{"Brackets", "select [Name] from [T] where [ID] = 1", L({"Alpha"})},
        TRowsCase{"BracketNamesWithBlanksAndHash", "select [Order #], [top] from [Order Details]", L({"5|x"})},
        TRowsCase{"Top", "select top 2 [Name] from [T] order by [ID]", L({"Alpha", "beta"})},
        TRowsCase{"TopDistinct", "select distinct top 1 [Flag] from [T] order by [Flag]", L({"True"})},
        TRowsCase{"TopInsideCount", "select count(1) from (select top 3 * from [T]) a", L({"3"})},
        TRowsCase{"TopInsideInSubquery", "select [Name] from [T] where [ID] in (select top 1 [ID] from [T] order by [ID] desc)",
                  L({"delta"})},
        TRowsCase{"TopInCompoundMembers",
                  "select top 1 [Name] from [T] union all select top 1 [Name] from [T] order by 1", L({"Alpha", "Alpha"})},
        TRowsCase{"TopInALiteralStaysText", "select 'select top 5' from [T] where [ID] = 1", L({"select top 5"})},
        TRowsCase{"DateLiteralIso", "select [ID] from [T] where [When] = #2020-01-02#", L({"1", "4"})},
        TRowsCase{"DateLiteralUsOrder", "select [ID] from [T] where [When] = #1/3/2020 10:11:12#", L({"2"})},
        TRowsCase{"DateLiteralCompares", "select count(*) from [T] where [When] > #2020-01-02#", L({"1"})},
        TRowsCase{"DoubleQuotedIsAString", "select [ID] from [T] where [Name] = \"Name\"", L({})},
        TRowsCase{"DoubleQuotedValue", "select \"a\"\"b\"", L({"a\"b"})},
        TRowsCase{"TrueIsMinusOne", "select count(*) from [T] where [Flag] = True", L({"2"})},
        TRowsCase{"FalseIsZero", "select True, False", L({"-1|0"})},
        TRowsCase{"TextComparisonIgnoresCase", "select [ID] from [T] where [Name] = 'ALPHA'", L({"1"})},
        TRowsCase{"OrderIgnoresCase", "select [Name] from [T] order by [Name]", L({"Alpha", "beta", "delta", "Gamma"})},
        TRowsCase{"AmpersandConcatenates", "select 'a' & 'b'", L({"ab"})},
        TRowsCase{"AmpersandTakesNullAsEmpty", "select 'a' & Null & 'b'", L({"ab"})},
        TRowsCase{"AmpersandBindsLooserThanPlus", "select 1 + 2 & 3", L({"33"})},
        TRowsCase{"AmpersandOfNumbers", "select [N] & '/' & [ID] from [T] where [ID] = 1", L({"10/1"})},
        TRowsCase{"PlusConcatenatesTexts", "select 'a' + 'b'", L({"ab"})},
        TRowsCase{"PlusWithNullIsNull", "select 'a' + Null", L({"<null>"})},
        TRowsCase{"PlusAddsNumericText", "select '1' + 2", L({"3"})},
        TRowsCase{"PlusAddsDays", "select [When] + 1 from [T] where [ID] = 1", L({"2020-01-03 00:00:00"})},
        TRowsCase{"SlashDividesAsFloatingPoint", "select 7 / 2", L({"3.5"})},
        TRowsCase{"BackslashDividesIntegers", "select 7 \\ 2", L({"3"})},
        TRowsCase{"Mod", "select 7 mod 3", L({"1"})},
        TRowsCase{"Power", "select 2 ^ 3, -2 ^ 2", L({"8|-4"})},
        TRowsCase{"Precedence", "select 2 + 3 * 4 - 1", L({"13"})},
        TRowsCase{"ColumnArithmetic", "select [N] * 2 + [D] from [T] where [ID] = 2", L({"42.5"})},
        TRowsCase{"AliasAfterExpression", "select [N] + 1 Total from [T] where [ID] = 1", L({"11"})},
        TRowsCase{"Len", "select Len('aé😀')", L({"4"})},
        TRowsCase{"LeftRightMid", "select Left('abcdef', 2), Right('abcdef', 2), Mid('abcdef', 2, 3), Mid('abcdef', 4)",
                  L({"ab|ef|bcd|def"})},
        TRowsCase{"InStrIgnoresCase", "select InStr('abcB', 'B'), InStr(3, 'abcB', 'b'), InStr('abc', 'z')", L({"2|4|0"})},
        TRowsCase{"UCaseLCaseBeyondAscii", "select UCase('élan'), LCase('ÉLAN')", L({"ÉLAN|élan"})},
        TRowsCase{"Trim", "select '[' & Trim('  a  ') & ']'", L({"[a]"})},
        TRowsCase{"Nz", "select Nz([N], 0) from [T] where [ID] = 3", L({"0"})},
        TRowsCase{"IIf", "select IIf([N] > 15, 'big', 'small') from [T] where [ID] < 3 order by [ID]", L({"small", "big"})},
        TRowsCase{"Conversions", "select CStr(12), CLng('2.5'), CLng(3.5), CDbl('1.25'), CInt(-1.5)", L({"12|2|4|1.25|-2"})},
        TRowsCase{"CDate", "select CDate('2020-01-15 10:11:12')", L({"2020-01-15 10:11:12"})},
        TRowsCase{"FormatDate", "select Format([When], 'yyyy-mm-dd hh:nn') from [T] where [ID] = 2", L({"2020-01-03 10:11"})},
        TRowsCase{"FormatNumber", "select Format(1234.5, '0.00'), Format(0.5, 'Percent')", L({"1234.50|50.00%"})},
        TRowsCase{"DateParts", "select Year([When]), Month([When]), Day([When]), Hour([When]) from [T] where [ID] = 2",
                  L({"2020|1|3|10"})},
        TRowsCase{"RoundHalfToEven", "select Round(2.5), Round(3.5), Round(1.005, 2)", L({"2|4|1"})},
        TRowsCase{"LikeIgnoresCaseBeyondAscii", "select count(*) from [T] where [Name] like 'AL%'", L({"1"})},
        TRowsCase{"ComparisonIsMinusOneAsAValue", "select 1 < 2, 2 < 1, [N] > 15 from [T] where [ID] = 2", L({"-1|0|-1"})},
        TRowsCase{"ComparisonInParenthesesComparedWithTrue",
                  "select [ID] from [T] where ([N] > 15) = True order by [ID]", L({"2", "4"})},
        TRowsCase{"ComparisonChainReadsLeftToRight", "select 1 = 1 = True, 2 > 1 = 1", L({"-1|0"})},
        TRowsCase{"ComparisonSortsTrueFirst", "select [ID] from [T] where [N] is not null order by [N] > 15, [ID]",
                  L({"2", "4", "1"})},
        TRowsCase{"ComparisonAsAnInsertedValue", "select count(*) from [T] where (([Flag] = True) = ([ID] = 1 or [ID] = 3))",
                  L({"4"})},
        TRowsCase{"PredicatesAreMinusOneAsValues",
                  "select [ID] is null, [N] in (10, 20), [Name] like 'a%', not [Flag], [N] between 5 and 15 as inside "
                  "from [T] where [ID] = 1",
                  L({"0|-1|-1|0|-1"})},
        TRowsCase{"LogicalOperatorsAreMinusOneAsValues", "select 1 = 1 and 2 = 2, 1 = 2 or 2 = 2, not 1 = 2",
                  L({"-1|-1|-1"})},
        TRowsCase{"NotOfAComparisonInACondition", "select count(*) from [T] where not ([N] > 15)", L({"1"})},
        TRowsCase{"ConditionsInGroupsAndSubqueries",
                  "select [ID] from [T] where ([ID] = 1 or [ID] = 2) and [ID] in (select [ID] from [T] where [N] >= 20)",
                  L({"2"})},
        TRowsCase{"ComparisonInsideIIfAndJoinOn",
                  "select IIf(a.[ID] = 1, 'one', 'other') from [T] a inner join [T] b on a.[ID] = b.[ID] where a.[ID] < 3 "
                  "order by a.[ID]",
                  L({"one", "other"})},
        TRowsCase{"NotAndBetween", "select [ID] from [T] where not [ID] between 2 and 3 order by [ID]", L({"1", "4"})},
        TRowsCase{"GroupBy", "select [Flag], count(*) from [T] group by [Flag] order by [Flag]", L({"True|2", "False|2"})},
        TRowsCase{"NowIsADateTime", "select Len(Now())", L({"19"})},
        TRowsCase{"NoncharactersInAText", "select 'a\xEF\xB7\x90\xEF\xB7\x91" "b' & [Name] from [T] where [ID] = 1",
                  L({"a\xEF\xB7\x90\xEF\xB7\x91" "bAlpha"})}),
    [](const auto &info) { return std::string(info.param.Name); });

// Used by two suites. The "*" has its special meaning only in DacAccessSqlErrors;
// DacAccessSqlTypedPlace compares every message in full.
struct TErrorCase
{
    const char *Name;
    const char *Sql;
    const char *Message;  // exact, or "*" for any error
};

class DacAccessSqlErrors : public ::testing::TestWithParam<TErrorCase>
{
};

TEST_P(DacAccessSqlErrors, RaisesInsteadOfAWrongResult)
{
    const QString message = errorOf(fixture(), QString::fromUtf8(GetParam().Sql));
    // Wrapping the message in a QByteArray compares the characters; == on two plain char pointers
    // would compare addresses.
    if (QByteArray(GetParam().Message) == "*")
        EXPECT_FALSE(message.isEmpty());
    else
        EXPECT_EQ(message, QString::fromUtf8(GetParam().Message));
}

// Several of these would pass quietly in plain SQLite: 1 / 0 gives Null there, 'a' + 1 gives 1,
// and an unbound ? counts as Null and matches nothing. The row with the second statement also
// protects the shared fixture, because a drop that ran would take [T] away from the tests after
// it.
INSTANTIATE_TEST_SUITE_P(
    Statements, DacAccessSqlErrors,
    ::testing::Values(
        TErrorCase{"Truncate", "truncate table [T]",
                   "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."},
        TErrorCase{"SecondStatement", "select 1; drop table [T]", "Characters found after end of SQL statement."},
        TErrorCase{"TopAlone", "select top 10", "*"},
        TErrorCase{"TopTwice", "select top 10 top 5 * from [T]", "*"},
        TErrorCase{"TopPercent", "select top 10 percent * from [T]", "TOP ... PERCENT is not supported by this engine."},
        TErrorCase{"TextPlusNumber", "select 'a' + 1", "Data type mismatch in criteria expression."},
        TErrorCase{"DivisionByZero", "select 1 / 0", "Division by zero."},
        TErrorCase{"UnknownTable", "select * from [Nowhere]", "no such table: Nowhere"},
        TErrorCase{"UnknownBracketedColumn", "select [Nmae] from [T]", "no such column: Nmae"},
        TErrorCase{"UnknownColumnInWhere", "select [ID] from [T] where [Nmae] = 'x'", "no such column: Nmae"},
        TErrorCase{"UnknownColumnInInsert", "insert into [T] ([ID], [Nmae]) values (9, 'x')", "*"},
        TErrorCase{"QuestionMarkParameter", "select * from [T] where [ID] = ?", "*"}),
    [](const auto &info) { return std::string(info.param.Name); });

// A mistyped statement: SQLite reads the translation, but its message names
// the place in the statement as typed, and never a word the translation
// wrote.
class DacAccessSqlTypedPlace : public ::testing::TestWithParam<TErrorCase>
{
};

// The message must match in full, since the place it names is the point of the test.
TEST_P(DacAccessSqlTypedPlace, NamesTheTextAsTyped)
{
    const QString message = errorOf(fixture(), QString::fromUtf8(GetParam().Sql));
    EXPECT_EQ(message, QString::fromUtf8(GetParam().Message));
    // Stated apart from the exact match, so that editing an expected message can not let a word
    // with this prefix in unnoticed.
    EXPECT_FALSE(message.contains(QStringLiteral("tw_"))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Statements, DacAccessSqlTypedPlace,
    ::testing::Values(
        TErrorCase{"MisspeltSelectAndFrom", "SELEC * FRM [Order Details]", "near \"SELEC\": syntax error"},
        TErrorCase{"MisspeltWhereAfterAProduct", "select [N] * 2 from [T] WHER [ID] = 1", "near \"[ID]\": syntax error"},
        TErrorCase{"MisspeltWhereAfterAComparison", "select [N] > 2 from [T] WHER [ID] = 1",
                   "near \"[ID]\": syntax error"},
        TErrorCase{"MisspeltFromAfterAProduct", "select [N] * 2 FRM [T]", "near \"[T]\": syntax error"},
        TErrorCase{"MisspeltWhereOnTheThirdLine", "select [Name]\nfrom [T]\nwher [ID] = 1",
                   "near \"[ID]\": syntax error (line 3, column 6)"},
        TErrorCase{"DoubleQuotedTextsInARow", "select [Name] from [T] where [Name] = \"x\" \"y\"",
                   "near \"\"y\"\": syntax error"},
        TErrorCase{"DateLiteralsInARow", "select [Name] from [T] where [When] = #2020-01-02# #2020-01-03#",
                   "near \"#2020-01-03#\": syntax error"},
        TErrorCase{"EndsInsideTheSortOfATop", "select top 5 [Name] from [T] order by", "incomplete input"},
        TErrorCase{"EndsAfterAnd", "select [Name] from [T] where [ID] = 1 and", "incomplete input"},
        TErrorCase{"LeftWithOneArgument", "select Left('abc') from [T]",
                   "wrong number of arguments to function Left()"},
        TErrorCase{"ComparisonInACheckOfANewTable", "create table [X] ([a] Long, check ([a] = \"x\" \"y\"))",
                   "near \"\"y\"\": syntax error"}),
    [](const auto &info) { return std::string(info.param.Name); });

// SQLite takes 500 selects in one compound; a longer chain is refused at
// once, however long it is.
TEST(DacAccessSql, UnionChainsUpToSqlitesLimitRunAndLongerOnesAreRefused)
{
    // Joins the given number of selects. Each one returns the single row [ID] + i for ID 1, so
    // chain(500) yields the values 1 to 500, and the row count equals the number of terms.
    auto chain = [](int terms) {
        QStringList selects;
        for (int i = 0; i < terms; ++i)
            selects << QStringLiteral("select [ID] + %1 from [T] where [ID] = 1").arg(i);
        return selects.join(QStringLiteral(" union all "));
    };
    EXPECT_EQ(rows(fixture(), chain(500)).size(), 500);
    EXPECT_EQ(errorOf(fixture(), chain(501)), QStringLiteral("too many terms in compound SELECT"));
    // The limit must hold inside a subquery too, with the same message as at the top level.
    EXPECT_EQ(errorOf(fixture(), QStringLiteral("select * from [T] where [ID] in (") + chain(501) + QLatin1Char(')')),
              QStringLiteral("too many terms in compound SELECT"));
}

// In a set list the first = assigns and what follows is a value, so [Big] = [N] > 15 stores the
// outcome of the comparison. For ID 2 that is 20 > 15, stored as -1, and [N] is null gives 0. The
// where clause stays a condition, so the row with ID 1 keeps its zeros.
TEST(DacAccessSql, TruthsAssignedBySetAreMinusOne)
{
    // A database of its own, since the update would otherwise change rows that other tests read.
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [S] ([ID] Long, [N] Long, [Big] Long, [Empty] Long)"));
    exec(*c, QStringLiteral("insert into [S] values (1, 10, 0, 0)"));
    exec(*c, QStringLiteral("insert into [S] values (2, 20, 0, 0)"));
    exec(*c, QStringLiteral("update [S] set [Big] = [N] > 15, [Empty] = [N] is null where [ID] = 2"));
    EXPECT_EQ(rows(*c, QStringLiteral("select [ID], [Big], [Empty] from [S] order by [ID]")),
              L({"1|0|0", "2|-1|0"}));
}

// The counterpart of the "SecondStatement" error row: what follows the semicolon counts as a
// second statement only if it is more than blanks and line ends.
TEST(DacAccessSql, TrailingSemicolonAndBlanksAreOneStatement)
{
    EXPECT_EQ(rows(fixture(), QStringLiteral("select [Name] from [T] where [ID] = 1 ;  \r\n")), QStringList{QStringLiteral("Alpha")});
}

TEST(DacAccessSql, DeleteWithStarAndTruncateFallback)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [X] ([a] Long)"));
    exec(*c, QStringLiteral("insert into [X] values (1)"));
    exec(*c, QStringLiteral("insert into [X] values (2)"));
    // The refused truncate must leave the table alone, which the count of 2 confirms before the
    // deletes start.
    EXPECT_FALSE(errorOf(*c, QStringLiteral("truncate table [X]")).isEmpty());
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [X]")), QStringLiteral("2"));
    // exec returns the number of rows affected: the where clause takes one of the two rows, and
    // the delete without a condition must then report the one that is left.
    EXPECT_EQ(exec(*c, QStringLiteral("delete * from [X] where [a] = 1")), 1);
    EXPECT_EQ(exec(*c, QStringLiteral("delete from [X]")), 1);
}
