// The date format parser: two-phase construction with the kind's hooks, column
// detection, value conversion (serial numbers, display names, "detect per
// record") and the clean-up steps a kind chains after every conversion.
#include "FormatTestLocales.h"
#include "formats/UDateFormatParser.h"

#include "platform/rtl/SysUtils.h"
#include "foundation/URttiUtil.h"

#include <gtest/gtest.h>

using namespace formatstest;

namespace {

// A destination kind as the database plug-ins write one: one special format,
// its own display vocabulary and the full clean-up chain.
class TKindDateFormatParser : public TDateFormatParser
{
public:
    using TDateFormatParser::TDateFormatParser;

    // Plain text replacement, so "yyyy-mm-dd hh24:mi:ss.fff" becomes "yyyy-mm-dd hh:mi:ss.nnn".
    // The results must stay distinct over the table, because DisplayToFormat has to find the way
    // back; the count of 89 choices below depends on it.
    QString FormatToDisplay(const QString &format) const override
    {
        QString display = format;
        display.replace(QLatin1String("hh24"), QLatin1String("hh"));
        display.replace(QLatin1Char('f'), QLatin1Char('n'));
        return display;
    }

    // The zone step alone, on a value under a format.
    QString StripTimeZoneOf(const QString &value, const QString &format)
    {
        // Sets the two fields that the clean-up steps work on and runs one step, so a result
        // cannot be owed to another step of the chain.
        CurrentValue = value;
        CurrentFormat = format;
        StripTimeZone();
        return CurrentValue;
    }

protected:
    // A virtual call made in a base constructor would not reach this override, which is why the
    // list is filled from Init, once the object is complete.
    void InitSpecialFormats() override { SpecialFormats << QStringLiteral("yyyymmdd"); }

    // Rewrites CurrentValue in place, before the clean-up. It tests the format itself because the
    // same hook serves whatever formats the kind has listed.
    void ConvertSpecialFormat() override
    {
        // The length check keeps odd input whole: "20200115" becomes "2020-01-15", but a value of
        // "2020" would otherwise turn into "2020--".
        if (CurrentFormat == QLatin1String("yyyymmdd") && CurrentValue.size() == 8)
            CurrentValue = CurrentValue.left(4) + QLatin1Char('-') + CurrentValue.mid(4, 2)
                           + QLatin1Char('-') + CurrentValue.mid(6, 2);
    }

