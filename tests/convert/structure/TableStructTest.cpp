// The copy side's table structure: clearing, field types by name, the kind's
// date format parser found by class name, and the sample-based detection of
// date formats, number columns and field types.
#include "platform/rtl/Exception.h"
#include "foundation/URttiUtil.h"
#include "formats/UDateFormatMatcher.h"
#include "formats/UDateFormatParser.h"
#include "convert/UTableStruct.h"

#include <gtest/gtest.h>

namespace {

// Each value becomes a row with a single field, so {"1", "2"} gives two rows and 0 is the only
// column index with data. A test that asks for column 1 of such a sample asks beyond it.
TSampleRows Column(const QStringList &values)
{
    TSampleRows rows;
    for (const QString &v : values)
        rows << QStringList{v};
    return rows;
}

TEST(TableStruct, ClearEmptiesEverythingAndLeavesLoadTypeReplace)
{
    TTableStruct s;
    s.SchemaName = QStringLiteral("dbo");
    s.TableName = QStringLiteral("Orders");
    s.UpdateKey = QStringLiteral("ID");
    // Differs from the Replace expected after Clear, so the check below fails if Clear leaves the
    // load type alone.
    s.LoadType = QStringLiteral("Upsert");
    s.SetFieldNames({"ID", "When"});
    s.AllFieldNames.Add(QStringLiteral("ID"));
    s.DateFormats.SetValues(QStringLiteral("When"), QStringLiteral("auto detect"));
    s.NullIfTexts.SetValues(QStringLiteral("ID"), QStringLiteral("N/A"));
    s.SetFieldType(QStringLiteral("ID"), ftInteger);
    s.Clear();
    EXPECT_EQ(s.LoadType, QStringLiteral("Replace"));
    EXPECT_TRUE(s.SchemaName.isEmpty());
    EXPECT_TRUE(s.TableName.isEmpty());
    EXPECT_TRUE(s.UpdateKey.isEmpty());
    EXPECT_EQ(s.FieldNames.Count(), 0);
    EXPECT_EQ(s.AllFieldNames.Count(), 0);
    EXPECT_EQ(s.DateFormats.Count(), 0);
    EXPECT_EQ(s.NullIfTexts.Count(), 0);
    EXPECT_EQ(s.FieldTypeCount(), 0);
    // Clearing must not leave the structure without a parser: the getter still gives a non-null
    // pointer afterwards.
    EXPECT_TRUE(s.GetDateFormatParser());
}

TEST(TableStruct, FieldTypesByNameIgnoringCaseAndListedInFieldOrder)
{
    TTableStruct s;
    s.SetFieldNames({"ID", "Born", "Note"});
    // The types are set and read in other letter cases than SetFieldNames was given, so a lookup
    // that compares names exactly would fail here.
    s.SetFieldType(QStringLiteral("id"), ftAutoInc);
    s.SetFieldType(QStringLiteral("BORN"), ftDateTime);
    EXPECT_EQ(s.FieldType(QStringLiteral("Id")), ftAutoInc);
    EXPECT_TRUE(s.IsDateTimeField(QStringLiteral("born")));
    EXPECT_FALSE(s.IsDateTimeField(QStringLiteral("ID")));
    EXPECT_FALSE(s.IsDateTimeField(QStringLiteral("Note")));
    // The list takes order and spelling from SetFieldNames, not from the SetFieldType calls: "id"
    // comes out as ID. A field whose type was not set is still listed, as ftUnknown.
    EXPECT_EQ(s.GetFieldTypes().ToStringList(), (QStringList{"ID=ftAutoInc", "Born=ftDateTime", "Note=ftUnknown"}));
}

TEST(TableStruct, AutoDetectFormatIsFoundInAnyLetterCase)
{
    TTableStruct s;
    EXPECT_FALSE(s.HasAutoDetectDateFormat());
    // A format that is spelled out does not count, so the answer stays false until one entry holds
    // the auto detect text.
    s.DateFormats.SetValues(QStringLiteral("a"), QStringLiteral("yyyy-mm-dd"));
    EXPECT_FALSE(s.HasAutoDetectDateFormat());
    s.DateFormats.SetValues(QStringLiteral("b"), QStringLiteral("Auto Detect"));
    EXPECT_TRUE(s.HasAutoDetectDateFormat());
}

// ---------------------------------------------------------------------------
// The kind's parser

class TFakeKindDateFormatParser : public TDateFormatParser
{
};

TEST(TableStructKind, ParserOfTheKindComesFromTheClassRegistry)
{
    // The registered name is the class name without its T behind a U, then a dot, then the class
    // name. SetDBType builds the same text from the kind, so FakeKind leads to
    // TFakeKindDateFormatParser.
    const QString name = TRttiUtil::RegisterType<TFakeKindDateFormatParser>();
    ASSERT_EQ(name, QStringLiteral("UFakeKindDateFormatParser.TFakeKindDateFormatParser"));
    TTableStruct s;
    s.SetFieldType(QStringLiteral("When"), ftDateTime);
    // Made before the kind is set, so the checks further down show whether a matcher that already
    // exists follows a change of kind. Without a kind the parser is the base class.
    TTableDateFormatMatcher matcher(&s);
    EXPECT_EQ(matcher.GetParser()->ClassName(), QStringLiteral("TDateFormatParser"));

    s.SetDBType(QStringLiteral("FakeKind"));
    EXPECT_EQ(s.DBType(), QStringLiteral("FakeKind"));
    ASSERT_TRUE(s.GetDateFormatParser());
    EXPECT_EQ(s.GetDateFormatParser()->ClassName(), QStringLiteral("TFakeKindDateFormatParser"));
    // The test makes no initializing call of its own, so SetDBType has to hand over a parser that
    // is ready for use.
    EXPECT_TRUE(s.GetDateFormatParser()->IsInitialized());
    // The matcher asks the structure each time, so it sees the new parser.
    EXPECT_EQ(matcher.GetParser(), s.GetDateFormatParser());
    EXPECT_TRUE(matcher.IsDateField(QStringLiteral("when")));

    // Setting the kind it already has must keep the parser object, so a pointer taken earlier
    // still matches. The pointer is not used again once the kind changes below.
    TDateFormatParser *same = s.GetDateFormatParser();
    s.SetDBType(QStringLiteral("FakeKind"));
    EXPECT_EQ(s.GetDateFormatParser(), same);

    // An empty kind is valid and brings back the base class parser; it is not looked up as a class
    // name, which would raise.
    s.SetDBType(QString());
    EXPECT_EQ(s.GetDateFormatParser()->ClassName(), QStringLiteral("TDateFormatParser"));
    // The registry outlives this test, so the fake class is taken out again. By now the structure
    // has gone back to the base class parser.
    TRttiUtil::UnregisterClass(name);
}

TEST(TableStructKind, UnknownKindRaisesAndKeepsKindAndParser)
{
    TTableStruct s;
    // Remembered before the failing call, to show that the exception leaves the structure as it
    // was. SetDBType must therefore find the class before it changes the kind or gives up the old
    // parser.
    TDateFormatParser *before = s.GetDateFormatParser();
    try {
        s.SetDBType(QStringLiteral("Nowhere"));
        // FAIL records the failure and returns from the test, so the checks after the try block
        // run only when the exception came.
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not find class type: UNowhereDateFormatParser.TNowhereDateFormatParser"));
    }
    EXPECT_TRUE(s.DBType().isEmpty());
    EXPECT_EQ(s.GetDateFormatParser(), before);
}

// ---------------------------------------------------------------------------
// Column tests

struct NumberTextCase
{
    const char *text;
    bool number;
};

class NumberText : public ::testing::TestWithParam<NumberTextCase>
{
};

TEST_P(NumberText, ReadsCompletelyAsANumber)
{
    // The text is added to the message because this suite has no name generator: its tests are
    // only numbered, and the number alone would not tell which text failed.
    EXPECT_EQ(IsNumberText(QString::fromUtf8(GetParam().text)), GetParam().number) << GetParam().text;
}

// Blanks may lead but not trail. Digits may be missing on one side of the point, as in "3." and
// "+.5", but not on both, and an exponent needs digits. The C function strtod also takes "0x1F",
// "nan" and "inf", so it can not stand in for this check by itself.
INSTANTIATE_TEST_SUITE_P(Table, NumberText,
                         ::testing::Values(NumberTextCase{"12", true}, NumberTextCase{"-1.5", true},
                                           NumberTextCase{"+.5", true}, NumberTextCase{"  3", true},
                                           NumberTextCase{"1e10", true}, NumberTextCase{"2.5E-3", true},
                                           NumberTextCase{"3.", true}, NumberTextCase{"3 ", false},
                                           NumberTextCase{"", false}, NumberTextCase{".", false},
                                           NumberTextCase{"1,5", false}, NumberTextCase{"0x1F", false},
                                           NumberTextCase{"nan", false}, NumberTextCase{"inf", false},
                                           NumberTextCase{"1e", false}, NumberTextCase{"--1", false}));

TEST(SampleColumnTests, EmptyAndNotAvailableValuesAreNotCounted)
{
    EXPECT_TRUE(AllSamplesNumbers(Column({"1", "N/A", "", "3"}), 0));
    EXPECT_TRUE(AllSamplesNumbers(Column({"1", "n/a"}), 0));
    // A column in which no value is left to count is not a number column; the answer is false, not
    // true for want of a counterexample.
    EXPECT_FALSE(AllSamplesNumbers(Column({"", "N/A"}), 0));
    EXPECT_FALSE(AllSamplesNumbers(Column({"1", "2", "x"}), 0));
    // The rows have one field, so column 1 does not exist. The test function answers false here
    // and does not raise, unlike the ReadSourceSample methods.
    EXPECT_FALSE(AllSamplesNumbers(Column({"1"}), 1));
    // Integers may also be written in Pascal's hexadecimal form: $1F is 31. The C form 0x1F is
    // refused by IsNumberText above.
    EXPECT_TRUE(AllSamplesIntegers(Column({"1", "$1F", "-7"}), 0));
    EXPECT_FALSE(AllSamplesIntegers(Column({"1", "2.5"}), 0));
    // The value has digits only but does not fit in 32 bits, so it must not be taken for an
    // integer, although 64 bits would hold it.
    EXPECT_FALSE(AllSamplesIntegers(Column({"1", "99999999999"}), 0));
    EXPECT_TRUE(AllSamplesFloats(Column({"1", "2.5"}), 0));
    // The limit itself is allowed: 256 characters are too long, 255 are not. One long value is
    // enough, whatever the other rows hold.
    EXPECT_TRUE(AnySampleLongerThan255(Column({"a", QString(256, QLatin1Char('x'))}), 0));
    EXPECT_FALSE(AnySampleLongerThan255(Column({QString(255, QLatin1Char('x'))}), 0));
}

TEST(SampleColumnTests, ShortLaterRowsCountAsEmpty)
{
    // The second row has no column 1. It is read as empty and skipped, which leaves "2" as the one
    // value counted, so the column is numeric.
    TSampleRows rows{{"1", "2"}, {"3"}};
    EXPECT_TRUE(AllSamplesNumbers(rows, 1));
    EXPECT_FALSE(AnySampleLongerThan255(rows, 1));
}

// ---------------------------------------------------------------------------
// Field types from samples

struct FieldTypeCase
{
    // Used as the test's name by the generator below, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char *name;
    QStringList values;
    TFieldType type;
};

class FieldTypesFromSamples : public ::testing::TestWithParam<FieldTypeCase>
{
};

TEST_P(FieldTypesFromSamples, DetectsByPrecedence)
{
    const FieldTypeCase &c = GetParam();
    TTableStruct s;
    s.SetFieldNames({"X"});
    s.ReadSourceSampleForFieldTypes(Column(c.values));
    // Comparing the names of the types makes a failure print texts such as ftMemo instead of bare
    // enum numbers.
    EXPECT_EQ(FieldTypeName(s.FieldType(QStringLiteral("X"))), FieldTypeName(c.type));
}

// The cases settle which type wins when several could fit. "202001" could be a year and month but
// reads as a number, so it is ftInteger. The long text has 10 + 246 = 256 characters, one over the
// limit, and becomes ftMemo although it starts with a date. One "x" among numbers makes the column
// ftString.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldTypesFromSamples,
    ::testing::Values(FieldTypeCase{"MixedIsString", {"1", "2", "x"}, ftString},
                      FieldTypeCase{"IntegersWithNotAvailable", {"1", "N/A", "3"}, ftInteger},
                      FieldTypeCase{"Floats", {"1.5", "2"}, ftFloat},
                      FieldTypeCase{"AllEmptyIsString", {"", ""}, ftString},
                      FieldTypeCase{"Dates", {"2020-01-15", "2021-12-31"}, ftDateTime},
                      FieldTypeCase{"FractionsAreTimeStamps", {"2020-01-15 10:11:12.123"}, ftTimeStamp},
                      FieldTypeCase{"LongDateLikeTextIsMemo", {"2020-01-15" + QString(246, QLatin1Char(' '))}, ftMemo},
                      FieldTypeCase{"YearMonthIsNoDate", {"202001", "202112"}, ftInteger},
                      FieldTypeCase{"Texts", {"apple", "pear"}, ftString}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FieldTypesFromSamples, EveryColumnStartsAsStringAndNoRowsLeaveIt)
{
    TTableStruct s;
    s.SetFieldNames({"A", "B"});
    // A type left from before must not survive: the columns are set to ftString before the rows
    // are looked at, so even an empty sample resets A.
    s.SetFieldType(QStringLiteral("A"), ftInteger);
    s.ReadSourceSampleForFieldTypes({});
    EXPECT_EQ(s.FieldType(QStringLiteral("A")), ftString);
    EXPECT_EQ(s.FieldType(QStringLiteral("B")), ftString);
}

TEST(FieldTypesFromSamples, ColumnBeyondTheSampleRaisesThePositionText)
{
    TTableStruct s;
    s.SetFieldNames({"a", "b", "c"});
    try {
        s.ReadSourceSampleForFieldTypes({{"1", "2"}});
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // Field c has index 2, while the last column of a two-column sample has index 1, which the
        // text writes as "2 - 1". Both blanks after the > belong to the message.
        EXPECT_EQ(e.Message, QStringLiteral("TTableStruct.ReadSourceSampleForFieldTypes, FieldName: c FieldIndex: 2 >  "
                                            "Source Column Count: 2 - 1"));
    }
}

// ---------------------------------------------------------------------------
// Date formats from samples

TEST(DateFormatsFromSamples, AutoDetectFormatsAreReplacedByTheDetectedOnes)
{
    TTableStruct s;
    s.SetFieldNames({"Name", "When"});
    s.DateFormats.SetValues(QStringLiteral("When"), QStringLiteral("auto detect"));
    s.DateFormats.SetValues(QStringLiteral("Name"), QStringLiteral("keep me"));
    const TSampleRows rows{{"a", "2020-01-15"}, {"b", "2021-02-16"}};
    s.ReadSourceSample(rows);
    const QString detected = s.DateFormats.Values(QStringLiteral("When"));
    // The expected format comes from the parser itself, so the test does not depend on how the
    // format is spelled. The next check makes sure that the parser did not simply give back the
    // auto detect text.
    EXPECT_EQ(detected, s.GetDateFormatParser()->DetectColumnFormat(rows, 1));
    EXPECT_NE(LowerCase(detected), QStringLiteral("auto detect"));
    EXPECT_EQ(s.DateFormats.Values(QStringLiteral("Name")), QStringLiteral("keep me"));
    EXPECT_FALSE(s.HasAutoDetectDateFormat());
}

TEST(DateFormatsFromSamples, ColumnBeyondTheSampleRaisesWithTwoBlanks)
{
    TTableStruct s;
    // Fields e and f, at 3 and 4, also lie beyond the three columns but have no auto detect
    // format, so they must not raise. Only d does, with its position in this list, 5.
    s.SetFieldNames({"a", "b", "c", "e", "f", "d"});
    s.DateFormats.SetValues(QStringLiteral("d"), QStringLiteral("auto detect"));
    try {
        s.ReadSourceSample({{"1", "2", "3"}});
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("TTableStruct.ReadSourceSample, FieldName: d FieldIndex: 5 >  Source Column Count: 3 - 1"));
    }
}

