// The Access date parser end to end: every special format through the
// special rewrite and the clean-up chain, the display names, and the mended
// cases (seconds kept, "T" only as the ISO separator).
#include "RowsTestUtil.h"
#include "database/access/UAccessDateFormatParser.h"

#include <gtest/gtest.h>

namespace {

// Checks how date texts in many source formats are turned into text for Access, using a parser
// built with the English locale. One table feeds ConvertValue with a format, a value and the
// expected text. A second table and a cross-check cover ConvertsOnlyTrailingZ, which tells for a
// format whether conversion does no more than drop a final Z. Between them, the list of format
// choices is tested for its default, its display names and their uniqueness. Each test makes its
// own parser, so no state passes between cases.
std::unique_ptr<TAccessDateFormatParser> EnglishParser()
{
    return NewDateFormatParser<TAccessDateFormatParser>(TFormatLocale::English());
}

// One conversion. The format may be a raw one with hh24 and ff, or a display name with hh and nnn;
// both forms must work.
struct ConvertCase
{
    const char *name;
    const char *format;
    const char *value;
    const char *converted;
};

class AccessConvert : public ::testing::TestWithParam<ConvertCase>
{
};

TEST_P(AccessConvert, GivesTheTextAccessReads)
{
    const ConvertCase &c = GetParam();
    auto parser = EnglishParser();
    // ConvertValue takes the value first, while the rows list the format first.
    EXPECT_EQ(parser->ConvertValue(QString::fromUtf8(c.value), QString::fromUtf8(c.format)),
              QString::fromUtf8(c.converted));
}

const ConvertCase kConverts[] = {
    // The 31 special formats, in their order.
    {"YearDots", "yyyy.mm.dd", "2020.01.15", "2020-01-15"},
    {"DayDots", "dd.mm.yyyy", "15.01.2020", "15-01-2020"},
    {"EightDigits", "yyyymmdd", "20200115", "2020-01-15"},
    {"YearMonth", "yyyymm", "202001", "2020-01-01"},
    {"SixDigits", "yymmdd", "200115", "20-01-15"},
    {"DaySlashShortYear", "dd/mm/yy", "15/01/20", "20-01-15"},
    {"DayDotShortYear", "dd.mm.yy", "15.01.20", "20-01-15"},
    {"DayDashShortYear", "dd-mm-yy", "15-01-20", "20-01-15"},
    {"ShortYearDots", "yy.mm.dd", "20.01.15", "20-01-15"},
    {"ShortYearSlashes", "yy/mm/dd", "20/01/15", "20-01-15"},
    {"DayMonthName", "dd mon yy", "15 JAN 20", "20 JAN 15"},
    {"MonthNameDay", "mon dd, yy", "JAN 15, 20", "20 JAN 15"},
    {"IsoT", "yyyy-mm-ddThh24:mi:ss.fff", "2020-01-15T10:11:12.345", "2020-01-15 10:11:12"},
    {"MonthFirstDotted", "mm.dd.yyyy hh24.mi.ss", "01.15.2020 10.11.12", "01/15/2020 10:11:12"},
    {"DayDotsTime", "dd.mm.yyyy hh24:mi:ss", "15.01.2020 10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreT", "yyyy_mm_dd_hh24:mi:ss", "2020_01_15_10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreDate", "yyyy_mm_dd hh24:mi:ss", "2020_01_15 10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreAll", "yyyy_mm_dd hh24_mi_ss", "2020_01_15 10_11_12", "2020-01-15 10:11:12"},
    {"DigitsTime", "yyyymmdd hh24:mi:ss", "20200115 10:11:12", "2020-01-15 10:11:12"},
    {"DashDotted", "yyyy-mm-dd-hh24.mi.ss.ffffff", "2020-01-15-10.11.12.123456", "2020-01-15 10.11.12"},
    // Mended: the rewrite has cut the fraction already; the seconds stay.
    {"DottedTimeTwoKeepsSeconds", "yyyy-mm-dd hh24.mi.ss.ff", "2020-01-15 10.11.12.34", "2020-01-15 10.11.12"},
    {"DottedDateThreeKeepsSeconds", "yyyy.mm.dd hh24:mi:ss.fff", "2020.01.15 10:11:12.345",
     "2020-01-15 10:11:12"},
    {"FourteenDigits", "yyyymmddhh24miss", "20200115101112", "2020-01-15 10:11:12"},
    {"TrailingDot", "dd.mm.yyyy.", "15.01.2020.", "2020-01-15"},
    {"TrailingDotTime", "dd.mm.yyyy. hh24:mi:ss", "15.01.2020. 10:11:12", "2020-01-15 10:11:12"},
    {"ColonDate", "yyyy:mm:dd", "2020:01:15", "2020-01-15"},
    {"ColonDateTime", "yyyy:mm:dd hh24:mi:ss", "2020:01:15 10:11:12", "2020-01-15 10:11:12"},
    {"ColonDateTimeZone", "yyyy:mm:dd hh24:mi:ssTZR", "2020:01:15 10:11:12+02:00", "2020-01-15 10:11:12"},
    {"ColonDateTimeNoZone", "yyyy:mm:dd hh24:mi:ssTZR", "2020:01:15 10:11:12", "2020-01-15 10:11:12"},
    {"UnixStyle", "dy mon dd hh24:mi:ss TZR yyyy", "Tue Oct 13 10:11:12 +0200 2020", "oct 13  2020 10:11:12"},
    {"ApacheStyle", "dd/mon/yyyy:hh24:mi:ss TZR", "15/Oct/2020:10:11:12 +0200", "15/oct/2020 10:11:12"},
    {"Utc", "yyyy-mm-dd hh24:mi:ss UTC", "2020-01-15 10:11:12 UTC", "2020-01-15 10:11:12"},
    // Clean-up alone.
    {"IsoZ", "yyyy-mm-ddThh24:mi:ssZ", "2020-01-15T10:11:12Z", "2020-01-15 10:11:12"},
    {"IsoLowerT", "yyyy-mm-ddThh24:mi:ssZ", "2020-01-15t10:11:12Z", "2020-01-15 10:11:12"},
    {"StandardTextPasses", "yyyy-mm-dd hh:mi:ss", "2020-01-15 10:11:12", "2020-01-15 10:11:12"},
    {"DisplayNameAppliesRawFormat", "yyyy-mm-dd hh:mi:ss.nnnnnn", "2020-01-15 10:11:12.123456",
     "2020-01-15 10:11:12"},
    {"FractionFormatWithoutFraction", "yyyy-mm-dd hh:mi:ss.nnn", "2020-01-15 10:11:12", "2020-01-15 10:11:12"},
    // Mended: month and day names keep their "T" outside the ISO formats.
    {"MonthNameKeepsT", "dd/mon/yyyy", "15/OCT/2020", "15/OCT/2020"},
    {"UnknownFormatOnlyCleans", "no such format", "2020-01-15Z", "2020-01-15"},
    {"EmptyStaysEmpty", "yyyymmdd", "", ""},
};

// The lambda names each case after its row, as in
// Formats/AccessConvert.GivesTheTextAccessReads/IsoZ, so row names must be unique and free of
// spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Formats, AccessConvert, ::testing::ValuesIn(kConverts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AccessDateFormatParser, NamesTheSpecialFormats)
{
    auto parser = EnglishParser();
    EXPECT_EQ(parser->GetDefaultFormat(), QStringLiteral("yyyy-mm-dd hh:mi:ss"));
    const QStringList choices = parser->GetFormatChoices();
    // Position matters here: the automatic choice has to lead the list, while the next check only
    // asks for presence.
    EXPECT_EQ(choices.first(), QStringLiteral("Auto Detect"));
    EXPECT_TRUE(choices.contains(QStringLiteral("yyyy-mm-dd hh:mi:ss.nnn")));
    // Display names differ from the format behind them: hh stands for hh24 and each n for an f, so
    // .nnnnnn becomes .ffffff.
    EXPECT_EQ(parser->DisplayToFormat(QStringLiteral("yyyy-mm-dd hh:mi:ss.nnnnnn")),
              QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffff"));
}

// A display name stands for one format: two formats sharing one could not be
// told apart in the choices list.
TEST(AccessDateFormatParser, DisplayNamesAreUnique)
{
    auto parser = EnglishParser();
    QStringList seen;
    for (const QString &choice : parser->GetFormatChoices()) {
        // Case is ignored, so two names that differ only in capitals count as duplicates as well.
        EXPECT_FALSE(seen.contains(choice, Qt::CaseInsensitive)) << choice.toStdString();
        seen << choice;
    }
    // Guards the loop above, which would pass on an empty list, and asks for more choices than the
    // 31 special formats.
    EXPECT_GT(seen.size(), 31);
}

struct ShortcutCase
{
    const char *name;
    const char *format;
    // True if conversion with this format may do nothing except remove a final Z.
    bool onlyZ;
};

class AccessShortcut : public ::testing::TestWithParam<ShortcutCase>
{
};

TEST_P(AccessShortcut, PromisesOnlyWhatHolds)
{
    auto parser = EnglishParser();
    EXPECT_EQ(parser->ConvertsOnlyTrailingZ(QString::fromUtf8(GetParam().format)), GetParam().onlyZ);
}

// Plain year-first formats and the empty format qualify. Formats that need a rewrite, cut a
// fraction, contain a month name or a "T", or are detected per record do not, because their values
// can change in other ways.
const ShortcutCase kShortcuts[] = {
    {"DefaultDisplay", "yyyy-mm-dd hh:mi:ss", true},
    {"DateOnly", "yyyy-mm-dd", true},
    {"Empty", "", true},
    {"Special", "yyyymmdd", false},
    {"Fraction", "yyyy-mm-dd hh:mi:ss.nnn", false},
    {"MonthName", "dd mon yyyy", false},
    {"Iso", "yyyy-mm-ddThh24:mi:ssZ", false},
    {"PerRecord", "detect per record", false},
    {"Excel", "Excel Date", false},
};

INSTANTIATE_TEST_SUITE_P(Formats, AccessShortcut, ::testing::ValuesIn(kShortcuts),
                         [](const auto &info) { return std::string(info.param.name); });

// Where the shortcut holds, it must give what the conversion gives.
TEST(AccessShortcut, AgreesWithTheConversion)
{
    auto parser = EnglishParser();
    // The last two values carry a "T" and other letters inside words, which would expose a
    // conversion that strips more than the final Z.
    const QStringList values = {QStringLiteral("2020-01-15 10:11:12"), QStringLiteral("2020-01-15Z"),
                                QStringLiteral("15 OCT 2020"), QStringLiteral("Tue 10:11:12 PM")};
    for (const QString &format : parser->GetFormatChoices()) {
        // Formats without the promise are left out, as their conversion may rewrite the value. The
        // table above makes sure that some formats do give it.
        if (!parser->ConvertsOnlyTrailingZ(format))
            continue;
        for (const QString &v : values) {
            QString expected = v;
            // Builds the shortcut's result by hand: 2020-01-15Z becomes 2020-01-15, and the other
            // three values stay as they are.
            if (expected.endsWith(QLatin1Char('Z')))
                expected.chop(1);
            EXPECT_EQ(parser->ConvertValue(v, format), expected) << format.toStdString();
        }
    }
}

} // namespace
