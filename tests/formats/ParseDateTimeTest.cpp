// Parsing a value into a date-time by the capturing groups of its format's
// detection expression, including the values that must raise instead of
// silently becoming 1900-01-01 or January.
#include "FormatTestLocales.h"
#include "formats/UDateFormatParser.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace formatstest;

namespace {

// Parses values under a named format and compares the result, written out as text, with a literal.
// One table holds values that must parse and a second holds values that must raise EConvertError
// with a given message part. Two closing tests cover display names and the round trip from
// DetectFormat to ParseDateTime. The enum lets a table row choose the injected locale by a plain
// constant, and the parser is built from it when the case runs.
enum class Words { English, German };

struct ParseCase
{
    const char *Name;
    const char *Value;
    const char *Format;
    const char *Expected;  // yyyy-mm-dd hh:nn:ss.zzz
    // Defaults to English, so just the rows with German words have to name a locale.
    Words Locale = Words::English;
};

// Returns a new parser owned by the caller, so no state is carried from one case to the next.
std::unique_ptr<TDateFormatParser> Parser(Words words)
{
    return NewDateFormatParser(words == Words::German ? GermanLocale() : EnglishLocale());
}

// In this pattern "mm" is the month and "nn" the minute, unlike the "mi" of the parsed formats.
// Milliseconds are the finest unit shown, so further fraction digits cannot be seen in a
// comparison.
QString Text(TDateTime value)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), value);
}

class ParseDateTime : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseDateTime, ReadsTheFieldsOfTheFormat)
{
    const ParseCase &c = GetParam();
    auto parser = Parser(c.Locale);
    EXPECT_EQ(Text(parser->ParseDateTime(QString::fromUtf8(c.Value), QString::fromUtf8(c.Format))),
              QString::fromUtf8(c.Expected));
}

