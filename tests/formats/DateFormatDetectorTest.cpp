// The detection table: one sample per row (so a transcription or order slip
// shows as the row that wins instead), the table's own invariants, and the
// ambiguous values whose answer depends on the order of the rows.
#include "formats/UDateFormatDetector.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// One expected winner per row of the detection table. The samples are chosen so that no earlier
// row takes them, because detection stops at the first match.
struct RowCase
{
    // Counted from 1, so the test reads the detector at Row - 1. The number also becomes the
    // test's name suffix, and googletest refuses duplicate suffixes, so a repeated number breaks
    // the suite.
    int Row;
    // Must fit its own row and no row before it. Row 31 (dd.mm.yy) therefore uses "15.01.45": a
    // year such as 20 would let row 29 (yy.mm.dd) win, since 15.01.20 also reads as year 15, month
    // 1, day 20.
    const char *Sample;
    // The exact format name. Detect returns the name and not an index, and the comparison is
    // case-sensitive.
    const char *Format;
};

// The order here mirrors the order of the detector's rows, and inserting a row shifts the numbers
// after it. Some samples look odd because of earlier rows: row 36 (yy/mm/dd) needs "99/12/31", as
// "20/01/15" already goes to row 30 (dd/mm/yy), and row 74 reads "20-01-15 10:11" as day 20 of
// month 1 in year 15.
const RowCase RowCases[] = {
    {1, "15/JAN/2020:10:11:12 +0100", "dd/mon/yyyy:hh24:mi:ss TZR"},
    {2, "JAN 15 2020 10:30AM", "mon dd yyyy hh:miAM"},
    {3, "01/15/2020", "mm/dd/yyyy"},
    {4, "2020.01.15", "yyyy.mm.dd"},
    {5, "15/01/2020", "dd/mm/yyyy"},
    {6, "15.01.2020", "dd.mm.yyyy"},
    {7, "15-01-2020", "dd-mm-yyyy"},
    {8, "15 JAN 2020", "dd mon yyyy"},
    {9, "JAN 15, 2020", "mon dd, yyyy"},
    {10, "10:11:12", "hh24:mi:ss"},
    {11, "JAN 15 2020 10:11:12:123AM", "mon dd yyyy hh:mi:ss:fffAM"},
    {12, "01-15-2020", "mm-dd-yyyy"},
    {13, "2020/01/15", "yyyy/mm/dd"},
    {14, "20200115", "yyyymmdd"},
    {15, "20200115101112", "yyyymmddhh24miss"},
    {16, "15 JAN 2020 10:11:12:123", "dd mon yyyy hh24:mi:ss:fff"},
    {17, "10:11:12:123", "hh24:mi:ss:fff"},
    {18, "10:11:12 PM", "hh24:mi:ss AM"},
    {19, "2020-01-15 10:11:12", "yyyy-mm-dd hh24:mi:ss"},
    {20, "2020-01-15 10:11", "yyyy-mm-dd hh24:mi"},
    {21, "20200115 10:11:12", "yyyymmdd hh24:mi:ss"},
    {22, "2020-01-15 10:11:12.1", "yyyy-mm-dd hh24:mi:ss.f"},
    {23, "2020-01-15 10:11:12.12", "yyyy-mm-dd hh24:mi:ss.ff"},
    {24, "2020-01-15 10:11:12.123", "yyyy-mm-dd hh24:mi:ss.fff"},
    {25, "2020-01-15T10:11:12.123", "yyyy-mm-ddThh24:mi:ss.fff"},
    {26, "2020/01/15 10:11:12.123", "yyyy.mm.dd hh24:mi:ss.fff"},
    {27, "2020 01 15 10:11:12", "yyyy mm dd hh24:mi:ss"},
    {28, "01/15/20", "mm/dd/yy"},
    {29, "20.01.15", "yy.mm.dd"},
    {30, "15/01/20", "dd/mm/yy"},
    {31, "15.01.45", "dd.mm.yy"},
    {32, "15-01-20", "dd-mm-yy"},
    {33, "15 JAN 20", "dd mon yy"},
    {34, "JAN 15, 20", "mon dd, yy"},
    {35, "01-15-20", "mm-dd-yy"},
    {36, "99/12/31", "yy/mm/dd"},
    {37, "200115", "yymmdd"},
    {38, "202001", "yyyymm"},
    {39, "2020-01", "yyyy-mm"},
    {40, "01/15/20 10:11:12 PM", "mm/dd/yy hh:mi:ss AM"},
    {41, "2020-01-15", "yyyy-mm-dd"},
    {42, "15/01/2020 10:11:12", "dd/mm/yyyy hh24:mi:ss"},
    {43, "01.15.2020 10.11.12", "mm.dd.yyyy hh24.mi.ss"},
    {44, "2020/01/15 10:11", "yyyy/mm/dd hh24:mi"},
    {45, "15/01/2020 10:11", "dd/mm/yyyy hh24:mi"},
    {46, "15-JAN-20", "dd-mon-yy"},
    {47, "2020/01/15 PM 10:11:12", "yyyy/mm/dd AM hh:mi:ss"},
    {48, "2020-01-15 PM 10:11:12", "yyyy-mm-dd AM hh:mi:ss"},
    {49, "2020-01-15-10.11.12.123456", "yyyy-mm-dd-hh24.mi.ss.ffffff"},
    {50, "2020-01-15 10:11:12.123456", "yyyy-mm-dd hh24:mi:ss.ffffff"},
    {51, "2020-01-15 10:11:12.1234567", "yyyy-mm-dd hh24:mi:ss.fffffff"},
    {52, "2020-01-15 10:11:12.123456789", "yyyy-mm-dd hh24:mi:ss.fffffffff"},
    {53, "2020-01-15 10:11:12.1234567 +01:00", "yyyy-mm-dd hh24:mi:ss.fffffff TZR"},
    {54, "2020-01-15 10:11:12.123456+01:00", "yyyy-mm-dd hh24:mi:ss.ffffffTZR"},
    {55, "TUE, 15 JAN 2020", "dy, dd mon yyyy"},
    {56, "TUE, 15 JAN 2020 10:11:12 +0100", "dy, dd mon yyyy hh24:mi:ss TZR"},
    {57, "TUE JAN 15 2020 10:11:12 GMT+0100", "dy mon dd yyyy hh24:mi:ss GMTTZR"},
    {58, "TUE JAN 15 10:11:12 +0100 2020", "dy mon dd hh24:mi:ss TZR yyyy"},
    {59, "ISODate(\"2020-01-15T10:11:12Z\")", "ISODate"},
    {60, "2020-01-15 10:11:12+01:00", "yyyy-mm-dd hh24:mi:ssTZR"},
    {61, "2020-01-15 10:11:12Z", "yyyy-mm-dd hh24:mi:ssZ"},
    {62, "2020-01-15T10:11:12Z", "yyyy-mm-ddThh24:mi:ssZ"},
    {63, "2020-01-15T10:11:12.123Z", "yyyy-mm-ddThh24:mi:ss.fffZ"},
    {64, "2020-01-15T10:11:12.123456Z", "yyyy-mm-ddThh24:mi:ss.ffffffZ"},
    {65, "2020-01-15T10:11:12.123456", "yyyy-mm-ddThh24:mi:ss.ffffff"},
    {66, "2020-01-15T10:11:12", "yyyy-mm-ddThh24:mi:ss"},
    {67, "2020-01-15T10:11:12+01:00", "yyyy-mm-ddThh24:mi:ssTZR"},
    {68, "2020-01-15T10:11:12.123+01:00", "yyyy-mm-ddThh24:mi:ss.fffTZR"},
    {69, "15.01.2020.", "dd.mm.yyyy."},
    {70, "15.01.2020. 10:11:12", "dd.mm.yyyy. hh24:mi:ss"},
    {71, "15.01.2020 10:11:12", "dd.mm.yyyy hh24:mi:ss"},
    {72, "2020/01/15 10:11:12", "yyyy/mm/dd hh24:mi:ss"},
    {73, "01/15/20 10:11:12", "mm/dd/yy hh24:mi:ss"},
    {74, "20-01-15 10:11", "dd-mm-yy hh24:mi"},
    {75, "01/15/2020 10:11:12 PM", "mm/dd/yyyy hh:mi:ss AM"},
    {76, "15/01/2020 10:11:12 PM", "dd/mm/yyyy hh:mi:ss AM"},
    {77, "01/15/20 10:11 PM", "mm/dd/yy hh:mi AM"},
    {78, "15/01/2020 10.11", "dd/mm/yyyy hh24.mi"},
    {79, "2020_01_15_10:11:12", "yyyy_mm_dd_hh24:mi:ss"},
    {80, "2020_01_15 10:11:12", "yyyy_mm_dd hh24:mi:ss"},
    {81, "2020_01_15 10_11_12", "yyyy_mm_dd hh24_mi_ss"},
    {82, "2020:01:15", "yyyy:mm:dd"},
    {83, "2020:01:15 10:11:12", "yyyy:mm:dd hh24:mi:ss"},
    {84, "2020:01:15 10:11:12+01:00", "yyyy:mm:dd hh24:mi:ssTZR"},
    {85, "2020-01-15 10:11:12 UTC", "yyyy-mm-dd hh24:mi:ss UTC"},
    {86, "0.75", "Excel Time"},
    {87, "43831", "Excel Date"},
    {88, "43831.5", "Excel DateTime"},
};

