// Currency keeps every digit of Access's range (a 64-bit integer of
// ten-thousandths), through parameters and through literals, and refuses
// what lies beyond it; columns made before keep what a double holds. The
// program's SQL compares, sorts and sums such amounts as numbers, whether a
// row holds its amount as a number or as exact text.
#include "DacTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dactest;

namespace {

// Amounts at the limits, the smallest steps and 16 to 19 significant digits.
const QStringList &Amounts()
{
    // The first entry is the largest amount, 2^63 - 1 = 9223372036854775807 ten-thousandths, and
    // the third the smallest, -2^63. An amount's position becomes its row id, and the first test
    // reads id 0 back on its own, so the largest has to stay in front. The entries carry no
    // trailing zeros, because the text read back is compared with the text written: 12.50 would
    // come back as 12.5 and fail.
    static const QStringList a = {QStringLiteral("922337203685477.5807"), QStringLiteral("-922337203685477.5807"),
                                  QStringLiteral("-922337203685477.5808"), QStringLiteral("0.0001"),
                                  QStringLiteral("-0.0001"), QStringLiteral("-9223372036854.7758"),
                                  QStringLiteral("123456789012345.6789"), QStringLiteral("1234567890123.4567"),
                                  QStringLiteral("12.5"), QStringLiteral("100")};
    return a;
}

// Builds the expected rows in the form rows() gives them, fields joined by a bar. The position is
// used as the id, so {"12.5", "100"} becomes "0|12.5" and "1|100", which matches a table filled by
// a loop counting from 0.
QStringList numbered(const QStringList &values)
{
    QStringList r;
    for (int i = 0; i < values.size(); ++i)
        r << QString::number(i) + QLatin1Char('|') + values.at(i);
    return r;
}

enum class TRoad { Parameter, Literal };

class DacCurrencyRoads : public ::testing::TestWithParam<TRoad>
{
protected:
    // Inserts one row by the road under test. The literal road puts the amount unquoted into the
    // statement, so the SQL text itself carries the number. The parameter road binds the same
    // digits as text, so a failure on one road alone points to that road's conversion.
    void write(TUniConnection &c, int id, const QString &amount)
    {
        if (GetParam() == TRoad::Literal) {
            // The id goes in first and consists of digits only, so the second arg call finds just
            // the %2 of the template to replace. The amounts hold no percent sign either.
            exec(c, QStringLiteral("insert into [T] values (%1, %2)").arg(id).arg(amount));
            return;
        }
        TUniQuery q(&c);
        q.SetSQL(QStringLiteral("insert into [T] values (:id, :c)"));
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
        // Bound as text because a double carries only 15 to 17 significant digits. Near
        // 922337203685477 neighbouring doubles lie 0.125 apart, so SetAsFloat would lose the .5807
        // before the layer ever saw it.
        q.ParamByName(QStringLiteral("c"))->SetAsString(amount);
        q.Execute();
    }
};

TEST_P(DacCurrencyRoads, EveryDigitIsKeptAndReadBack)
{
    QString file;
    auto c = newDatabase(&file);
    exec(*c, QStringLiteral("create table [T] ([id] Long, [c] Currency)"));
    for (int i = 0; i < Amounts().size(); ++i)
        write(*c, i, Amounts().at(i));
    // The ordering is needed for the comparison: SQL promises no row order without it, and the
    // expected list runs from id 0 upwards.
    EXPECT_EQ(rows(*c, QStringLiteral("select [id], [c] from [T] order by [id]")), numbered(Amounts()));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("select [c] from [T] where [id] = 0"));
    q.Open();
    // The column must still announce itself as currency although this row needs 19 digits. The
    // text and the value are checked separately below, since a value that passed through a double
    // could not give back .5807 even if AsString did.
    EXPECT_EQ(q.Fields(0)->DataType(), ftCurrency);
    EXPECT_EQ(q.Fields(0)->AsString(), Amounts().at(0));
    EXPECT_EQ(q.Fields(0)->Value().toString(), Amounts().at(0));
    q.Close();
    // The stock library checks the file as it is.
    c->Disconnect();
    sqlite3 *raw = nullptr;
    // The file is opened a second time, past the layer. ASSERT stops the test here on failure,
    // because the calls that follow would otherwise work on a handle that never opened.
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "pragma integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok");
    // The text compared above belongs to the statement and is valid only until the statement is
    // finalized. Finalizing comes before closing because sqlite3_close answers SQLITE_BUSY while a
    // statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