// Missing parts are filled in: a time alone falls on 1900-01-01, so "24:00:00" becomes 1900-01-02,
// and "202001" gets day 1. With a PM word 10 becomes 22 and 12 stays 12; with AM 12 becomes 0. A
// fraction of two digits is dropped, while "123456" gives 123 milliseconds. The spreadsheet
// formats take the number as days since 1899-12-30, so 0.75 is 18:00 on that day and not on
// 1900-01-01. "20-01-15" under "dd-mm-yy hh24:mi" is read year first, because the expression's
// groups decide and not the letters of the name.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseDateTime,
    ::testing::Values(
        ParseCase{"DateAndTime", "2020-01-15 10:11:12", "yyyy-mm-dd hh24:mi:ss", "2020-01-15 10:11:12.000"},
        ParseCase{"MonthWord", "15 JAN 2020", "dd mon yyyy", "2020-01-15 00:00:00.000"},
        ParseCase{"TwoFractionDigitsAreDropped", "2020-01-15 10:11:12.34", "yyyy-mm-dd hh24:mi:ss.ff",
                  "2020-01-15 10:11:12.000"},
        ParseCase{"SixFractionDigits", "2020-01-15 10:11:12.123456", "yyyy-mm-dd hh24:mi:ss.ffffff",
                  "2020-01-15 10:11:12.123"},
        ParseCase{"NineFractionDigits", "2020-01-15 10:11:12.987654321", "yyyy-mm-dd hh24:mi:ss.fffffffff",
                  "2020-01-15 10:11:12.987"},
        ParseCase{"CenturyGroup", "19991231", "yyyymmdd", "1999-12-31 00:00:00.000"},
        ParseCase{"TwoDigitYearIs20xx", "991231", "yymmdd", "2099-12-31 00:00:00.000"},
        ParseCase{"PmAddsTwelve", "01/15/2020 10:30:00 PM", "mm/dd/yyyy hh:mi:ss AM", "2020-01-15 22:30:00.000"},
        ParseCase{"TwelvePmIsNoon", "01/15/2020 12:30:00 PM", "mm/dd/yyyy hh:mi:ss AM",
                  "2020-01-15 12:30:00.000"},
        ParseCase{"TwelveAmIsMidnight", "01/15/2020 12:30:00 AM", "mm/dd/yyyy hh:mi:ss AM",
                  "2020-01-15 00:30:00.000"},
        ParseCase{"AmWordGluedToTheTime", "JAN 15 2020 12:05AM", "mon dd yyyy hh:miAM", "2020-01-15 00:05:00.000"},
        ParseCase{"ZoneIsNotApplied", "2020-01-15 10:11:12+05:30", "yyyy-mm-dd hh24:mi:ssTZR",
                  "2020-01-15 10:11:12.000"},
        ParseCase{"ZoneAfterDayName", "TUE JAN 15 2020 10:11:12 GMT+0100", "dy mon dd yyyy hh24:mi:ss GMTTZR",
                  "2020-01-15 10:11:12.000"},
        ParseCase{"ZoneBeforeYear", "TUE JAN 15 10:11:12 +0100 2020", "dy mon dd hh24:mi:ss TZR yyyy",
                  "2020-01-15 10:11:12.000"},
        ParseCase{"MonthWordBetweenSlashes", "15/JAN/2020:10:11:12 +0100", "dd/mon/yyyy:hh24:mi:ss TZR",
                  "2020-01-15 10:11:12.000"},
        ParseCase{"MillisecondsAfterColon", "JAN 15 2020 10:11:12:123AM", "mon dd yyyy hh:mi:ss:fffAM",
                  "2020-01-15 10:11:12.123"},
        ParseCase{"FullMonthName", "15 December 2020", "dd mon yyyy", "2020-12-15 00:00:00.000"},
        ParseCase{"Hour24IsTheNextMidnight", "24:00:00", "hh24:mi:ss", "1900-01-02 00:00:00.000"},
        ParseCase{"YearMonth", "202001", "yyyymm", "2020-01-01 00:00:00.000"},
        ParseCase{"GroupsOfRow74", "20-01-15 10:11", "dd-mm-yy hh24:mi", "2020-01-15 10:11:00.000"},
        ParseCase{"ExcelDateIsTheSerial", "43831", "Excel Date", "2020-01-01 00:00:00.000"},
        ParseCase{"ExcelDateTimeIsTheSerial", "43831.5", "Excel DateTime", "2020-01-01 12:00:00.000"},
        ParseCase{"ExcelTimeIsTheSerial", "0.75", "Excel Time", "1899-12-30 18:00:00.000"},
        ParseCase{"DetectPerRecord", "15/01/2020 10:11", "detect per record", "2020-01-15 10:11:00.000"},
        ParseCase{"AutoDetect", "2020-01-15T10:11:12", "Auto Detect", "2020-01-15 10:11:12.000"},
        ParseCase{"LocalePmWord", "10:30:00 nachm.", "hh24:mi:ss AM", "1900-01-01 22:30:00.000", Words::German},
        ParseCase{"LocaleMonthAbbreviation", "15 Okt. 2020", "dd mon yyyy", "2020-10-15 00:00:00.000",
                  Words::German},
        ParseCase{"LocaleMonthInCapitals", "15 OKT. 2020", "dd mon yyyy", "2020-10-15 00:00:00.000",
                  Words::German},
        ParseCase{"LocaleFullMonthName", "15 Dezember 2020", "dd mon yyyy", "2020-12-15 00:00:00.000",
                  Words::German}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.Name); });

struct FailCase
{
    const char *Name;
    const char *Value;
    const char *Format;
    // A fragment is enough, because the check looks for it anywhere in the message.
    const char *MessagePart;
};

class ParseDateTimeFails : public ::testing::TestWithParam<FailCase>
{
};

TEST_P(ParseDateTimeFails, WithAConversionError)
{
    const FailCase &c = GetParam();
    auto parser = Parser(Words::English);
    try {
        parser->ParseDateTime(QString::fromUtf8(c.Value), QString::fromUtf8(c.Format));
        // Reached when no exception came; without it a value that parses quietly would pass.
        FAIL() << "no error for " << c.Value;
    } catch (const EConvertError &e) {
        // On a mismatch the whole message is printed, since the check itself would report no more
        // than a false condition.
        EXPECT_TRUE(e.Message.contains(QString::fromUtf8(c.MessagePart))) << e.Message.toStdString();
    }
}