// Holds no state. It exists so that each row runs as a test of its own and one failing row does
// not hide the results of the others.
class DetectionTableRow : public ::testing::TestWithParam<RowCase>
{
};

// Checks two separate things per row: that the name stands at the expected position, and that the
// sample reaches that name when the whole table is tried. A swap of two rows fails the first check
// even when both samples would still be detected.
TEST_P(DetectionTableRow, SampleIsDetectedAsItsOwnRow)
{
    const RowCase &c = GetParam();
    const TDateFormatDetector detector;
    // An ASSERT and not an EXPECT, so that a table of another length ends the test before Row is
    // asked for an index that may not exist.
    ASSERT_EQ(detector.RowCount(), 88);
    // Turns the 1-based number into the 0-based index: row 41, "yyyy-mm-dd", is read from Row(40).
    EXPECT_EQ(detector.Row(c.Row - 1).Format, QString::fromUtf8(c.Format)) << "row " << c.Row;
    // A matching name proves that the right row won only because no two rows share a name, which
    // RowsAreDistinctAndCompile checks.
    EXPECT_EQ(detector.Detect(QString::fromUtf8(c.Sample)), QString::fromUtf8(c.Format))
        << "sample " << c.Sample;
}

INSTANTIATE_TEST_SUITE_P(Rows, DetectionTableRow, ::testing::ValuesIn(RowCases),
                         [](const ::testing::TestParamInfo<RowCase> &info) {
                             // Format names hold blanks, slashes and colons, which googletest does
                             // not accept in a parameter name, so the number is used: row 41 runs
                             // as "Row41".
                             return "Row" + std::to_string(info.param.Row);
                         });

