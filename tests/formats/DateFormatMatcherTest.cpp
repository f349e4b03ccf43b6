// The matchers read the parser of a table structure on every call (the
// structure replaces it when its kind changes) and answer per destination kind.
#include "FormatTestLocales.h"
#include "formats/UDateFormatMatcher.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace formatstest;

namespace {

// Stands in for a table structure. It owns the parser and hands out a plain pointer, and both
// members are public so that a test can drop or swap the parser between two calls of a matcher.
class TFakeStruct : public IDateFormatSource
{
public:
    // The pointer is null after a reset and dangles once Parser is replaced, so a caller must ask
    // again and not keep it.
    TDateFormatParser *GetDateFormatParser() const override { return Parser.get(); }
    bool IsDateTimeField(const QString &fieldName) const override
    {
        // Only the asked name is lowered, so the entries of DateFields must be lower case
        // themselves: "Ordered" finds "ordered".
        return DateFields.contains(fieldName.toLower());
    }

    std::unique_ptr<TDateFormatParser> Parser = NewDateFormatParser(EnglishLocale());
    QSet<QString> DateFields = {QStringLiteral("ordered")};
};

} // namespace

// The base class takes a parser directly and offers its choices, but gives no format even for a
// date field with a clear date in it.
TEST(DateFormatMatcher, BaseMatcherAnswersNothing)
{
    auto parser = NewDateFormatParser(EnglishLocale());
    TDateFormatMatcher matcher(parser.get());
    EXPECT_EQ(matcher.MatchColumnFormat(QStringLiteral("ordered"), 1, SampleColumn({QStringLiteral("2020-01-15")})),
              QString());
    // The 88 rows of the detection table plus "Auto Detect".
    EXPECT_EQ(matcher.GetFormatChoices().size(), 89);
    EXPECT_TRUE(TDateFormatMatcher().GetFormatChoices().isEmpty());
}

// The field name decides first: "name" holds a clear date and still gets nothing because the
// source does not list it. For a listed field the answer is never blank here, as "xyz" falls back
// to the default format.
TEST(DateFormatMatcher, TableMatcherDetectsDateFieldsOnly)
{
    TFakeStruct table;
    TTableDateFormatMatcher matcher(&table);
    EXPECT_EQ(matcher.MatchColumnFormat(QStringLiteral("name"), 1, SampleColumn({QStringLiteral("2020-01-15")})),
              QString());
    EXPECT_EQ(matcher.MatchColumnFormat(QStringLiteral("Ordered"), 1, SampleColumn({QStringLiteral("15/01/2020")})),
              QStringLiteral("dd/mm/yyyy"));
    // Undetectable values and plain numbers still get a display name.
    EXPECT_EQ(matcher.MatchColumnFormat(QStringLiteral("ordered"), 1, SampleColumn({QStringLiteral("xyz")})),
              QStringLiteral("yyyy-mm-dd hh24:mi:ss"));
    EXPECT_EQ(matcher.MatchColumnFormat(QStringLiteral("ordered"), 1, SampleColumn({QStringLiteral("43831")})),
              QStringLiteral("Excel Date"));
}

// A structure may have no parser at all. Both matchers must then answer with an empty string, and
// the choices with an empty list, without touching the null pointer.
TEST(DateFormatMatcher, NoParserMeansNoFormatAndNoChoices)
{
    TFakeStruct table;
    table.Parser.reset();
    TTableDateFormatMatcher tableMatcher(&table);
    TFileDateFormatMatcher fileMatcher(&table);
    EXPECT_EQ(tableMatcher.MatchColumnFormat(QStringLiteral("ordered"), 1, SampleColumn({QStringLiteral("2020-01-15")})),
              QString());
    EXPECT_EQ(fileMatcher.MatchColumnFormat(QStringLiteral("x"), 1, SampleColumn({QStringLiteral("2020-01-15")})),
              QString());
    EXPECT_TRUE(tableMatcher.GetFormatChoices().isEmpty());
}

struct FileCase
{
    const char *Name;
    // The last cell with text in it; the test puts a date before it and an empty cell after it.
    const char *LastValue;
    // An empty string means that the matcher gives no format.
    const char *Expected;
};

class FileMatcher : public ::testing::TestWithParam<FileCase>
{
};

// Unlike the table matcher, the file matcher asks no field list, so "any field" will do, and it
// has no default to fall back on.
TEST_P(FileMatcher, GivesNoFormatForNumbersAndUndetectableValues)
{
    TFakeStruct table;
    TFileDateFormatMatcher matcher(&table);
    // The leading date shows that an undetectable last value is not replaced by an earlier good
    // one, and the trailing null cell shows that empty cells are passed over: "15.01.2020" still
    // decides, giving dd.mm.yyyy.
    const TSampleRows rows = SampleColumn({QStringLiteral("2020-01-15"), QString::fromUtf8(GetParam().LastValue), QString()});
    EXPECT_EQ(matcher.MatchColumnFormat(QStringLiteral("any field"), 1, rows), QString::fromUtf8(GetParam().Expected));
}

// Being all digits is not what rules a value out: 202001 detects as yyyymm and is dropped, while
// 200101 detects as yymmdd and is kept.
INSTANTIATE_TEST_SUITE_P(
    Values, FileMatcher,
    ::testing::Values(FileCase{"ExcelDate", "43831", ""}, FileCase{"ExcelTime", "0.5", ""},
                      FileCase{"YearMonth", "202001", ""}, FileCase{"TwoDigitYearMonthDay", "200101", "yymmdd"},
                      FileCase{"Undetectable", "xyz", ""}, FileCase{"NotAvailableIsAValue", "N/A", ""},
                      FileCase{"Date", "15.01.2020", "dd.mm.yyyy"}),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.Name); });

TEST(DateFormatMatcher, FileMatcherWithNoValueGivesNoFormat)
{
    TFakeStruct table;
    TFileDateFormatMatcher matcher(&table);
    EXPECT_EQ(matcher.MatchColumnFormat(QStringLiteral("x"), 1, SampleColumn({QString(), QString()})), QString());
}

// Assigning to Parser destroys the old object, so a matcher that had stored the pointer when it
// was built would now read freed memory.
TEST(DateFormatMatcher, AReplacedParserIsUsedAtOnce)
{
    TFakeStruct table;
    TTableDateFormatMatcher matcher(&table);
    EXPECT_TRUE(matcher.GetFormatChoices().contains(QStringLiteral("yyyy-mm-dd hh24:mi:ss")));
    table.Parser = NewDateFormatParser<TDisplayParser>(EnglishLocale());
    EXPECT_TRUE(matcher.GetFormatChoices().contains(QStringLiteral("yyyy-mm-dd hh:mi:ss")));
    // The value is row 20, "yyyy-mm-dd hh24:mi", and comes back in the display wording of the new
    // parser.
    EXPECT_EQ(matcher.MatchColumnFormat(QStringLiteral("ordered"), 1, SampleColumn({QStringLiteral("2020-01-15 10:11")})),
              QStringLiteral("yyyy-mm-dd hh:mi"));
}