TEST_P(DacCurrencyRoads, AmountsBeyondTheRangeAreRefusedNotWrapped)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [c] Currency)"));
    // The first two lie one ten-thousandth outside the limits, where 64-bit arithmetic would wrap
    // to the opposite end. The third is exactly 2^64 ten-thousandths, 18446744073709551616, which
    // would wrap to 0 and look like a plausible amount. The last has too many digits for any
    // 64-bit integer once scaled.
    for (const QString &amount : {QStringLiteral("922337203685477.5808"), QStringLiteral("-922337203685477.5809"),
                                  QStringLiteral("1844674407370955.1616"), QStringLiteral("99999999999999999999.5")}) {
        // The message must quote the amount digit for digit as it was given, on both roads. An
        // amount that had gone through a double first would be quoted with other digits.
        const QString error = testsupport::MessageOf([&] { write(*c, 1, amount); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Numeric field overflow: '") + amount)) << error.toStdString();
    }
    // Counted once after all four attempts: a refusal that raised its error but left a row behind
    // would show here.
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T]")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Roads, DacCurrencyRoads, ::testing::Values(TRoad::Parameter, TRoad::Literal),
                         [](const auto &info) {
                             // The suffix becomes part of the test's name, for which GoogleTest
                             // demands unique text of letters, digits and underscores.
                             return std::string(info.param == TRoad::Literal ? "Literal" : "Parameter");
                         });

