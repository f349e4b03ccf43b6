// The Access special date formats, value by value: the rewrite step alone.
#include "RowsTestUtil.h"
#include "database/access/UAccessDateRewrite.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Feeds tables of format, value and expected text to the rewriting functions of AccessDate. Each
// row of kRewrites and kNumericDates becomes one named test; both tables share the row type below,
// but the first goes through RewriteSpecial and the second through RewriteNumericDate. Rows whose
// expected text equals the value hold the rule that input a function does not take on comes back
// unchanged. Plain tests between the two tables check the list of special formats, the display
// form of a format and the detection of the T separator.
struct RewriteCase
{
    // Becomes part of the GoogleTest name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char *name;
    const char *format;
    const char *value;
    const char *rewritten;
};

class AccessRewrite : public ::testing::TestWithParam<RewriteCase>
{
};

TEST_P(AccessRewrite, GivesAccessShape)
{
    const RewriteCase &c = GetParam();
    EXPECT_EQ(AccessDate::RewriteSpecial(QString::fromUtf8(c.format), QString::fromUtf8(c.value)),
              QString::fromUtf8(c.rewritten));
}

// Plain dd.mm.yyyy only swaps dots for dashes and keeps the day first, while the same date with a
// time is turned to year first. A two-digit year moves to the front, so 15/01/20 gives 20-01-15,
// but 5/1/20 is shorter than its format and stays. A month without a day gets day 01.
// DottedTimeTwo and DottedDateThree lose their fraction; IsoT and DashDotted keep it.
const RewriteCase kRewrites[] = {
    {"YearDots", "yyyy.mm.dd", "2020.01.15", "2020-01-15"},
    {"DayDots", "dd.mm.yyyy", "15.01.2020", "15-01-2020"},
    {"EightDigits", "yyyymmdd", "20200115", "2020-01-15"},
    {"SevenDigitsStay", "yyyymmdd", "2020011", "2020011"},
    {"YearMonth", "yyyymm", "202001", "2020-01-01"},
    {"SixDigits", "yymmdd", "200115", "20-01-15"},
    {"SixDigitsWrongLength", "yymmdd", "20011", "20011"},
    {"DaySlashShortYear", "dd/mm/yy", "15/01/20", "20-01-15"},
    {"DaySlashShortStays", "dd/mm/yy", "5/1/20", "5/1/20"},
    {"DayDotShortYear", "dd.mm.yy", "15.01.20", "20-01-15"},
    {"DayDashShortYear", "dd-mm-yy", "15-01-20", "20-01-15"},
    {"ShortYearDots", "yy.mm.dd", "20.01.15", "20-01-15"},
    {"ShortYearSlashes", "yy/mm/dd", "20/01/15", "20-01-15"},
    {"DayMonthName", "dd mon yy", "15 JAN 20", "20 JAN 15"},
    {"DayMonthNameOneBlank", "dd mon yy", "15 JANUA20", "15 JANUA20"},
    {"MonthNameDay", "mon dd, yy", "JAN 15, 20", "20 JAN 15"},
    {"IsoT", "yyyy-mm-ddThh24:mi:ss.fff", "2020-01-15T10:11:12.345", "2020-01-15 10:11:12.345"},
    {"MonthFirstDotted", "mm.dd.yyyy hh24.mi.ss", "01.15.2020 10.11.12", "01/15/2020 10:11:12"},
    {"DayDotsTime", "dd.mm.yyyy hh24:mi:ss", "15.01.2020 10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreT", "yyyy_mm_dd_hh24:mi:ss", "2020_01_15_10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreDate", "yyyy_mm_dd hh24:mi:ss", "2020_01_15 10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreAll", "yyyy_mm_dd hh24_mi_ss", "2020_01_15 10_11_12", "2020-01-15 10:11:12"},
    {"DigitsTime", "yyyymmdd hh24:mi:ss", "20200115 10:11:12", "2020-01-15 10:11:12"},
    {"DashDotted", "yyyy-mm-dd-hh24.mi.ss.ffffff", "2020-01-15-10.11.12.123456",
     "2020-01-15 10.11.12.123456"},
    {"DashDottedShort", "yyyy-mm-dd-hh24.mi.ss.ffffff", "2020-01-15-10.11", "2020-01-15-10.11"},
    {"DottedTimeTwo", "yyyy-mm-dd hh24.mi.ss.ff", "2020-01-15 10.11.12.34", "2020-01-15 10.11.12"},
    {"DottedDateThree", "yyyy.mm.dd hh24:mi:ss.fff", "2020.01.15 10:11:12.345", "2020-01-15 10:11:12"},
    {"DottedDateThreeShort", "yyyy.mm.dd hh24:mi:ss.fff", "2020.01.15 10:11:12", "2020.01.15 10:11:12"},
    {"FourteenDigits", "yyyymmddhh24miss", "20200115101112", "2020-01-15 10:11:12"},
    {"TrailingDot", "dd.mm.yyyy.", "15.01.2020.", "2020-01-15"},
    {"TrailingDotTime", "dd.mm.yyyy. hh24:mi:ss", "15.01.2020. 10:11:12", "2020-01-15 10:11:12"},
    {"ColonDate", "yyyy:mm:dd", "2020:01:15", "2020-01-15"},
    {"ColonDateTime", "yyyy:mm:dd hh24:mi:ss", "2020:01:15 10:11:12", "2020-01-15 10:11:12"},
    {"ColonDateTimeZone", "yyyy:mm:dd hh24:mi:ssTZR", "2020:01:15 10:11:12+02:00",
     "2020-01-15 10:11:12+02:00"},
    {"UnixStyle", "dy mon dd hh24:mi:ss TZR yyyy", "Tue Oct 13 10:11:12 +0200 2020",
     "Tue Oct 13  2020 10:11:12 +0200"},
    {"ApacheStyle", "dd/mon/yyyy:hh24:mi:ss TZR", "15/Oct/2020:10:11:12 +0200", "15/Oct/2020 10:11:12 +0200"},
    {"Utc", "yyyy-mm-dd hh24:mi:ss UTC", "2020-01-15 10:11:12 UTC", "2020-01-15 10:11:12"},
    {"NotSpecial", "yyyy-mm-dd hh24:mi:ss", "2020.01.15", "2020.01.15"},
    {"CaseMatters", "YYYYMMDD", "20200115", "20200115"},
};