// Guards what the per-row samples rely on: usable expressions and unique names. Indexes are
// printed as i + 1 so that a failure shows the same number as RowCases.
TEST(DetectionTable, RowsAreDistinctAndCompile)
{
    const TDateFormatDetector detector;
    QSet<QString> names, expressions;
    for (int i = 0; i < detector.RowCount(); ++i) {
        const TDateFormatRow &row = detector.Row(i);
        // A broken expression would otherwise show only as a row that never wins, with later rows
        // answering in its place. The error text goes into the failure message.
        EXPECT_TRUE(detector.Expression(i).isValid())
            << i + 1 << ": " << detector.Expression(i).errorString().toStdString();
        // Without the leading anchor a row could match in the middle of a longer value and win
        // over the row meant for it.
        EXPECT_TRUE(row.Expression.startsWith(QLatin1Char('^'))) << i + 1;
        // This also rules out look-ahead "(?=" and look-behind "(?<=" in an expression.
        EXPECT_FALSE(row.Expression.contains(QLatin1Char('='))) << i + 1;
        // Lower-cased first, so two names that differ only in case count as a clash.
        names.insert(row.Format.toLower());
        // Folding the case makes this stricter than plain equality: two expressions that differ
        // only in \d against \D would count as one.
        expressions.insert(row.Expression.toLower());
    }
    // A set drops repeats, so a duplicate name leaves fewer than 88 entries.
    EXPECT_EQ(names.size(), 88);
    EXPECT_EQ(expressions.size(), 88);
}

TEST(DetectionTable, CharacterClassesKeepTheirLiteralBar)
{
    // "[1|2]" holds "|" as well: searched, "|5/01/2020" is a day-first date.
    const TDateFormatDetector detector;
    EXPECT_EQ(detector.Detect(QStringLiteral("|5/01/2020")), QStringLiteral("dd/mm/yyyy"));
    // Here the bar stands where the zone offset has its sign, and the value still counts as row
    // 60. Tidying the bar out of that character class would change the result.
    EXPECT_EQ(detector.Detect(QStringLiteral("2020-01-15 10:11:12|01:00")),
              QStringLiteral("yyyy-mm-dd hh24:mi:ssTZR"));
}