TEST(DacCurrency, FifthDecimalRoundsAndDoublesKeepTheirValue)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [c] Currency)"));
    // Here the fifth decimal is exactly 5: 1.23455 goes up to 1.2346. The next row does the same
    // below zero with a quoted text: -123456789012345.67895 rounds to -123456789012345.6790, and
    // its last zero is dropped on reading.
    exec(*c, QStringLiteral("insert into [T] values (1, 1.23455)"));
    exec(*c, QStringLiteral("insert into [T] values (2, '-123456789012345.67895')"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (3, :c)"));
    // This amount ends in one half, which a double holds exactly even at this size, so nothing may
    // be lost. The one bound further down, 922337203685.4775, is harder: doubles there are about
    // 0.00012 apart, yet its fourth decimal must come back as written.
    q.ParamByName(QStringLiteral("c"))->SetAsFloat(922337203685477.5);
    q.Execute();
    q.SetSQL(QStringLiteral("insert into [T] values (4, :c)"));
    q.ParamByName(QStringLiteral("c"))->SetAsFloat(922337203685.4775);
    q.Execute();
    EXPECT_EQ(rows(*c, QStringLiteral("select [c] from [T] order by [id]")),
              (QStringList{QStringLiteral("1.2346"), QStringLiteral("-123456789012345.679"),
                           QStringLiteral("922337203685477.5"), QStringLiteral("922337203685.4775")}));
}

// A double bound to a money column is stored as its amount: rounded to four
// decimals half away from zero, a whole amount as an integer, one beyond the
// range refused in Access's words.
TEST(DacCurrency, DoubleParametersStoreTheirRoundedAmount)
{
    // Type and Read are either both set or both null. The loop looks at Type alone to tell a
    // refused value from a stored one, so a case with only one of them set would break the checks.
    struct TCase
    {
        double Given;
        const char *Type;  // as the engine keeps it; null: refused
        const char *Read;
    };
    // Storage is decided after rounding: 2.00004 becomes 2.0000, which is whole, and so is
    // expected as an integer. -0.00005 is half a step and goes away from zero to -0.0001 instead
    // of vanishing. -922337203685478.0 lies less than half a unit below the smallest amount,
    // -922337203685477.5808, and must already be refused.
    const TCase cases[] = {
        {12.0, "integer", "12"},
        {-3.0, "integer", "-3"},
        {0.0, "integer", "0"},
        {1.23455, "real", "1.2346"},
        {-1.23455, "real", "-1.2346"},
        {2.00004, "integer", "2"},
        {0.1, "real", "0.1"},
        {-0.00005, "real", "-0.0001"},
        {922337203685477.5, "real", "922337203685477.5"},
        {-922337203685477.5, "real", "-922337203685477.5"},
        {1e16, nullptr, nullptr},
        {-922337203685478.0, nullptr, nullptr},
    };
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [c] Currency)"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (:id, :c)"));
    int id = 0;
    for (const TCase &k : cases) {
        // Counted up before anything can leave the loop body, so a refused case uses up its id
        // too. Rows of earlier cases stay in the table, and each check therefore selects by its
        // own id.
        ++id;
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
        q.ParamByName(QStringLiteral("c"))->SetAsFloat(k.Given);
        // Catching the exception lets the loop go on with the same query object, so the statement
        // must still be usable after a refusal: the last two cases are both refused, one right
        // after the other.
        const QString error = testsupport::MessageOf([&] { q.Execute(); });
        if (!k.Type) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Numeric field overflow"))) << k.Given << error.toStdString();
            EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T] where [id] = %1").arg(id)), QStringLiteral("0"));
            continue;
        }
        // Comparing with kNoException instead of testing a flag puts the actual message into the
        // failure output.
        EXPECT_EQ(error, testsupport::kNoException) << k.Given;
        // The stored type is asked for separately because the text read back cannot reveal it:
        // "12" would look the same from an integer or a real. Comparing the whole list also proves
        // that exactly one row carries this id.
        EXPECT_EQ(rows(*c, QStringLiteral("select typeof([c]) from [T] where [id] = %1").arg(id)),
                  QStringList{QLatin1String(k.Type)}) << k.Given;
        EXPECT_EQ(rows(*c, QStringLiteral("select [c] from [T] where [id] = %1").arg(id)),
                  QStringList{QLatin1String(k.Read)}) << k.Given;
    }
}

