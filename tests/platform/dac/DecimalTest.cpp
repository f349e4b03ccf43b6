// Decimal columns keep every digit of their declared precision (up to 28),
// through parameters and through literals: a value is rounded half away
// from zero at the column's scale, refused beyond its precision, and read
// back with every digit. The program's SQL compares, sorts and sums such
// values as numbers, whether a row holds its value as a number or as exact
// text; columns made before keep what a double holds.
#include "DacTestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

using namespace dactest;

// Named, not anonymous: the unit shares its batch with the currency tests.
namespace dacdecimal {

struct TDecimalCase
{
    // Joined to the road to form the test's name, so it has to be unique in its table and made of
    // letters, digits and underscores.
    const char *Name;
    const char *Type;    // the column's type in the DDL
    const char *Given;   // as written in the statement or bound as text
    const char *Stored;  // SQLite's type of what the file keeps
    const char *Read;    // as the layer reads it back
};

// GoogleTest finds this through the namespace of its argument and prints the type and value with a
// failing case. Without it the structure would be shown as raw bytes.
void PrintTo(const TDecimalCase &c, std::ostream *os)
{
    *os << c.Type << " " << c.Given;
}

// Rounding at the scale comes first, then the form is chosen: whole values that fit 64 bits are
// integers, 12345678901.2345 with 15 digits is a real, 18 digits are a text. The digit count alone
// does not decide, as 0.0000000001 is a text too. 9223372036854775807 is the last integer, and one
// more becomes text. -0.00004 rounds to a plain 0 without its sign.
const TDecimalCase DecimalCases[] = {
    {"LargestOf18_4", "DECIMAL(18,4)", "99999999999999.9999", "text", "99999999999999.9999"},
    {"SmallestOf18_4", "DECIMAL(18,4)", "-99999999999999.9999", "text", "-99999999999999.9999"},
    {"EighteenDigits", "DECIMAL(18,4)", "12345678901234.5678", "text", "12345678901234.5678"},
    {"FifteenDigits", "DECIMAL(18,4)", "12345678901.2345", "real", "12345678901.2345"},
    {"SmallestStep", "DECIMAL(18,4)", "0.0001", "real", "0.0001"},
    {"NegativeStep", "DECIMAL(18,4)", "-0.0001", "real", "-0.0001"},
    {"Whole", "DECIMAL(18,4)", "100", "integer", "100"},
    {"TrailingZeros", "DECIMAL(18,4)", "12.5000", "real", "12.5"},
    {"RoundsUpAtTheScale", "DECIMAL(18,4)", "1.23455", "real", "1.2346"},
    {"RoundsAwayFromZero", "DECIMAL(18,4)", "-1.23455", "real", "-1.2346"},
    {"RoundsTheEighteenthDigit", "DECIMAL(18,4)", "12345678901234.56785", "text", "12345678901234.5679"},
    {"RoundsToZero", "DECIMAL(18,4)", "-0.00004", "integer", "0"},
    {"Exponent", "DECIMAL(18,4)", "1.5e3", "integer", "1500"},
    {"LargestOf28_10", "DECIMAL(28,10)", "999999999999999999.9999999999", "text", "999999999999999999.9999999999"},
    {"SmallestOf28_10", "DECIMAL(28,10)", "-999999999999999999.9999999999", "text", "-999999999999999999.9999999999"},
    {"TenDecimals", "DECIMAL(28,10)", "0.0000000001", "text", "0.0000000001"},
    {"ManyFractionDigits", "DECIMAL(28,10)", "3.14159265358979323846", "real", "3.1415926536"},
    {"ManyFractionDigitsKept", "DECIMAL(28,20)", "3.14159265358979323846", "text", "3.14159265358979323846"},
    {"LargestOf28_0", "DECIMAL(28,0)", "9999999999999999999999999999", "text", "9999999999999999999999999999"},
    {"SmallestOf28_0", "DECIMAL(28,0)", "-9999999999999999999999999999", "text", "-9999999999999999999999999999"},
    {"LargestInteger", "DECIMAL(28,0)", "9223372036854775807", "integer", "9223372036854775807"},
    {"BeyondTheIntegers", "DECIMAL(28,0)", "9223372036854775808", "text", "9223372036854775808"},
    {"AllDecimals", "NUMERIC(28,28)", "0.1234567890123456789012345678", "text", "0.1234567890123456789012345678"},
};

enum class TRoad { Parameter, Literal };

// "LiteralLargestOf18_4": the road, then the case.
template <class TCase>
std::string RoadAndCaseName(const ::testing::TestParamInfo<std::tuple<TRoad, TCase>> &info)
{
    // Shared by both suites below; it works for any case type that has a Name. The road has to be
    // part of the result, because every case appears once per road and the names within a suite
    // must differ.
    return std::string(std::get<0>(info.param) == TRoad::Literal ? "Literal" : "Parameter") +
           std::get<1>(info.param).Name;
}

using TRoadCase = std::tuple<TRoad, TDecimalCase>;

class DacDecimalRoads : public ::testing::TestWithParam<TRoadCase>
{
protected:
    // The road is passed in, since this suite's parameter is a pair of road and case. The table
    // always gets the single row with id 1, which is why the checks can read it without a where
    // clause.
    static void write(TUniConnection &c, TRoad road, const QString &value)
    {
        if (road == TRoad::Literal) {
            exec(c, QStringLiteral("insert into [T] values (1, %1)").arg(value));
            return;
        }
        TUniQuery q(&c);
        q.SetSQL(QStringLiteral("insert into [T] values (1, :d)"));
        // Binding text keeps all 28 digits out of any numeric type: neither a double nor a 64-bit
        // integer could carry them to the layer.
        q.ParamByName(QStringLiteral("d"))->SetAsString(value);
        q.Execute();
    }
};

TEST_P(DacDecimalRoads, EveryDigitIsKeptToTheScale)
{
    const auto &[road, k] = GetParam();
    QString file;
    auto c = newDatabase(&file);
    // The type text goes straight into the statement, so one test body serves every precision and
    // scale in the table, under the name DECIMAL as well as NUMERIC.
    exec(*c, QStringLiteral("create table [T] ([id] Long, [d] %1)").arg(QLatin1String(k.Type)));
    write(*c, road, QLatin1String(k.Given));
    // Looks at the stored form before the value. A real and a text can read back alike, so the
    // second check alone would not notice a change in how the file keeps its values.
    EXPECT_EQ(scalar(*c, QStringLiteral("select typeof([d]) from [T]")), QLatin1String(k.Stored));
    EXPECT_EQ(scalar(*c, QStringLiteral("select [d] from [T]")), QLatin1String(k.Read));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("select [d] from [T]"));
    q.Open();
    // The field type must be the same whichever form the row has, be it integer, real or text;
    // code that chooses by field type depends on that.
    EXPECT_EQ(q.Fields(0)->DataType(), ftBCD);
    EXPECT_EQ(q.Fields(0)->AsString(), QLatin1String(k.Read));
    q.Close();
    // The stock library checks the file as it is.
    c->Disconnect();
    sqlite3 *raw = nullptr;
    // Functions registered on the layer's connection do not carry over to this handle, so the file
    // has to pass the check with what SQLite itself offers.
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "pragma integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok");
    // This order matters: the statement owns the text just compared, and the handle cannot be
    // closed while the statement is open.
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

