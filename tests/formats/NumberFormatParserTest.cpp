// The number parser as one table, every row run on a "." machine and on a ","
// machine: the class the value is given and its database and text forms.
#include "formats/UNumberFormatParser.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// Sends number texts through Classify and hands the resulting class to Normalize, which gives a
// database form with the parser's decimal separator and a text form with a point. The table checks
// both steps for two separators, and the single tests after it cover the class names, the spelling
// of the target, overlong hexadecimal values and the source of the separator. One of them keeps
// the class of a first value for a later one, because Normalize follows the class it is given.
struct Expect
{
    TNumberFormat Class;
    const char *DB;
    const char *Text;
};

struct NumberCase
{
    const char *Name;
    const char *Value;
    // The two expectations can differ in class and value, not just in the separator: "1,234" is
    // 1234 on a point machine but 1.234 on a comma machine.
    Expect Dot;    // decimal separator "."
    Expect Comma;  // decimal separator ","
};

// Small changes in shape move a value to another class. "1,5" and "0,125" have a decimal comma on
// both machines, while "1,234,567" is grouped on both. "1E5" is an exponent, but "2E" has no
// digits after the E and is read as hexadecimal: 2 * 16 + 14 = 46. "1000000000000A" is 2^52 + 10 =
// 4503599627370506, which comes out rounded to 15 significant digits, and sixteen F digits fill a
// signed 64-bit integer and give -1.
const NumberCase NumberCases[] = {
    {"DotGroupingCommaDecimal", "1.234,56", {nfNethedland, "1234.56", "1234.56"}, {nfNethedland, "1234,56", "1234.56"}},
    {"ThreeDigitsAfterComma", "1,234", {nfNormal, "1234", "1234"}, {nfNethedland, "1,234", "1.234"}},
    {"CommaGroupingDotDecimal", "1,234.56", {nfNormal, "1234.56", "1234.56"}, {nfNormal, "1234,56", "1234.56"}},
    {"SeveralGroups", "1,234,567", {nfNormal, "1234567", "1234567"}, {nfNormal, "1234567", "1234567"}},
    {"DotDecimal", "1234.5", {nfNormal, "1234.5", "1234.5"}, {nfNormal, "1234,5", "1234.5"}},
    {"CommaDecimal", "1,5", {nfNethedland, "1.5", "1.5"}, {nfNethedland, "1,5", "1.5"}},
    {"ZeroCommaThreeDigits", "0,125", {nfNethedland, "0.125", "0.125"}, {nfNethedland, "0,125", "0.125"}},
    {"TrailingMinusComma", "12,50-", {nfNethedland, "-12.50", "-12.50"}, {nfNethedland, "-12,50", "-12.50"}},
    {"TrailingMinusDot", "12.50-", {nfNormal, "-12.50", "-12.50"}, {nfNormal, "-12,50", "-12.50"}},
    {"TrailingMinusInteger", "12-", {nfNormal, "-12", "-12"}, {nfNormal, "-12", "-12"}},
    {"Quoted", "'3.5'", {nfNormal, "3.5", "3.5"}, {nfNormal, "3,5", "3.5"}},
    {"DoubleQuoted", "\"42\"", {nfNormal, "42", "42"}, {nfNormal, "42", "42"}},
    {"Blanks", " 42 ", {nfNormal, "42", "42"}, {nfNormal, "42", "42"}},
    {"Yes", "YES", {nfBoolean, "1", "1"}, {nfBoolean, "1", "1"}},
    {"No", "n", {nfBoolean, "0", "0"}, {nfBoolean, "0", "0"}},
    {"TrueWithBlanks", " True ", {nfBoolean, "1", "1"}, {nfBoolean, "1", "1"}},
    {"ChineseYes", "是", {nfBoolean, "1", "1"}, {nfBoolean, "1", "1"}},
    {"ChineseNo", "否", {nfBoolean, "0", "0"}, {nfBoolean, "0", "0"}},
    {"Hex", "1F", {nfHex, "31", "31"}, {nfHex, "31", "31"}},
    {"LowerCaseIsNoHex", "1f", {nfNormal, "1f", "1f"}, {nfNormal, "1f", "1f"}},
    {"DecimalDigits", "19", {nfNormal, "19", "19"}, {nfNormal, "19", "19"}},
    {"ExponentIsNoHex", "1E5", {nfNormal, "1E5", "1E5"}, {nfNormal, "1E5", "1E5"}},
    {"ExponentWithPoint", "2.5E3", {nfNormal, "2.5E3", "2.5E3"}, {nfNormal, "2,5E3", "2.5E3"}},
    {"HexEndingInE", "2E", {nfHex, "46", "46"}, {nfHex, "46", "46"}},
    {"HexBeyond15Digits", "1000000000000A", {nfHex, "4.50359962737051E15", "4.50359962737051E15"},
     {nfHex, "4,50359962737051E15", "4.50359962737051E15"}},
    {"HexAllBits", "FFFFFFFFFFFFFFFF", {nfHex, "-1", "-1"}, {nfHex, "-1", "-1"}},
    {"UsDollar", "US$12.5", {nfDollar, "12.5", "12.5"}, {nfDollar, "12,5", "12.5"}},
    {"DollarWithGrouping", "$1,234.56", {nfDollar, "1234.56", "1234.56"}, {nfDollar, "1234,56", "1234.56"}},
    {"NumberLong", "NumberLong(42)", {nfNumberLong, "42", "42"}, {nfNumberLong, "42", "42"}},
    {"NumberLongQuoted", "NumberLong(\"42\")", {nfNumberLong, "42", "42"}, {nfNumberLong, "42", "42"}},
    {"NumberInt", " NumberInt(7) ", {nfNumberInt, "7", "7"}, {nfNumberInt, "7", "7"}},
};