// The rows fail at different stages: an unknown format name, a value that does not fit its
// expression, a month word without a number, and fields that form no date. The parser does not
// trim, so " 2020-01-15" is refused and callers must strip blanks first. "2020-00-15" fits the
// expression and fails later, which is why its message shows the numbers read, "2020-0-15
// 0:0:0.0", and not the original text. "24:30:00" raises although "24:00:00" is accepted above.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseDateTimeFails,
    ::testing::Values(
        FailCase{"ValueOfAnotherShape", "2020-01-15", "dd/mm/yyyy",
                 "'2020-01-15' does not have the date format 'dd/mm/yyyy'"},
        FailCase{"LowerCaseT", "2020-01-15t10:11:12", "yyyy-mm-ddThh24:mi:ss", "does not have the date format"},
        FailCase{"Untrimmed", " 2020-01-15", "yyyy-mm-dd", "does not have the date format"},
        FailCase{"UnknownFormat", "2020-01-15", "no such format", "'no such format' is not a known date format"},
        FailCase{"EmptyFormat", "2020-01-15", "", "is not a known date format"},
        FailCase{"UnknownMonthWord", "15 XYZ 2020", "dd mon yyyy", "'XYZ' is not a valid month name"},
        FailCase{"MonthZero", "2020-00-15", "yyyy-mm-dd", "'2020-0-15 0:0:0.0' is not a valid date and time"},
        FailCase{"DayBeyondTheMonth", "2020-02-30", "yyyy-mm-dd", "is not a valid date and time"},
        FailCase{"PastMidnight", "24:30:00", "hh24:mi:ss", "is not a valid date and time"},
        FailCase{"SerialOfAnotherShape", "43831,5", "Excel DateTime", "does not have the date format"},
        FailCase{"DetectPerRecordOfNoDate", "xyz", "detect per record", "'xyz' is not a date or time of a known format"},
        FailCase{"YearZero", "0000-01-15", "yyyy-mm-dd", "is not a valid date and time"}),
    [](const ::testing::TestParamInfo<FailCase> &info) { return std::string(info.param.Name); });

TEST(ParseDateTimeNames, ADisplayNameStandsForItsFormat)
{
    // TDisplayParser shows "hh24" as "hh", so its display names differ from the raw format names.
    auto parser = NewDateFormatParser<TDisplayParser>(EnglishLocale());
    // The display name has to lead back to the "hh24" format it stands for.
    EXPECT_EQ(Text(parser->ParseDateTime(QStringLiteral("2020-01-15 10:11:12"),
                                         QStringLiteral("yyyy-mm-dd hh:mi:ss"))),
              QStringLiteral("2020-01-15 10:11:12.000"));
    // The raw name must keep working beside the display name, so both calls give the same moment.
    EXPECT_EQ(Text(parser->ParseDateTime(QStringLiteral("2020-01-15 10:11:12"),
                                         QStringLiteral("yyyy-mm-dd hh24:mi:ss"))),
              QStringLiteral("2020-01-15 10:11:12.000"));
}

TEST(ParseDateTimeNames, EveryRowSampleParsesUnderItsOwnFormat)
{
    // A detected format always parses the value it was detected from (the
    // spreadsheet kinds parse to the default date).
    auto parser = Parser(Words::English);
    // The samples vary in separators, fraction, zone and month word, but share one date so that a
    // single check fits them all.
    const QStringList samples = {
        QStringLiteral("2020-01-15 10:11:12.1234567 +01:00"), QStringLiteral("JAN 15, 2020"),
        QStringLiteral("2020_01_15 10_11_12"), QStringLiteral("01.15.2020 10.11.12"),
        QStringLiteral("2020-01-15-10.11.12.123456"), QStringLiteral("15.01.2020. 10:11:12")};
    for (const QString &sample : samples) {
        // The detected name goes straight into ParseDateTime, so a format that DetectFormat
        // returns but ParseDateTime does not know would raise here.
        const QString format = parser->DetectFormat(sample);
        const QString text = Text(parser->ParseDateTime(sample, format));
        // Just the date is compared, since the times differ: "JAN 15, 2020" has none, while others
        // carry fractions.
        EXPECT_TRUE(text.startsWith(QLatin1String("2020-01-15"))) << sample.toStdString() << " " << text.toStdString();
    }
}

} // namespace