// Combine pairs each road with each case, so a line added to DecimalCases becomes two tests
// without further change.
INSTANTIATE_TEST_SUITE_P(Values, DacDecimalRoads,
                         ::testing::Combine(::testing::Values(TRoad::Parameter, TRoad::Literal),
                                            ::testing::ValuesIn(DecimalCases)),
                         RoadAndCaseName<TDecimalCase>);

struct TRefusedCase
{
    const char *Name;
    const char *Type;
    const char *Given;
    // Includes the closing quote, so the refused value must be quoted in full and unchanged, not
    // merely begin with the same digits.
    const char *Message;  // how the refusal begins
};

class DacDecimalRefusals : public ::testing::TestWithParam<std::tuple<TRoad, TRefusedCase>>
{
};

TEST_P(DacDecimalRefusals, BeyondThePrecisionIsRefusedNotChanged)
{
    const auto &[road, k] = GetParam();
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [d] %1)").arg(QLatin1String(k.Type)));
    // The write runs inside MessageOf, which turns the exception into text to examine. Table
    // creation stays outside, so an error there cannot be taken for the refusal.
    const QString error = testsupport::MessageOf([&, road = road] {
        if (road == TRoad::Literal) {
            exec(*c, QStringLiteral("insert into [T] values (1, %1)").arg(QLatin1String(k.Given)));
            return;
        }
        TUniQuery q(c.get());
        q.SetSQL(QStringLiteral("insert into [T] values (1, :d)"));
        q.ParamByName(QStringLiteral("d"))->SetAsString(QLatin1String(k.Given));
        q.Execute();
    });
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(k.Message))) << error.toStdString();
    // The table started empty, so a zero proves that the refused value was not stored in some
    // rounded or cut form.
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T]")), QStringLiteral("0"));
}