// A column made before keeps doubles: what they hold is read as before,
// an amount they cannot hold is refused rather than changed.
TEST(DacCurrency, ColumnsMadeBeforeStillReadAndRefuseLostDigits)
{
    QString file;
    // Lets the layer create the file and then lets go of it. The table is added through sqlite3
    // directly, so its declaration is exactly the text given below and not what the layer's own
    // create table would write.
    newDatabase(&file)->Disconnect();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    // The CHECK admits null, real and integer but no text, so this column has no way to keep an
    // amount as exact digits. The declared type gives it numeric affinity, by which SQLite keeps
    // 100 as an integer and 12.5 as a real. The largest value ends in .75 and is held exactly by a
    // double.
    ASSERT_EQ(sqlite3_exec(raw,
                           "create table \"Old\" (\"id\" INT, \"c\" CURRENCY CONSTRAINT \"tw_type:c\" CHECK "
                           "(\"c\" IS NULL OR typeof(\"c\") = 'real' OR typeof(\"c\") = 'integer'));"
                           "insert into \"Old\" values (1, 12.5), (2, 100), (3, -0.0001), (4, 92233720368547.75)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the layer connects, so that the table is complete in the file and no second
    // handle stays open on it.
    sqlite3_close(raw);
    auto c = connect(file);
    EXPECT_EQ(rows(*c, QStringLiteral("select [id], [c] from [Old] order by [c]")),
              (QStringList{QStringLiteral("3|-0.0001"), QStringLiteral("1|12.5"), QStringLiteral("2|100"),
                           QStringLiteral("4|92233720368547.75")}));
    exec(*c, QStringLiteral("insert into [Old] values (5, 0.0002)"));
    // Doubles of this size are about 0.002 apart, so .7758 cannot be held. The amount is well
    // inside the currency range; it is refused because of this column's storage, not because of
    // its size.
    EXPECT_TRUE(errorOf(*c, QStringLiteral("insert into [Old] values (6, -9223372036854.7758)"))
                    .startsWith(QStringLiteral("Numeric field overflow: '-9223372036854.7758'")));
}

// One column holding its amounts in every stored form: exact texts (the
// limits, 16 and more digits), doubles, integers and a null.
//   id:  1  922337203685477.5807    2 -922337203685477.5808   3 -922337203685477.5807
//        4  0.0001                  5 -0.0001                 6  0.0002
//        7  100                     8  922337203685477.5      9  922337203685477.5806
//       10  12.5                   11  Null                  12  123456789012345.6789
//       13  0
TUniConnection &mixedAmounts()
{
    // Built on the first call and shared by the tests that follow, so statements run on it must
    // only read. Ids come from the position in the list: inserting a value in the middle shifts
    // the ids that the query cases name.
    static const std::unique_ptr<TUniConnection> c = oneColumnTable(
        "c", "Currency",
        {"922337203685477.5807", "-922337203685477.5808", "-922337203685477.5807", "0.0001", "-0.0001", "0.0002", "100",
         "922337203685477.5", "922337203685477.5806", "12.5", "Null", "123456789012345.6789", "0"});
    return *c;
}

TEST(DacCurrencyInQueries, OneColumnHoldsTextsDoublesAndIntegers)
{
    // Guards the premise of the query cases below: ids 1, 2, 3, 9 and 12 are texts, 4, 5, 6, 8 and
    // 10 reals, 7 and 13 integers. Id 8 has 16 digits and is still a real, since its .5 is exact
    // in a double.
    EXPECT_EQ(rows(mixedAmounts(), QStringLiteral("select typeof([c]), count(*) from [T] group by typeof([c]) order by 1")),
              (QStringList{QStringLiteral("integer|2"), QStringLiteral("null|1"), QStringLiteral("real|5"),
                           QStringLiteral("text|5")}));
}

// Each case runs against the mixed column, where SQLite's own ordering would go wrong: it puts
// every number before every text, so the text -922337203685477.5808 would sort after 100. Texts
// among themselves would be compared character by character.
class DacCurrencyInQueries : public ::testing::TestWithParam<TQueryCase>
{
};

// Compares complete row lists, order included, so cases returning several rows mostly sort by id
// or amount. In SumOfEveryForm ids 1 and 3 cancel out, 4, 5 and 6 leave 0.0002, then 100, 12.5 and
// 123456789012345.6789 are added, giving 123456789012458.1791.
TEST_P(DacCurrencyInQueries, ComparesSortsAndSumsAsNumbers)
{
    EXPECT_EQ(rows(mixedAmounts(), QString::fromUtf8(GetParam().Sql)), GetParam().Rows);
}

// Null sorts first, and a comparison used as a value gives -1 for true. An average is rounded to
// four decimals: the fractions .5807, .5 and .5806 add up to 1.6613, a third of which is .55377,
// read as .5538. GreaterThanTheLargestDouble must leave out id 8, which equals the bound, while
// finding 9 and 1 just above it.
INSTANTIATE_TEST_SUITE_P(
    Statements, DacCurrencyInQueries,
    ::testing::Values(
        TQueryCase{"OrderBy", "select [id] from [T] order by [c]",
                   Texts({"11", "2", "3", "5", "13", "4", "6", "10", "7", "12", "8", "9", "1"})},
        TQueryCase{"OrderByDescending", "select [id] from [T] order by [c] desc",
                   Texts({"1", "9", "8", "12", "7", "10", "6", "4", "13", "5", "3", "2", "11"})},
        TQueryCase{"OrderByQualifiedThroughAnAlias",
                   "select x.[id] from [T] as x where x.[c] > 922337203685477.5 order by x.[c]", Texts({"9", "1"})},
        TQueryCase{"GreaterThanAWholeNumber", "select [id] from [T] where [c] > 100 order by [id]",
                   Texts({"1", "8", "9", "12"})},
        TQueryCase{"GreaterThanTheLargestDouble", "select [id] from [T] where [c] > 922337203685477.5 order by [id]",
                   Texts({"1", "9"})},
        TQueryCase{"EqualsTheLargest", "select [id] from [T] where [c] = 922337203685477.5807", Texts({"1"})},
        TQueryCase{"EqualsTheSmallest", "select [id] from [T] where [c] = -922337203685477.5808", Texts({"2"})},
        TQueryCase{"NotEqual", "select [id] from [T] where [c] <> 922337203685477.5807 order by [id]",
                   Texts({"2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "13"})},
        TQueryCase{"BelowTheSmallestButOne", "select [id] from [T] where [c] < -922337203685477.5807", Texts({"2"})},
        TQueryCase{"LiteralOnTheLeft", "select [id] from [T] where 922337203685477.5806 <= [c] order by [id]",
                   Texts({"1", "9"})},
        TQueryCase{"HalfATenThousandth", "select [id] from [T] where [c] > 0.00005 and [c] < 0.00015", Texts({"4"})},
        TQueryCase{"TextLiteralIsAnAmount", "select [id] from [T] where [c] = '123456789012345.6789'", Texts({"12"})},
        TQueryCase{"ComparisonAsAValue", "select [c] >= 922337203685477.5806 from [T] where [id] in (1, 8) order by [id]",
                   Texts({"-1", "0"})},
        TQueryCase{"Between", "select [id] from [T] where [c] between -0.0001 and 0.0001 order by [id]",
                   Texts({"4", "5", "13"})},
        TQueryCase{"BetweenNearTheLimit",
                   "select [id] from [T] where [c] between 922337203685477.5 and 922337203685477.5806 order by [id]",
                   Texts({"8", "9"})},
        TQueryCase{"NotBetween",
                   "select [id] from [T] where [c] not between -922337203685477.5807 and 922337203685477.5806 "
                   "order by [id]",
                   Texts({"1", "2"})},
        TQueryCase{"In", "select [id] from [T] where [c] in (0.0002, 922337203685477.5807, -922337203685477.5808) order by [id]",
                   Texts({"1", "2", "6"})},
        TQueryCase{"NotIn",
                   "select [id] from [T] where [c] not in (0, 100, 12.5, 0.0001, -0.0001, 0.0002, 922337203685477.5) "
                   "order by [id]",
                   Texts({"1", "2", "3", "9", "12"})},
        TQueryCase{"InASubquery", "select [id] from [T] where [c] in (select [c] from [T] where [id] in (1, 8))",
                   Texts({"1", "8"})},
        TQueryCase{"CompoundSortsByItsColumns",
                   "select [c] from [T] where [id] in (4, 5) union select [c] from [T] where [id] = 7 order by 1",
                   Texts({"-0.0001", "0.0001", "100"})},
        TQueryCase{"JoinOnAmounts",
                   "select a.[id], b.[id] from [T] a inner join [T] b on a.[c] = b.[c] where a.[id] < 4 order by a.[id]",
                   Texts({"1|1", "2|2", "3|3"})},
        TQueryCase{"SumToTheLimit", "select sum([c]) from [T] where [id] in (4, 9)", Texts({"922337203685477.5807"})},
        TQueryCase{"SumOfTheLimitsIsZero", "select sum([c]) from [T] where [id] in (1, 3)", Texts({"0"})},
        TQueryCase{"SumOfSteps", "select sum([c]) from [T] where [id] in (4, 5, 6)", Texts({"0.0002"})},
        TQueryCase{"SumOfEveryForm", "select sum([c]) from [T] where [id] not in (2, 8, 9)", Texts({"123456789012458.1791"})},
        TQueryCase{"SumOfNoRow", "select sum([c]) from [T] where [id] = 99", Texts({"<null>"})},
        TQueryCase{"SumOfDistinct", "select sum(distinct [c]) from [T] where [id] in (4, 5, 9)",
                   Texts({"922337203685477.5806"})},
        TQueryCase{"Average", "select avg([c]) from [T] where [id] in (1, 8, 9)", Texts({"922337203685477.5538"})},
        TQueryCase{"AverageOfSteps", "select avg([c]) from [T] where [id] in (4, 6, 13)", Texts({"0.0001"})},
        TQueryCase{"Minimum", "select min([c]) from [T]", Texts({"-922337203685477.5808"})},
        TQueryCase{"Maximum", "select max([c]) from [T]", Texts({"922337203685477.5807"})},
        TQueryCase{"AggregateAfterACase",
                   "select case when [id] = 1 then 'x' end, max([c]) from [T] where [id] in (1, 9) group by [id] "
                   "order by [id]",
                   Texts({"x|922337203685477.5807", "<null>|922337203685477.5806"})},
        TQueryCase{"AggregateInsideACase", "select case when count(*) > 0 then max([c]) end from [T]",
                   Texts({"922337203685477.5807"})},
        TQueryCase{"AggregateInAnExpression", "select sum([c]) & ' in all' from [T] where [id] in (4, 9)",
                   Texts({"922337203685477.5807 in all"})},
        TQueryCase{"GroupBy", "select [c], count(*) from [T] where [id] in (1, 4, 9) group by [c] order by [c]",
                   Texts({"0.0001|1", "922337203685477.5806|1", "922337203685477.5807|1"})},
        TQueryCase{"OrderByTheAliasOfASum",
                   "select [id], sum([c]) as s from [T] where [id] in (1, 2, 4, 7) group by [id] order by s",
                   Texts({"2|-922337203685477.5808", "4|0.0001", "7|100", "1|922337203685477.5807"})},
        TQueryCase{"HavingASum",
                   "select [id] from [T] group by [id] having sum([c]) > 922337203685477.5 order by [id]",
                   Texts({"1", "9"})}),
    [](const auto &info) { return std::string(info.param.Name); });

// The key of any value a statement compares with an amount: amounts in
// every stored form and number literals exactly, numbers between two
// amounts halfway between them, numbers beyond the range as doubles, and
// what is no number as it is.
TEST(DacCurrencyInQueries, KeysOrderEveryValueAgainstTheAmounts)
{
    struct TKeyCase
    {
        // An SQL expression, pasted as it stands: the inner quotes decide whether the function
        // receives a text or a number.
        const char *Value;
        const char *Key;
    };
    // A key is the amount times 10000: 0.1 gives 1000 and '1.5e3' gives 15000000. '1.00015' falls
    // between the amounts 10001 and 10002 and gets 10001.5, so it equals neither. One step beyond
    // the largest amount no longer fits an integer and becomes a real. 'abc' stays a text, which
    // SQLite orders after every number.
    const TKeyCase cases[] = {
        {"'922337203685477.5807'", "integer|9223372036854775807"},
        {"'-922337203685477.5808'", "integer|-9223372036854775808"},
        {"'922337203685477.5808'", "real|9.22337203685478E18"},
        {"0.0001", "integer|1"},
        {"0.1", "integer|1000"},
        {"-12", "integer|-120000"},
        {"' +12.50 '", "integer|125000"},
        {"'1.5e3'", "integer|15000000"},
        {"'0.00005'", "real|0.5"},
        {"'-0.00005'", "real|-0.5"},
        {"'1.00015'", "real|10001.5"},
        {"1e300", "real|1E304"},
        {"'abc'", "text|abc"},
        {"Null", "null|<null>"},
    };
    for (const TKeyCase &k : cases) {
        // A single arg call replaces both occurrences of %1. The type is selected beside the key
        // because the exact integer and a nearby real could otherwise be confused.
        const QString sql = QStringLiteral("select typeof(tw_curkey(%1)), tw_curkey(%1)").arg(QLatin1String(k.Value));
        EXPECT_EQ(scalar(mixedAmounts(), sql), QLatin1String(k.Key)) << k.Value;
    }
}

// A sum beyond the range is Access's overflow, not a rounded double.
TEST(DacCurrencyInQueries, SumsBeyondTheRangeOverflow)
{
    // The first two sums leave the range by a single ten-thousandth, at the upper and at the lower
    // end; the third is about twice the largest amount. Each row alone is valid, so only the
    // adding can fail.
    for (const char *ids : {"1, 4", "2, 5", "1, 9"}) {
        const QString error =
            errorOf(mixedAmounts(), QStringLiteral("select sum([c]) from [T] where [id] in (%1)").arg(QLatin1String(ids)));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Overflow: the sum of [c]"))) << ids << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("922337203685477.5807"))) << error.toStdString();
    }
}

// A parameter is an amount too, given as text or as a number; the sum
// keeps the name the column had and reads back with every digit.
TEST(DacCurrencyInQueries, ParametersAndSumsReadBackExactly)
{
    TUniQuery q(&mixedAmounts());
    q.SetSQL(QStringLiteral("select [id] from [T] where [c] >= :low order by [c]"));
    q.ParamByName(QStringLiteral("low"))->SetAsString(QStringLiteral("922337203685477.5806"));
    q.Open();
    // Ids 9 and 1 both qualify, and ordering by amount puts the lower one first. If the bound lost
    // its last digits on the way, id 8 could slip in ahead of it.
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("9"));
    q.Close();
    // The same statement is opened again with a double in place of the text. Id 8 equals this
    // bound exactly and must now be included, as the smallest of three matches.
    q.ParamByName(QStringLiteral("low"))->SetAsFloat(922337203685477.5);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("8"));
    q.Close();

    // Both cursor modes must deliver the same digits. The sum and the maximum of ids 4 and 9
    // differ by one ten-thousandth, .5807 against .5806, so a rounded result or a mix-up of the
    // two columns shows.
    for (const bool uniDirectional : {false, true}) {
        TUniQuery s(&mixedAmounts());
        s.SetUniDirectional(uniDirectional);
        s.SetSQL(QStringLiteral("select sum([c]), max([c]) as m from [T] where [id] in (4, 9)"));
        s.Open();
        EXPECT_EQ(s.Fields(0)->FieldName(), QStringLiteral("sum(\"c\")"));
        EXPECT_EQ(s.Fields(0)->AsString(), QStringLiteral("922337203685477.5807"));
        EXPECT_EQ(s.Fields(0)->Value().toString(), QStringLiteral("922337203685477.5807"));
        EXPECT_EQ(s.FieldText(0, s.Fields(0)->DataType()), QStringLiteral("922337203685477.5807"));
        EXPECT_EQ(s.Fields(1)->FieldName(), QStringLiteral("m"));
        EXPECT_EQ(s.Fields(1)->AsString(), QStringLiteral("922337203685477.5806"));
    }
}

// A view is kept in the file, where the stock sqlite3 tool must still read
// it: it holds the plain comparison, not the program's functions.
TEST(DacCurrencyInQueries, ViewsKeepPlainSql)
{
    QString file;
    auto c = newDatabase(&file);
    exec(*c, QStringLiteral("create table [T] ([id] Long, [c] Currency)"));
    exec(*c, QStringLiteral("create view [Big] as select [id] from [T] where [c] > 5 order by [c]"));
    // Asks for the view's own text only. A program function inside it would exist just on
    // connections that registered it, and any other reader would fail on the view with an unknown
    // function.
    EXPECT_FALSE(scalar(*c, QStringLiteral("select sql from sqlite_master where name = 'Big'")).contains(QStringLiteral("tw_")));
}

}  // namespace