TEST(DateFormatsFromSamples, FormatOfAColumnNotTakingPartIsLeftAlone)
{
    TTableStruct s;
    s.SetFieldNames({"a"});
    // The name is missing from the field names, so there is no column to detect from; the entry is
    // skipped without an exception.
    s.DateFormats.SetValues(QStringLiteral("other"), QStringLiteral("auto detect"));
    EXPECT_NO_THROW(s.ReadSourceSample({{"2020-01-15"}}));
    EXPECT_EQ(s.DateFormats.Values(QStringLiteral("other")), QStringLiteral("auto detect"));
}

TEST(DateFormatsFromSamples, ForFilesDatesGetDisplayFormatsAndNumbersAreListed)
{
    TTableStruct s;
    s.SetFieldNames({"When", "Amount", "Period", "Name"});
    // An entry from an earlier run; the exact list expected below shows that NumberColumns is
    // built anew and not added to.
    s.NumberColumns.Add(QStringLiteral("stale"));
    const TSampleRows rows{{"2020-01-15", "1.5", "202001", "a"}, {"2021-02-16", "3", "202112", "b"}};
    s.ReadSourceSampleForToFile(rows);
    EXPECT_EQ(s.DateFormats.Names(0), QStringLiteral("When"));
    // Two steps: the raw format is detected from column 0 and then turned into its display form.
    // Amount, Period and Name get no entry, hence the count of 1. Period holds "202001", which
    // counts as a number and not as a date.
    EXPECT_EQ(s.DateFormats.Values(QStringLiteral("When")),
              s.GetDateFormatParser()->FormatToDisplay(s.GetDateFormatParser()->DetectColumnRawFormat(rows, 0)));
    EXPECT_EQ(s.DateFormats.Count(), 1);
    EXPECT_EQ(s.NumberColumns.ToStringList(), (QStringList{"Amount", "Period"}));
}

} // namespace