const TRefusedCase RefusedCases[] = {
    {"OneWholeDigitTooMany", "DECIMAL(18,4)", "100000000000000", "Numeric field overflow: '100000000000000'"},
    {"RoundsBeyondTheLargest", "DECIMAL(18,4)", "99999999999999.99995", "Numeric field overflow: '99999999999999.99995'"},
    {"NegativeBeyond", "DECIMAL(18,4)", "-100000000000000.5", "Numeric field overflow: '-100000000000000.5'"},
    {"TwentyNineDigits", "DECIMAL(28,0)", "10000000000000000000000000000",
     "Numeric field overflow: '10000000000000000000000000000'"},
    {"WholeDigitsOfAllDecimals", "DECIMAL(28,28)", "1", "Numeric field overflow: '1'"},
    {"Huge", "DECIMAL(18,4)", "1e300", "Numeric field overflow: '1e300'"},
};

INSTANTIATE_TEST_SUITE_P(Values, DacDecimalRefusals,
                         ::testing::Combine(::testing::Values(TRoad::Parameter, TRoad::Literal),
                                            ::testing::ValuesIn(RefusedCases)),
                         RoadAndCaseName<TRefusedCase>);

TEST(DacDecimal, TextThatIsNoNumberIsAMismatch)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [d] Decimal(18,4))"));
    // A text that cannot be read as a number has its own message, apart from the overflow. The
    // type is reported as NUMERIC(18,4) although the statement declared Decimal(18,4).
    EXPECT_TRUE(errorOf(*c, QStringLiteral("insert into [T] values (1, 'abc')"))
                    .startsWith(QStringLiteral("Data type mismatch: 'abc' is not a valid NUMERIC(18,4) value")));
}