// A value that more than one row could claim, or that looks like a date and must be refused. It
// carries no row number because only the winning name matters.
struct AmbiguousCase
{
    // Becomes the test's name unchanged, so it must be unique and hold only letters, digits and
    // underscores.
    const char *Name;
    // Passed on with its blanks and quotes, since the trimming is part of what is tested.
    const char *Value;
    // Either a format name or the literal "Cannot Detect", which the detector returns when no row
    // matches.
    const char *Format;
};

// With slashes, month-first is row 3 and day-first row 5, so 03/04/2020 is month-first and only
// 13/04/2020, having no month 13, falls through. With dashes, day-first is row 7 and month-first
// row 12. Six digits try yymmdd (row 37) before yyyymm (row 38): 200101 fits the first, 202001 has
// no month 20 and falls to the second, and 123456 fits neither. Blanks are trimmed before a pair
// of quotes is removed and not again afterwards, so ' 2020-01-15 ' fails.
const AmbiguousCase AmbiguousCases[] = {
    {"SlashReadsMonthFirst", "03/04/2020", "mm/dd/yyyy"},
    {"SlashWithDayAbove12", "13/04/2020", "dd/mm/yyyy"},
    {"DashReadsDayFirst", "03-04-2020", "dd-mm-yyyy"},
    {"EightDigits", "20200115", "yyyymmdd"},
    {"EightDigitsOf18xx", "18991231", "Cannot Detect"},
    {"SixDigitsYearMonth", "202001", "yyyymm"},
    {"SixDigitsTwoDigitYear", "200101", "yymmdd"},
    {"SixDigitsNoMonth", "123456", "Cannot Detect"},
    {"LowerCaseT", "2020-01-15t10:11:12", "yyyy-mm-ddThh24:mi:ss"},
    {"QuotedWithBlanksOutside", "  '2020-01-15'  ", "yyyy-mm-dd"},
    {"DoubleQuoted", "\"2020-01-15\"", "yyyy-mm-dd"},
    {"BlanksInsideQuotes", "' 2020-01-15 '", "Cannot Detect"},
    {"LoneLeadingQuote", "\"2020-01-15", "Cannot Detect"},
    {"ExcelDate", "43831", "Excel Date"},
    {"ExcelDateTime", "43831.5", "Excel DateTime"},
    {"ExcelTime", "0.75", "Excel Time"},
    {"ShortNumberIsExcelDate", "2020", "Excel Date"},
    {"TwelvePointFive", "12.5", "Excel DateTime"},
    {"TrailingPoint", "12.", "Excel DateTime"},
    {"MonAmWord", "Jan 15 2020 10:30AM", "mon dd yyyy hh:miAM"},
    {"Empty", "", "Cannot Detect"},
    {"Blanks", "   ", "Cannot Detect"},
    {"DotsTwoDigitYearFirst", "15.01.20", "yy.mm.dd"},
    {"DotsYearAbove31", "15.01.45", "dd.mm.yy"},
    {"DotsAllSmall", "01.02.03", "yy.mm.dd"},
    {"SlashTwoDigitsDayFirst", "20/01/15", "dd/mm/yy"},
    {"HourMinuteOnly", "10:30", "Cannot Detect"},
    {"Hour24", "24:00:00", "hh24:mi:ss"},
    {"AnySeparatorOfRow26", "2020/01/15 10:11:12.123", "yyyy.mm.dd hh24:mi:ss.fff"},
    {"FullMonthName", "15 December 2020", "dd mon yyyy"},
    {"ForeignPmWord", "10:30:00 nachm.", "hh24:mi:ss AM"},
    {"LowerCaseISODate", "isodate('2020-01-15')", "ISODate"},
    {"QuotedISODate", "'ISODate(\"2020-01-15T10:11:12Z\")'", "ISODate"},
};

class AmbiguousValue : public ::testing::TestWithParam<AmbiguousCase>
{
};

// Moving a row in the table can change these answers while its expression stays the same, so a
// failure here after a reorder means that existing values now read as other dates.
TEST_P(AmbiguousValue, DetectsAsTheFirstRowThatMatches)
{
    const AmbiguousCase &c = GetParam();
    EXPECT_EQ(TDateFormatDetector().Detect(QString::fromUtf8(c.Value)), QString::fromUtf8(c.Format));
}

INSTANTIATE_TEST_SUITE_P(Values, AmbiguousValue, ::testing::ValuesIn(AmbiguousCases),
                         [](const ::testing::TestParamInfo<AmbiguousCase> &info) {
                             return std::string(info.param.Name);
                         });

} // namespace