// Names each test after its row; without the lambda GoogleTest would tell the rows apart by index
// only.
INSTANTIATE_TEST_SUITE_P(SpecialFormats, AccessRewrite, ::testing::ValuesIn(kRewrites),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AccessRewriteList, HoldsThe31FormatsOnce)
{
    const QStringList &list = AccessDate::SpecialFormatList();
    EXPECT_EQ(list.size(), 31);
    // The size alone would also accept one format listed twice in place of another; the set drops
    // duplicates, so 31 here proves them distinct.
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), 31);
    // The value x fits none of the formats. Qt compares a null and an empty QString as equal, so
    // the check asks for some text back, not merely for a non-null result.
    for (const QString &f : list)
        EXPECT_NE(AccessDate::RewriteSpecial(f, QStringLiteral("x")), QString()) << f.toStdString();
}

TEST(AccessDisplay, UsesAccessWords)
{
    // The hour loses its 24 and each f of the fraction turns into an n, six for six; the minutes
    // stay mi.
    EXPECT_EQ(AccessDate::FormatToDisplay(QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffff")),
              QStringLiteral("yyyy-mm-dd hh:mi:ss.nnnnnn"));
    EXPECT_EQ(AccessDate::FormatToDisplay(QStringLiteral("yyyy-mm-dd hh24:mi:ss")),
              QStringLiteral("yyyy-mm-dd hh:mi:ss"));
}

TEST(AccessTSeparator, OnlyIsoFormats)
{
    EXPECT_TRUE(AccessDate::HasTSeparator(QStringLiteral("yyyy-mm-ddThh24:mi:ssZ")));
    // TZR holds a capital T as well, so a bare search for that letter would give the wrong answer
    // here.
    EXPECT_FALSE(AccessDate::HasTSeparator(QStringLiteral("yyyy:mm:dd hh24:mi:ssTZR")));
}

// A format chosen by hand decides which number is the day and which the
// month, whatever the engine would read from the separator alone.
class NumericDateRewrite : public ::testing::TestWithParam<RewriteCase>
{
};

TEST_P(NumericDateRewrite, PutsTheDateInYearMonthDayOrder)
{
    const RewriteCase &c = GetParam();
    EXPECT_EQ(AccessDate::RewriteNumericDate(QString::fromUtf8(c.format), QString::fromUtf8(c.value)),
              QString::fromUtf8(c.rewritten));
}

// Under dd/mm/yyyy the text 02/01/2024 is 2 January and gives 2024-01-02; under mm-dd-yyyy the
// same digits are 1 February and give 2024-02-01. One-digit parts are padded, yet a format already
// in ISO order leaves even 2024-1-2 alone. A value with another separator, a short year or letters
// stays, and so does a format such as dd/dd/yyyy that names no month.
const RewriteCase kNumericDates[] = {
    {"DayFirstSlashes", "dd/mm/yyyy", "02/01/2024", "2024-01-02"},
    {"MonthFirstDashes", "mm-dd-yyyy", "02-01-2024", "2024-02-01"},
    {"ShortPartsPadded", "dd/mm/yyyy", "2/1/2024", "2024-01-02"},
    {"TimeKept", "dd/mm/yyyy hh24:mi:ss", "13/01/2024 10:11:12", "2024-01-13 10:11:12"},
    {"YearFirstSlashes", "yyyy/mm/dd", "2024/01/02", "2024-01-02"},
    {"IsoStaysAsItIs", "yyyy-mm-dd hh24:mi:ss", "2024-1-2 10:11:12", "2024-1-2 10:11:12"},
    {"WrongSeparatorStays", "dd/mm/yyyy", "02-01-2024", "02-01-2024"},
    {"ShortYearStays", "dd/mm/yyyy", "02/01/24", "02/01/24"},
    {"LettersStay", "dd/mm/yyyy", "02/ab/2024", "02/ab/2024"},
    {"MonthNameFormatStays", "dd mon yyyy", "02 JAN 2024", "02 JAN 2024"},
    {"RepeatedPartStays", "dd/dd/yyyy", "02/01/2024", "02/01/2024"},
};

INSTANTIATE_TEST_SUITE_P(ChosenFormats, NumericDateRewrite, ::testing::ValuesIn(kNumericDates),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