// A double bound to a decimal column is the decimal its shortest text
// writes (0.1 is 0.1), rounded at the scale; integers are exact.
TEST(DacDecimal, TypedParametersStoreTheirDecimal)
{
    auto c = newDatabase();
    // A scale of 4 leaves 24 whole digits, room for the 19 digits of the smallest 64-bit integer
    // bound below.
    exec(*c, QStringLiteral("create table [T] ([id] Long, [d] Decimal(28,4))"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (:id, :d)"));
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(1);
    // The double nearest to 0.1 is not exactly a tenth. Four decimals would hide that error; the
    // case that depends on the shortest text is 1.23455, whose fifth decimal must count as a true
    // 5 and round up to 1.2346.
    q.ParamByName(QStringLiteral("d"))->SetAsFloat(0.1);
    q.Execute();
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(2);
    q.ParamByName(QStringLiteral("d"))->SetAsFloat(1.23455);
    q.Execute();
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(3);
    // The smallest 64-bit integer has no positive counterpart of the same type, so a conversion
    // that took the absolute value first would overflow on it.
    q.ParamByName(QStringLiteral("d"))->SetAsLargeInt(std::numeric_limits<qint64>::min());
    q.Execute();
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(4);
    // True is stored as -1, the number Access uses for it, and not as 1.
    q.ParamByName(QStringLiteral("d"))->SetAsBoolean(true);
    q.Execute();
    EXPECT_EQ(rows(*c, QStringLiteral("select [d] from [T] order by [id]")),
              (QStringList{QStringLiteral("0.1"), QStringLiteral("1.2346"), QStringLiteral("-9223372036854775808"),
                           QStringLiteral("-1")}));
}

// An update of a decimal column meets the same rule as an insert.
TEST(DacDecimal, UpdatesKeepEveryDigit)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [d] Decimal(18,4))"));
    exec(*c, QStringLiteral("insert into [T] values (1, 1)"));
    // The row changes from a small integer to 18 digits, so the update has to replace the stored
    // form along with the value. The next update asks for a 15th whole digit and must be refused
    // just as an insert would be.
    exec(*c, QStringLiteral("update [T] set [d] = -99999999999999.9999 where [id] = 1"));
    EXPECT_EQ(scalar(*c, QStringLiteral("select [d] from [T]")), QStringLiteral("-99999999999999.9999"));
    EXPECT_TRUE(errorOf(*c, QStringLiteral("update [T] set [d] = 100000000000000 where [id] = 1"))
                    .startsWith(QStringLiteral("Numeric field overflow")));
}