    // The steps share CurrentValue, so each sees what the one before has left.
    // ISODate("2020-01-15T10:11:12.123Z") loses its wrapper first, then the Z, then ".123", and
    // then has its T replaced, ending as "2020-01-15 10:11:12". With the zone gone first, the
    // fraction in "10:11:12.123456-05:30" stands at the end when its own step runs.
    void CleanValue() override
    {
        TranslateMonthNames();
        TranslateAmPm();
        UnwrapISODate();
        StripTimeZone();
        StripTrailingZ();
        StripFraction();
        ReplaceTSeparator();
        StripDayName();
    }
};

// The plain base class, used where raw format names and uncleaned values are expected.
std::unique_ptr<TDateFormatParser> BaseParser()
{
    return NewDateFormatParser(EnglishLocale());
}

// The kind with its overrides in force; a test passes another locale to check the translation of
// month and AM/PM words.
std::unique_ptr<TKindDateFormatParser> KindParser(const TFormatLocale &locale = EnglishLocale())
{
    return NewDateFormatParser<TKindDateFormatParser>(locale);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

TEST(DateFormatParserInit, HooksOfTheKindAreInForceAfterInit)
{
    auto parser = KindParser();
    // The base default has "hh24", so the missing "24" shows that the kind's FormatToDisplay was
    // used for it.
    EXPECT_EQ(parser->GetDefaultFormat(), QStringLiteral("yyyy-mm-dd hh:mi:ss"));
    const QStringList choices = parser->GetFormatChoices();
    // Asserted before first() is called, which must not be used on an empty list.
    ASSERT_EQ(choices.size(), 89);
    EXPECT_EQ(choices.first(), QStringLiteral("Auto Detect"));
    EXPECT_TRUE(choices.contains(QStringLiteral("yyyy-mm-dd hh:mi:ss.nnnnnn")));
    EXPECT_FALSE(choices.contains(QStringLiteral("yyyy-mm-dd hh24:mi:ss")));
    // The lookup ignores case but returns the raw table name in its own case.
    EXPECT_EQ(parser->DisplayToFormat(QStringLiteral("YYYY-MM-DD HH:MI:SS.NNNNNN")),
              QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffff"));
    EXPECT_EQ(parser->ConvertValue(QStringLiteral("20200115"), QStringLiteral("yyyymmdd")),
              QStringLiteral("2020-01-15"));
}

// "Auto Detect" takes index 0, so row n of the detection table is choice n: row 1 is at(1) and row
// 88, "Excel DateTime", is last.
TEST(DateFormatParserInit, BaseChoicesAreAutoDetectAndTheTableInOrder)
{
    auto parser = BaseParser();
    const QStringList choices = parser->GetFormatChoices();
    ASSERT_EQ(choices.size(), 89);
    EXPECT_EQ(choices.at(1), QStringLiteral("dd/mon/yyyy:hh24:mi:ss TZR"));
    EXPECT_EQ(choices.last(), QStringLiteral("Excel DateTime"));
    EXPECT_EQ(parser->GetDefaultFormat(), QStringLiteral("yyyy-mm-dd hh24:mi:ss"));
}

// Builds the object directly and so skips the Init that NewDateFormatParser users rely on. Raising
// makes a forgotten Init visible, where an empty table would just look like values that cannot be
// detected.
TEST(DateFormatParserInit, AParserWhoseInitHasNotRunRefusesWork)
{
    TKindDateFormatParser parser(EnglishLocale());
    EXPECT_THROW(parser.DetectFormat(QStringLiteral("2020-01-15")), Exception);
    EXPECT_THROW(parser.ConvertValue(QStringLiteral("2020-01-15"), QStringLiteral("yyyy-mm-dd")),
                 Exception);
    parser.Init();
    parser.Init();  // a second run changes nothing
    // Still 89, so the second Init has not added the choices again.
    EXPECT_EQ(parser.GetFormatChoices().size(), 89);
}

// Creation by registered name must also end with Init having run, since the caller only knows the
// base type and may use the result at once.
TEST(DateFormatParserInit, MadeByClassNameItIsReadyWithTheKindsHooks)
{
    const QString name = TRttiUtil::RegisterType<TKindDateFormatParser>();
    auto parser = TRttiUtil::CreateObjectAs<TDateFormatParser>(name);
    // Done before the assertion, because a failing ASSERT leaves the test and would keep the class
    // registered for later tests. The object already made stays usable.
    TRttiUtil::UnregisterClass(name);
    ASSERT_TRUE(parser);
    EXPECT_EQ(parser->GetDefaultFormat(), QStringLiteral("yyyy-mm-dd hh:mi:ss"));
    // Passing through detection, "20200115" is found as yyyymmdd and then reaches the kind's
    // special conversion.
    EXPECT_EQ(parser->ConvertValue(QStringLiteral("20200115"), QStringLiteral("detect per record")),
              QStringLiteral("2020-01-15"));
}

namespace {
// Display names that fold every fraction length into one.
class TFoldingParser : public TDateFormatParser
{
public:
    using TDateFormatParser::TDateFormatParser;
    QString FormatToDisplay(const QString &format) const override
    {
        QString display = format;
        // One pass is not enough, as replace works on separate pairs: nine f's become five, then
        // three, then two, then one.
        while (display.contains(QLatin1String("ff")))
            display.replace(QLatin1String("ff"), QLatin1String("f"));
        return display;
    }
};
} // namespace

// Rows 22, 23, 24, 50, 51 and 52 differ only in the number of f's and fold into one display name.
// The list must show it once, while the way back from the name can lead to only one of the six
// formats.
TEST(DateFormatParserInit, AClashingDisplayNameKeepsItsPlaceAndTakesTheLaterFormat)
{
    auto parser = NewDateFormatParser<TFoldingParser>(EnglishLocale());
    const QStringList choices = parser->GetFormatChoices();
    const QString folded = QStringLiteral("yyyy-mm-dd hh24:mi:ss.f");
    EXPECT_EQ(choices.count(folded), 1);
    // Row 22 ("...ss.f") is the first of them, at choice 22 after "Auto Detect".
    EXPECT_EQ(choices.indexOf(folded), 22);
    // Row 52, with nine f's, is the last of them and overwrites the earlier entries.
    EXPECT_EQ(parser->DisplayToFormat(folded), QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffffff"));
}

// ---------------------------------------------------------------------------
// Column detection

TEST(DateFormatParserColumn, TheLastCountedValueDecides)
{
    // The first value alone would give yyyy-mm-dd; the day-first date at the end wins over it.
    auto parser = KindParser();
    const TSampleRows rows = SampleColumn({QStringLiteral("2020-01-15"), QStringLiteral("n/a"),
                                     QString(), QStringLiteral("15/01/2020")});
    EXPECT_EQ(parser->DetectColumnFormat(rows, 1), QStringLiteral("dd/mm/yyyy"));
    // The answer is a display name, with "hh" and "nnn", and not the raw name from the table.
    EXPECT_EQ(parser->DetectColumnFormat(SampleColumn({QStringLiteral("2020-01-15 10:11:12.123")}), 1),
              QStringLiteral("yyyy-mm-dd hh:mi:ss.nnn"));
}

// An undetectable last value gives the default even though a good date stands before it; detection
// does not go back to earlier rows.
TEST(DateFormatParserColumn, NothingDetectedGivesTheDefault)
{
    auto parser = KindParser();
    EXPECT_EQ(parser->DetectColumnFormat(SampleColumn({QStringLiteral("2020-01-15"), QStringLiteral("xyz")}), 1),
              parser->GetDefaultFormat());
    EXPECT_EQ(parser->DetectColumnFormat(SampleColumn({QString(), QString()}), 1), parser->GetDefaultFormat());
    EXPECT_EQ(parser->DetectColumnFormat(TSampleRows(), 1), parser->GetDefaultFormat());
    // A column that even the first row lacks is treated like a column without values. That differs
    // from a later row being too short, which raises.
    EXPECT_EQ(parser->DetectColumnFormat(SampleColumn({QStringLiteral("2020-01-15")}), 5),
              parser->GetDefaultFormat());
}

// The two answers differ only in case: "CANNOT DETECT" when the column has no value, "Cannot
// Detect" when its last value fits no row. A caller that compares them without regard to case
// loses the difference.
TEST(DateFormatParserColumn, RawDetectionTellsNoValueFromNoFormat)
{
    auto parser = KindParser();
    EXPECT_EQ(parser->DetectColumnRawFormat(SampleColumn({QString(), QString()}), 1),
              QStringLiteral("CANNOT DETECT"));
    EXPECT_EQ(parser->DetectColumnRawFormat(SampleColumn({QStringLiteral("2020-01-15"), QStringLiteral("xyz")}), 1),
              QStringLiteral("Cannot Detect"));
    // "N/A" is a value here.
    EXPECT_EQ(parser->DetectColumnRawFormat(SampleColumn({QStringLiteral("2020-01-15"), QStringLiteral("N/A")}), 1),
              QStringLiteral("Cannot Detect"));
    // The raw variant keeps "hh24" and "fff" although the kind has display names of its own.
    EXPECT_EQ(parser->DetectColumnRawFormat(SampleColumn({QStringLiteral("2020-01-15 10:11:12.123")}), 1),
              QStringLiteral("yyyy-mm-dd hh24:mi:ss.fff"));
}

// Only the second row is short, so column 1 passes a check made on the first row. Raising keeps a
// damaged sample from being taken for an empty cell.
TEST(DateFormatParserColumn, ARowShorterThanTheFirstRaises)
{
    auto parser = BaseParser();
    TSampleRows rows = SampleColumn({QStringLiteral("2020-01-15")});
    rows << QStringList{QStringLiteral("only id")};
    EXPECT_THROW(parser->DetectColumnFormat(rows, 1), Exception);
    EXPECT_THROW(parser->DetectColumnRawFormat(rows, 1), Exception);
}

// ---------------------------------------------------------------------------
// Conversion

struct ConvertCase
{
    const char *Name;
    const char *Value;
    // Can be a display name, a raw table name, "detect per record" in any case, or a name that is
    // not known at all.
    const char *Format;
    const char *Expected;
};

// Two parameterized tests hang on this fixture, so each value added to the list runs under both
// the English and the comma settings.
class BaseConvert : public ::testing::TestWithParam<ConvertCase>
{
};

TEST_P(BaseConvert, GivesTheDestinationText)
{
    const ConvertCase &c = GetParam();
    auto parser = BaseParser();
    EXPECT_EQ(parser->ConvertValue(QString::fromUtf8(c.Value), QString::fromUtf8(c.Format)),
              QString::fromUtf8(c.Expected));
}

// Makes "." the thousand separator, the worst case for a serial number: read by these settings,
// 43831.5 could become 438315 and not noon of 2020-01-01.
TEST_P(BaseConvert, SerialNumbersIgnoreACommaLocale)
{
    // Serial numbers are written with "." wherever they come from.
    const ConvertCase &c = GetParam();
    TFormatSettings comma = TFormatSettings::English();
    comma.DecimalSeparator = QLatin1Char(',');
    comma.ThousandSeparator = QLatin1Char('.');
    // Declared before the parser, so the comma settings are already in force while it is built as
    // well as during the conversion.
    const TFormatSettingsScope scope(comma);
    auto parser = NewDateFormatParser(EnglishLocale(QLatin1Char(',')));
    EXPECT_EQ(parser->ConvertValue(QString::fromUtf8(c.Value), QString::fromUtf8(c.Format)),
              QString::fromUtf8(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, BaseConvert,
    ::testing::Values(
        ConvertCase{"ExcelDateTime", "43831.5", "Excel DateTime", "2020-01-01 12:00:00"},
        ConvertCase{"ExcelTime", "0.25", "Excel Time", "06:00:00"},
        ConvertCase{"ExcelDate", "43831", "Excel Date", "2020-01-01"},
        ConvertCase{"TimeRoundsToTheSecond", "0.7", "Excel Time", "16:48:00"},
        ConvertCase{"AlmostMidnightIsMidnight", "0.999999999", "Excel Time", "00:00:00"},
        ConvertCase{"AlmostMidnightIsTheNextDay", "43831.999999999", "Excel DateTime",
                    "2020-01-02 00:00:00"},
        ConvertCase{"QuotedSerial", "'43831'", "Excel Date", "2020-01-01"},
        ConvertCase{"PerRecordSerial", "43831", "detect per record", "2020-01-01"},
        ConvertCase{"PerRecordTime", "0.25", "Detect Per Record", "06:00:00"},
        ConvertCase{"PerRecordDate", "2020-01-15", "detect per record", "2020-01-15"},
        ConvertCase{"UnknownFormatOnlyCleans", "2020-01-15T10:11:12Z", "no such format",
                    "2020-01-15T10:11:12Z"},
        ConvertCase{"EmptyValue", "", "Excel Date", ""},
        ConvertCase{"EmptyValuePerRecord", "", "detect per record", ""}),
    [](const ::testing::TestParamInfo<ConvertCase> &info) { return std::string(info.param.Name); });

// A serial that cannot be read must stop the conversion, since a silent zero would be stored as a
// real time.
TEST(DateFormatParserConvert, AnUnreadableSerialRaisesInsteadOfBecomingMidnight)
{
    auto parser = BaseParser();
    EXPECT_THROW(parser->ConvertValue(QStringLiteral("abc"), QStringLiteral("Excel Date")), EConvertError);
    // The comma is refused as a decimal sign, the counterpart of accepting "." under a comma
    // locale.
    EXPECT_THROW(parser->ConvertValue(QStringLiteral("0,5"), QStringLiteral("Excel Time")), EConvertError);
    try {
        // This one does parse as a number, but that many days lies far beyond year 9999, so the
        // range check has to catch it. The try block is there to compare the message, and FAIL
        // covers the case where nothing is thrown.
        parser->ConvertValue(QStringLiteral("99999999"), QStringLiteral("Excel Date"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("'99999999' is not a valid date and time"));
    }
}

// The chosen format keeps the caller's wording, while the current format is the raw name that was
// really applied. With "detect per record" the current format is therefore the only place to learn
// what was detected.
TEST(DateFormatParserConvert, RemembersTheChosenAndTheAppliedFormat)
{
    auto parser = KindParser();
    parser->ConvertValue(QStringLiteral("2020-01-15 10:11:12.123"), QStringLiteral("yyyy-mm-dd hh:mi:ss.nnn"));
    EXPECT_EQ(parser->GetChosenFormat(), QStringLiteral("yyyy-mm-dd hh:mi:ss.nnn"));
    EXPECT_EQ(parser->GetCurrentFormat(), QStringLiteral("yyyy-mm-dd hh24:mi:ss.fff"));
    parser->ConvertValue(QStringLiteral("43831"), QStringLiteral("detect per record"));
    EXPECT_EQ(parser->GetCurrentFormat(), QStringLiteral("Excel Date"));
}

// The clean-up chain a kind runs after every conversion: each step removes
// only what it is for.
class KindConvert : public ::testing::TestWithParam<ConvertCase>
{
};

// Uses the same case type as BaseConvert, but the kind overrides CleanValue, so here the T, the Z,
// fractions, zones and day names do go away.
TEST_P(KindConvert, CleansOnlyWhatTheStepIsFor)
{
    const ConvertCase &c = GetParam();
    auto parser = KindParser();
    EXPECT_EQ(parser->ConvertValue(QString::fromUtf8(c.Value), QString::fromUtf8(c.Format)),
              QString::fromUtf8(c.Expected));
}

// Several cases hold text that only looks like what a step removes. In "01:00:00.0000000 01:00"
// the time begins like the zone, and only the last part may go. A value without a zone under a TZR
// format must not lose "-15" from its date as if it were an offset. The T of "TUE" and "OCT" is
// not a separator. "OCT" also stays as written, whereas "Oct" is translated to "oct".
INSTANTIATE_TEST_SUITE_P(
    Values, KindConvert,
    ::testing::Values(
        ConvertCase{"DisplayNameAppliesItsFormat", "2020-01-15 10:11:12.123456",
                    "yyyy-mm-dd hh:mi:ss.nnnnnn", "2020-01-15 10:11:12"},
        ConvertCase{"RawNameWorksToo", "2020-01-15 10:11:12.123456", "yyyy-mm-dd hh24:mi:ss.ffffff",
                    "2020-01-15 10:11:12"},
        ConvertCase{"SpecialFormatPerRecord", "20200115", "detect per record", "2020-01-15"},
        ConvertCase{"ZoneFormatWithoutZoneStaysWhole", "2020-01-15 10:11:12", "yyyy-mm-dd hh:mi:ssTZR",
                    "2020-01-15 10:11:12"},
        ConvertCase{"ZoneAfterSeconds", "2020-01-15 10:11:12+01:00", "yyyy-mm-dd hh:mi:ssTZR",
                    "2020-01-15 10:11:12"},
        ConvertCase{"ZoneAfterFraction", "2020-01-15 10:11:12.123456-05:30",
                    "yyyy-mm-dd hh:mi:ss.nnnnnnTZR", "2020-01-15 10:11:12"},
        ConvertCase{"ZoneAfterBlank", "2020-01-15 01:00:00.0000000 01:00",
                    "yyyy-mm-dd hh:mi:ss.nnnnnnn TZR", "2020-01-15 01:00:00"},
        ConvertCase{"FractionFormatWithoutFraction", "2020-01-15 10:11:12", "yyyy-mm-dd hh:mi:ss.nnn",
                    "2020-01-15 10:11:12"},
        ConvertCase{"FractionBeforeAmWord", "JAN 15 2020 10:11:12:123AM", "mon dd yyyy hh:mi:ss:nnnAM",
                    "JAN 15 2020 10:11:12AM"},
        ConvertCase{"ISODateWithZ", "ISODate(\"2020-01-15T10:11:12Z\")", "ISODate", "2020-01-15 10:11:12"},
        ConvertCase{"ISODateKeepsSeconds", "ISODate(\"2020-01-15T10:11:12\")", "ISODate",
                    "2020-01-15 10:11:12"},
        ConvertCase{"ISODateKeepsTheDay", "ISODate(\"2020-01-15\")", "ISODate", "2020-01-15"},
        ConvertCase{"ISODateAnyCaseAndQuote", "isodate('2020-01-15T10:11:12.123Z')", "ISODate",
                    "2020-01-15 10:11:12"},
        ConvertCase{"ISODateWithOffset", " ISODate(\"2020-01-15T10:11:12+01:00\") ", "ISODate",
                    "2020-01-15 10:11:12"},
        ConvertCase{"ISODatePerRecord", "ISODate(\"2020-01-15T10:11:12.5Z\")", "detect per record",
                    "2020-01-15 10:11:12"},
        ConvertCase{"NotAWrapperIsLeftAlone", "ISODATEX", "ISODate", "ISODATEX"},
        ConvertCase{"TBetweenDateAndTime", "2020-01-15T10:11:12", "yyyy-mm-ddThh:mi:ss",
                    "2020-01-15 10:11:12"},
        ConvertCase{"TrailingZ", "2020-01-15T10:11:12Z", "yyyy-mm-ddThh:mi:ssZ", "2020-01-15 10:11:12"},
        ConvertCase{"DayNameKeepsItsT", "TUE JAN 15 2020 10:11:12 GMT+0100",
                    "dy mon dd yyyy hh:mi:ss GMTTZR", "JAN 15 2020 10:11:12"},
        ConvertCase{"DayNameWithComma", "TUE, 15 JAN 2020 10:11:12 +0100", "dy, dd mon yyyy hh:mi:ss TZR",
                    "15 JAN 2020 10:11:12"},
        ConvertCase{"MonthKeepsItsT", "15 OCT 2020", "dd mon yyyy", "15 OCT 2020"},
        ConvertCase{"EnglishMonthWordTranslated", "15 Oct 2020", "dd mon yyyy", "15 oct 2020"}),
    [](const ::testing::TestParamInfo<ConvertCase> &info) { return std::string(info.param.Name); });

TEST(DateFormatParserConvert, LocaleWordsBecomeEnglish)
{
    // The German parser replaces the whole word with its dot, so "Okt." becomes "oct" and "nachm."
    // becomes "PM".
    auto parser = KindParser(GermanLocale());
    EXPECT_EQ(parser->ConvertValue(QStringLiteral("15 Okt. 2020"), QStringLiteral("dd mon yyyy")),
              QStringLiteral("15 oct 2020"));
    EXPECT_EQ(parser->ConvertValue(QStringLiteral("10:30:00 nachm."), QStringLiteral("hh:mi:ss AM")),
              QStringLiteral("10:30:00 PM"));
    // Formats without a month or AM word are not translated.
    EXPECT_EQ(parser->ConvertValue(QStringLiteral("2020-01-15 Okt."), QStringLiteral("yyyy-mm-dd")),
              QStringLiteral("2020-01-15 Okt."));
}

// Tests the zone step away from the rest of the chain, so the fraction must survive in the first
// result.
TEST(DateFormatParserConvert, ZoneStepCutsTheOffsetOnly)
{
    auto parser = KindParser();
    const QString tzr = QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff TZR");
    EXPECT_EQ(parser->StripTimeZoneOf(QStringLiteral("2020-01-15 01:00:00.0000000 01:00"), tzr),
              QStringLiteral("2020-01-15 01:00:00.0000000"));
    EXPECT_EQ(parser->StripTimeZoneOf(QStringLiteral("2020-01-15 10:11:12"), tzr),
              QStringLiteral("2020-01-15 10:11:12"));
    // "ISODate" does not name a zone, yet a value under it may carry one. A bare date must stay
    // whole, though its "-15" resembles an offset.
    EXPECT_EQ(parser->StripTimeZoneOf(QStringLiteral("2020-01-15"), QStringLiteral("ISODate")),
              QStringLiteral("2020-01-15"));
    // A zone given as a word goes too, together with the blank before it.
    EXPECT_EQ(parser->StripTimeZoneOf(QStringLiteral("2020-01-15 10:11:12 GMT"), tzr),
              QStringLiteral("2020-01-15 10:11:12"));
    // Without a zone format nothing is cut.
    EXPECT_EQ(parser->StripTimeZoneOf(QStringLiteral("2020-01-15 10:11:12+01:00"),
                                      QStringLiteral("yyyy-mm-dd hh24:mi:ss")),
              QStringLiteral("2020-01-15 10:11:12+01:00"));
}

// Pins the base answer for 0 as the second argument, the only value tried here: the format comes
// back unchanged.
TEST(DateFormatParserConvert, DBDateFormatIsTheFormatInTheBase)
{
    auto parser = BaseParser();
    EXPECT_EQ(parser->GetDBDateFormat(QStringLiteral("yyyy-mm-dd"), 0), QStringLiteral("yyyy-mm-dd"));
}