using NumberParam = std::tuple<NumberCase, char>;

class NumberFormatTable : public ::testing::TestWithParam<NumberParam>
{
};

TEST_P(NumberFormatTable, ClassifiesAndNormalizes)
{
    const NumberCase &c = std::get<0>(GetParam());
    const QChar separator = QLatin1Char(std::get<1>(GetParam()));
    const Expect &e = separator == QLatin1Char('.') ? c.Dot : c.Comma;
    const TNumberFormatParser parser(separator);
    const QString value = QString::fromUtf8(c.Value);
    const TNumberFormat cls = parser.Classify(value);
    // Names are compared instead of enum values, so a failure prints the class in words.
    EXPECT_EQ(NumberFormatName(cls), NumberFormatName(e.Class));
    EXPECT_EQ(parser.Normalize(value, cls, QStringLiteral("DB")), QString::fromUtf8(e.DB));
    EXPECT_EQ(parser.Normalize(value, cls, QStringLiteral("Text")), QString::fromUtf8(e.Text));
}

// Combine pairs each row with both separators, so a new row needs a Dot and a Comma expectation.
INSTANTIATE_TEST_SUITE_P(Values, NumberFormatTable,
                         ::testing::Combine(::testing::ValuesIn(NumberCases), ::testing::Values('.', ',')),
                         [](const ::testing::TestParamInfo<NumberParam> &info) {
                             // Each row runs twice and test names must be unique, so the separator
                             // is added as a word; a "." or "," is not allowed in a test name.
                             return std::string(std::get<0>(info.param).Name)
                                    + (std::get<1>(info.param) == '.' ? "_Dot" : "_Comma");
                         });

} // namespace

TEST(NumberFormatParser, ClassNamesAreTheLogTexts)
{
    EXPECT_EQ(NumberFormatName(nfUndefined), QStringLiteral("nfUndefined"));
    EXPECT_EQ(NumberFormatName(nfNethedland), QStringLiteral("nfNethedland"));
    // Pins the number behind the enumerator, so adding or removing one ahead of it shows up here.
    EXPECT_EQ(int(nfNormal), 7);
}

TEST(NumberFormatParser, OnlyTheExactTargetDBGivesTheDatabaseForm)
{
    const TNumberFormatParser parser(QLatin1Char(','));
    EXPECT_EQ(parser.Normalize(QStringLiteral("1.5"), nfNormal, QStringLiteral("DB")), QStringLiteral("1,5"));
    // The target is compared with its case: "db" is not "DB" and gives the form with a point, even
    // on this comma machine.
    EXPECT_EQ(parser.Normalize(QStringLiteral("1.5"), nfNormal, QStringLiteral("db")), QStringLiteral("1.5"));
}

TEST(NumberFormatParser, TooLongHexRaisesNamingTheValue)
{
    const TNumberFormatParser parser(QLatin1Char('.'));
    try {
        // The 1 in front of the F digits needs a 65th bit, so the value must raise instead of
        // being cut to the -1 that the F digits alone give.
        parser.Normalize(QStringLiteral("1FFFFFFFFFFFFFFFF"), nfHex, QStringLiteral("DB"));
        // Without this line the test would pass when Normalize returns normally.
        FAIL();
    } catch (const EConvertError &e) {
        // The "$" is the Pascal prefix for hexadecimal and is not in the input; it is part of the
        // expected message.
        EXPECT_EQ(e.Message, QStringLiteral("'$1FFFFFFFFFFFFFFFF' is not a valid integer value"));
    }
}

TEST(NumberFormatParser, TheFirstValueOfAColumnDecidesItsClass)
{
    // A column is normalised with the class of its first value (the statement
    // generator's rule), so a later value of another shape is read by that
    // class: the point of "1.25" groups thousands in a comma-decimal column,
    // and "10" is hexadecimal in a hex column.
    const TNumberFormatParser parser(QLatin1Char('.'));
    const TNumberFormat comma = parser.Classify(QStringLiteral("0,5"));
    // ASSERT stops the test here, since the next check means nothing under another class.
    ASSERT_EQ(comma, nfNethedland);
    EXPECT_EQ(parser.Normalize(QStringLiteral("1.25"), comma, QStringLiteral("DB")), QStringLiteral("125"));
    const TNumberFormat hex = parser.Classify(QStringLiteral("1F"));
    ASSERT_EQ(hex, nfHex);
    // 1 * 16 + 0 = 16, although digits alone, like "19" in the table, are classed as nfNormal.
    EXPECT_EQ(parser.Normalize(QStringLiteral("10"), hex, QStringLiteral("DB")), QStringLiteral("16"));
}

TEST(NumberFormatParser, DecimalSeparatorComesFromTheLocale)
{
    TFormatLocale comma = TFormatLocale::English(QLatin1Char(','));
    EXPECT_EQ(TNumberFormatParser(comma).DecimalSeparator(), QLatin1Char(','));
    // Compared with the system locale itself and not with a literal, so the check holds on
    // machines with either separator.
    EXPECT_EQ(TNumberFormatParser(TFormatLocale::System()).DecimalSeparator(),
              TFormatLocale::System().DecimalSeparator);
}