// A column made before is declared NUMERIC(p,s) and keeps doubles: what
// they hold is read as before, a value they cannot hold is refused rather
// than changed.
TEST(DacDecimal, ColumnsMadeBeforeStillReadAndRefuseLostDigits)
{
    QString file;
    // The connection is dropped at once; only the file it created is wanted. The table is then
    // written by sqlite3 itself, so that the column keeps the older declaration.
    newDatabase(&file)->Disconnect();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    // Texts are excluded by the CHECK, so these columns hold integers and doubles only. The value
    // in row 4 has 18 digits and is already shortened to a double here, before the layer sees it.
    ASSERT_EQ(sqlite3_exec(raw,
                           "create table \"Old\" (\"id\" INT, \"d\" NUMERIC(18,4) CONSTRAINT \"tw_type:d\" CHECK "
                           "(\"d\" IS NULL OR typeof(\"d\") = 'real' OR typeof(\"d\") = 'integer'));"
                           "insert into \"Old\" values (1, 12.5), (2, 100), (3, -0.0001), (4, 12345678901234.5678)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    auto c = connect(file);
    // Row 4 reads as 12345678901234.6: 14 whole digits and one decimal are the 15 significant
    // digits reported for a double. The ordering still goes by value, with the negative step
    // first.
    EXPECT_EQ(rows(*c, QStringLiteral("select [id], [d] from [Old] order by [d]")),
              (QStringList{QStringLiteral("3|-0.0001"), QStringLiteral("1|12.5"), QStringLiteral("2|100"),
                           QStringLiteral("4|12345678901234.6")}));
    // Sums over such a column work as well: 12.5 from a real and 100 from an integer make 112.5.
    EXPECT_EQ(scalar(*c, QStringLiteral("select sum([d]) from [Old] where [id] < 3")), QStringLiteral("112.5"));
    exec(*c, QStringLiteral("insert into [Old] values (5, 0.0002)"));
    EXPECT_EQ(scalar(*c, QStringLiteral("select typeof([d]) from [Old] where [id] = 5")), QStringLiteral("real"));
    // Near this value doubles are about 0.016 apart, and the nearest one is -100000000000000.
    // Storing it would change the value and even leave the declared precision, so the insert has
    // to fail.
    EXPECT_TRUE(errorOf(*c, QStringLiteral("insert into [Old] values (6, -99999999999999.9999)"))
                    .startsWith(QStringLiteral("Numeric field overflow: '-99999999999999.9999'")));
    // Reading and inserting through the layer must leave the old table's declaration alone. A
    // column turned into BLOB would lose the numeric affinity, by which SQLite turns texts that
    // look like numbers into numbers.
    EXPECT_FALSE(scalar(*c, QStringLiteral("select sql from sqlite_master where name = 'Old'")).contains(QStringLiteral("BLOB")));
}

// One column holding its values in every stored form: exact texts (the
// limits, more than 15 digits), doubles, integers and a null.
//   id:  1  99999999999999.9999    2 -99999999999999.9999   3 -99999999999999.9998
//        4  0.0001                 5 -0.0001                6  0.0002
//        7  100                    8  12345678901234.5678   9  12345678901234.5679
//       10  12.5                  11  Null                 12  99999999999999.9998
//       13  0
TUniConnection &mixedDecimals()
{
    // One database for the whole group, created on first use; a statement that changed a row would
    // alter the results of later tests. Ids 8 and 9, like 1 and 12, differ only in the 18th digit,
    // which shows up any comparison made through doubles.
    static const std::unique_ptr<TUniConnection> c = oneColumnTable(
        "d", "Decimal(18,4)",
        {"99999999999999.9999", "-99999999999999.9999", "-99999999999999.9998", "0.0001", "-0.0001", "0.0002", "100",
         "12345678901234.5678", "12345678901234.5679", "12.5", "Null", "99999999999999.9998", "0"});
    return *c;
}

TEST(DacDecimalInQueries, OneColumnHoldsTextsDoublesAndIntegers)
{
    // Confirms the mix the query cases rely on: ids 1, 2, 3, 8, 9 and 12 are texts, 4, 5, 6 and 10
    // reals, 7 and 13 integers. If storage changed, the cases below could pass without testing a
    // mixed column.
    EXPECT_EQ(rows(mixedDecimals(), QStringLiteral("select typeof([d]), count(*) from [T] group by typeof([d]) order by 1")),
              (QStringList{QStringLiteral("integer|2"), QStringLiteral("null|1"), QStringLiteral("real|4"),
                           QStringLiteral("text|6")}));
}

// Compared as plain text, "99999999999999.9998" and "100" would be ordered by their first
// characters, and SQLite would place both forms of number before any text. The expected lists hold
// only if values are compared by size across all forms.
class DacDecimalInQueries : public ::testing::TestWithParam<TQueryCase>
{
};

// SumOfEveryForm can be traced by hand: ids 8 and 9 add up to 24691357802469.1357, ids 4, 5 and 6
// leave 0.0002, and 100 and 12.5 bring the total to 24691357802581.6359. The null of id 11 adds
// nothing.
TEST_P(DacDecimalInQueries, ComparesSortsAndSumsAsNumbers)
{
    EXPECT_EQ(rows(mixedDecimals(), QString::fromUtf8(GetParam().Sql)), GetParam().Rows);
}

// Results are not held to the column's own limits. Ids 1 and 12 sum to 199999999999999.9997, 19
// digits in a column of 18. Averages keep decimals past the scale: .5678 and .5679 average to
// .56785, and 100.0001 / 3 runs on with its last digit rounded up to 7. In SumOfDistinct the
// repeated 4 in the list still selects just one row.
INSTANTIATE_TEST_SUITE_P(
    Statements, DacDecimalInQueries,
    ::testing::Values(
        TQueryCase{"OrderBy", "select [id] from [T] order by [d]",
                   Texts({"11", "2", "3", "5", "13", "4", "6", "10", "7", "8", "9", "12", "1"})},
        TQueryCase{"OrderByDescending", "select [id] from [T] order by [d] desc",
                   Texts({"1", "12", "9", "8", "7", "10", "6", "4", "13", "5", "3", "2", "11"})},
        TQueryCase{"OrderByQualifiedThroughAnAlias",
                   "select x.[id] from [T] as x where x.[d] > 12345678901234.5678 order by x.[d]", Texts({"9", "12", "1"})},
        TQueryCase{"GreaterThanAWholeNumber", "select [id] from [T] where [d] > 100 order by [id]",
                   Texts({"1", "8", "9", "12"})},
        TQueryCase{"EqualsTheLargest", "select [id] from [T] where [d] = 99999999999999.9999", Texts({"1"})},
        TQueryCase{"EqualsTheSmallest", "select [id] from [T] where [d] = -99999999999999.9999", Texts({"2"})},
        TQueryCase{"NotEqual", "select [id] from [T] where [d] <> 12345678901234.5678 order by [id]",
                   Texts({"1", "2", "3", "4", "5", "6", "7", "9", "10", "12", "13"})},
        TQueryCase{"LiteralOnTheLeft", "select [id] from [T] where 12345678901234.5679 <= [d] order by [id]",
                   Texts({"1", "9", "12"})},
        TQueryCase{"HalfAStep", "select [id] from [T] where [d] > 0.00005 and [d] < 0.00015", Texts({"4"})},
        TQueryCase{"TextLiteralIsANumber", "select [id] from [T] where [d] = '12345678901234.5679'", Texts({"9"})},
        TQueryCase{"AgainstAnInteger", "select [id] from [T] where [d] = 100", Texts({"7"})},
        TQueryCase{"ComparisonAsAValue", "select [d] >= 12345678901234.5679 from [T] where [id] in (8, 9) order by [id]",
                   Texts({"0", "-1"})},
        TQueryCase{"Between",
                   "select [id] from [T] where [d] between 12345678901234.5678 and 99999999999999.9998 order by [id]",
                   Texts({"8", "9", "12"})},
        TQueryCase{"In", "select [id] from [T] where [d] in (0.0002, 99999999999999.9999, -99999999999999.9999) order by [id]",
                   Texts({"1", "2", "6"})},
        TQueryCase{"NotIn",
                   "select [id] from [T] where [d] not in (0, 100, 12.5, 0.0001, -0.0001, 0.0002, 12345678901234.5678) "
                   "order by [id]",
                   Texts({"1", "2", "3", "9", "12"})},
        TQueryCase{"JoinOnDecimals",
                   "select a.[id], b.[id] from [T] a inner join [T] b on a.[d] = b.[d] where a.[id] in (1, 8, 9) "
                   "order by a.[id]",
                   Texts({"1|1", "8|8", "9|9"})},
        TQueryCase{"SumOfTheLimitsIsZero", "select sum([d]) from [T] where [id] in (1, 2)", Texts({"0"})},
        TQueryCase{"SumBeyondEighteenDigits", "select sum([d]) from [T] where [id] in (1, 12)", Texts({"199999999999999.9997"})},
        TQueryCase{"SumOfSteps", "select sum([d]) from [T] where [id] in (4, 5, 6)", Texts({"0.0002"})},
        TQueryCase{"SumOfEveryForm", "select sum([d]) from [T] where [id] not in (1, 2, 3, 12)", Texts({"24691357802581.6359"})},
        TQueryCase{"SumOfNoRow", "select sum([d]) from [T] where [id] = 99", Texts({"<null>"})},
        TQueryCase{"SumOfDistinct", "select sum(distinct [d]) from [T] where [id] in (4, 8, 4)",
                   Texts({"12345678901234.5679"})},
        TQueryCase{"Average", "select avg([d]) from [T] where [id] in (8, 9)", Texts({"12345678901234.56785"})},
        TQueryCase{"AverageOfThirds", "select avg([d]) from [T] where [id] in (4, 7, 13)", Texts({"33.33336666666666666666666667"})},
        TQueryCase{"Minimum", "select min([d]) from [T]", Texts({"-99999999999999.9999"})},
        TQueryCase{"Maximum", "select max([d]) from [T]", Texts({"99999999999999.9999"})},
        TQueryCase{"GroupBy", "select [d], count(*) from [T] where [id] in (1, 4, 12) group by [d] order by [d]",
                   Texts({"0.0001|1", "99999999999999.9998|1", "99999999999999.9999|1"})},
        TQueryCase{"OrderByTheAliasOfASum",
                   "select [id], sum([d]) as s from [T] where [id] in (1, 2, 4, 7) group by [id] order by s",
                   Texts({"2|-99999999999999.9999", "4|0.0001", "7|100", "1|99999999999999.9999"})},
        TQueryCase{"HavingASum", "select [id] from [T] group by [id] having sum([d]) > 12345678901234.5678 order by [id]",
                   Texts({"1", "9", "12"})}),
    [](const auto &info) { return std::string(info.param.Name); });

// A decimal and a currency amount compared: through the decimal's key,
// which holds both exactly.
TEST(DacDecimalInQueries, ComparesWithCurrencyExactly)
{
    auto c = newDatabase();
    // Decimal(20,4) leaves 16 whole digits, enough for the 15 of the largest currency amount, and
    // shares the currency's four decimals.
    exec(*c, QStringLiteral("create table [M] ([id] Long, [d] Decimal(20,4), [c] Currency)"));
    exec(*c, QStringLiteral("insert into [M] values (1, 922337203685477.5807, 922337203685477.5807)"));
    // The two columns differ by one ten-thousandth. As doubles both would be the same number,
    // because neighbours lie 0.125 apart here; the row would then be found by the equality and not
    // by the comparison.
    exec(*c, QStringLiteral("insert into [M] values (2, 922337203685477.5806, 922337203685477.5807)"));
    EXPECT_EQ(rows(*c, QStringLiteral("select [id] from [M] where [d] = [c]")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(*c, QStringLiteral("select [id] from [M] where [d] < [c]")), QStringList{QStringLiteral("2")});
}

// The key of any value a statement compares with a decimal: every number
// exactly, whatever its digits; what is no number as it is.
TEST(DacDecimalInQueries, KeysOrderEveryNumberExactly)
{
    // Texts where a double literal would lose the digits that tell them apart.
    const char *const ordered[] = {"-1e30",
                                   "'-99999999999999.9999'",
                                   "'-12345678901234.5679'",
                                   "'-12345678901234.56785'",
                                   "'-12345678901234.5678'",
                                   "-1",
                                   "-0.12345",
                                   "-0.1234",
                                   "'-0.0000000000000000000000000001'",
                                   "0",
                                   "'0.0000000000000000000000000001'",
                                   "0.1234",
                                   "0.12345",
                                   "1",
                                   "' 1.5e1 '",
                                   "'12345678901234.5678'",
                                   "'12345678901234.56785'",
                                   "'12345678901234.5679'",
                                   "9223372036854775807",
                                   "'9223372036854775808'",
                                   "1e300"};
    // Testing neighbours is enough, since the order of the whole list follows from its pairs. The
    // bound i + 1 keeps the second operand inside the array. New values must be inserted at their
    // numeric place.
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        // Both texts are given to one arg call, which fills in the three places of %1 and the one
        // of %2 together. True is -1, so a correct pair reads "-1|-1"; the second column makes
        // sure that a key equals itself when computed twice.
        const QString sql = QStringLiteral("select tw_deckey(%1) < tw_deckey(%2), tw_deckey(%1) = tw_deckey(%1)")
                                .arg(QLatin1String(ordered[i]), QLatin1String(ordered[i + 1]));
        EXPECT_EQ(scalar(mixedDecimals(), sql), QStringLiteral("-1|-1")) << ordered[i] << " < " << ordered[i + 1];
    }
    // Different spellings of one number must share a key, or equality and grouping would split
    // them: trailing zeros do not count, and minus zero is zero. A text that is no number comes
    // back unchanged, and null stays null.
    EXPECT_EQ(scalar(mixedDecimals(), QStringLiteral("select tw_deckey('1.50') = tw_deckey(1.5), tw_deckey('-0') = "
                                                     "tw_deckey(0), tw_deckey('abc'), tw_deckey(Null) is null")),
              QStringLiteral("-1|-1|abc|-1"));
}

// A sum beyond what the exact total holds is an overflow, not a double:
// 28 digits at 11 decimals are 39.
TEST(DacDecimalInQueries, SumsBeyondThirtyEightDigitsOverflow)
{
    // The values are texts in a subquery, which spares a table and allows more decimals than the
    // fixture's column has.
    const QString values = QStringLiteral("(select '9999999999999999999999999999' as x union all select '0.0000000001' "
                                          "union all select '0.00000000001')");
    // The filter compares texts: after nine zeros behind the point, '0.0000000001' has a 1 where
    // the bound has another 0, so it passes, and only the bound itself drops out. The total then
    // has 28 whole digits and 10 decimals, 38 in all, and must still be exact.
    EXPECT_EQ(scalar(mixedDecimals(), QStringLiteral("select tw_decsum(x) from %1 where x > '0.00000000001'").arg(values)),
              QStringLiteral("9999999999999999999999999999.0000000001"));
    // Without the filter the eleventh decimal joins in and the total would need 39 digits. The
    // second argument is the name the message gives to the summed column.
    const QString error = errorOf(mixedDecimals(), QStringLiteral("select tw_decsum(x, '[x]') from %1").arg(values));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Overflow: the sum of [x] has more than 38 digits."))) << error.toStdString();
}

// A parameter is a decimal too, given as text or as a number; the sum
// keeps the name the column had and reads back with every digit.
TEST(DacDecimalInQueries, ParametersAndSumsReadBackExactly)
{
    TUniQuery q(&mixedDecimals());
    q.SetSQL(QStringLiteral("select [id] from [T] where [d] >= :low order by [d]"));
    q.ParamByName(QStringLiteral("low"))->SetAsString(QStringLiteral("99999999999999.9998"));
    q.Open();
    // Ids 12 and 1 are both at or above the bound, and the lower comes first. They differ in the
    // 18th digit only, so a bound rounded upwards would lose id 12.
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("12"));
    q.Close();
    q.ParamByName(QStringLiteral("low"))->SetAsFloat(12345678901234.5);
    // A double again, this time exact, as it ends in one half. Id 8 with .5678 is the first row
    // above it, and id 7 with 100 must stay out.
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("8"));
    q.Close();

    // Run with and without a one-way cursor, since both must return the same text. The sum has one
    // digit more than the column declares, so it also shows that reading does not cut a result to
    // the column's precision.
    for (const bool uniDirectional : {false, true}) {
        TUniQuery s(&mixedDecimals());
        s.SetUniDirectional(uniDirectional);
        s.SetSQL(QStringLiteral("select sum([d]), max([d]) as m from [T] where [id] in (1, 12)"));
        s.Open();
        // The statement wrote [d], but the name reported for the unnamed sum carries double
        // quotes; the second column answers to its alias. Callers that look fields up by name
        // depend on both.
        EXPECT_EQ(s.Fields(0)->FieldName(), QStringLiteral("sum(\"d\")"));
        EXPECT_EQ(s.Fields(0)->AsString(), QStringLiteral("199999999999999.9997"));
        EXPECT_EQ(s.Fields(1)->FieldName(), QStringLiteral("m"));
        EXPECT_EQ(s.Fields(1)->AsString(), QStringLiteral("99999999999999.9999"));
    }
}

// A view is kept in the file, where the stock sqlite3 tool must still read
// it: it holds the plain comparison, not the program's functions.
TEST(DacDecimalInQueries, ViewsKeepPlainSql)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [d] Decimal(18,4))"));
    // Uses the decimal column in the condition and in the ordering, the two places where a
    // function call could enter the stored text.
    exec(*c, QStringLiteral("create view [Big] as select [id] from [T] where [d] > 5 order by [d]"));
    // Looks up the view by name, so the text of table T, whatever its constraints are called,
    // plays no part in the check.
    EXPECT_FALSE(scalar(*c, QStringLiteral("select sql from sqlite_master where name = 'Big'")).contains(QStringLiteral("tw_")));
}

}  // namespace dacdecimal
