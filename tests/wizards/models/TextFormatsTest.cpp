// The text forms that session keys hold: the field-map text, the
// comma-delimited list, the item-map rows and the query's line breaks.
#include "platform/rtl/Exception.h"
#include "tests/support/QtPrinters.h"
#include "wizards/models/UFieldMapText.h"
#include "wizards/models/UItemMapItem.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/models/USourceQueryOptions.h"

#include <gtest/gtest.h>

namespace {

// --- Field-map text --------------------------------------------------------

struct FieldMapCase
{
    // Ends up in the test's name, so each case of the suite needs its own.
    const char *Name;
    QString Text;
    // Rows as "include|source|dest|format|flag"; empty when the text is refused.
    QStringList Rows;
    bool Refused = false;
};

// Flattens a row into one string, so that a mismatch prints readably. The row "-1;a;b" becomes
// "1|a|b||0": the format left out is empty and the flag is off.
QString Describe(const TFieldMapRow &row)
{
    return QStringList{row.Include ? "1" : "0", row.SourceField, row.DestField, row.Format, row.Flag ? "1" : "0"}
        .join(QLatin1Char('|'));
}

// Parsing needs no database, so the class builds on the plain parameter fixture.
class FieldMapTextRead : public ::testing::TestWithParam<FieldMapCase>
{
};

TEST_P(FieldMapTextRead, GivesRowsOrRefuses)
{
    const FieldMapCase &c = GetParam();
    if (c.Refused) {
        // A refusal is an exception for the whole text; no rows read so far are handed back.
        EXPECT_THROW(TFieldMapText::Parse(c.Text), Exception);
        return;
    }
    QStringList rows;
    for (const TFieldMapRow &row : TFieldMapText::Parse(c.Text))
        rows << Describe(row);
    EXPECT_EQ(rows, c.Rows);
}

// Include is true for -1, for another non-zero number such as 2, and for "true" in any case, while
// "yes" is refused. Blanks are trimmed around the text and around rows but kept inside parts, so
// "-1; a ;b" has the source " a ". A trailing bar opens a further, empty row, which is refused for
// having too few parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMapTextRead,
    ::testing::Values(
        FieldMapCase{"FullRow", "-1;a;b;yyyy-mm-dd;0", {"1|a|b|yyyy-mm-dd|0"}},
        FieldMapCase{"ThreeParts", "0;a;b", {"0|a|b||0"}},
        FieldMapCase{"TwoRowsFlagged", "-1;a;b;;-1|0;c;d;;0", {"1|a|b||1", "0|c|d||0"}},
        FieldMapCase{"BlanksAroundTextAndRows", "  -1;a;b  |  0;c;d  ", {"1|a|b||0", "0|c|d||0"}},
        FieldMapCase{"PartsKeepTheirBlanks", "-1; a ;b", {"1| a |b||0"}},
        FieldMapCase{"TrueWordsAnyCase", "TRUE;a;b;;false", {"1|a|b||0"}},
        FieldMapCase{"OtherNonZeroNumber", "2;a;b", {"1|a|b||0"}},
        FieldMapCase{"TwoPartsRefused", "-1;a", {}, true},
        FieldMapCase{"EmptyTextIsOneEmptyRow", "", {}, true},
        FieldMapCase{"TrailingBarIsAnEmptyRow", "-1;a;b|", {}, true},
        FieldMapCase{"IncludeNotBoolean", "yes;a;b", {}, true},
        FieldMapCase{"FlagNotBoolean", "-1;a;b;;x", {}, true}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(FieldMapText, WritesRowsJoinedByOneBarWithBooleansAsMinusOneAndZero)
{
    const QList<TFieldMapRow> rows = {{true, "a", "b", "yyyy-mm-dd", false}, {false, "c", "d", "", true}};
    // Writing gives five parts even where the format is empty or the flag is off, though reading
    // accepts three.
    EXPECT_EQ(TFieldMapText::Format(rows), QStringLiteral("-1;a;b;yyyy-mm-dd;0|0;c;d;;-1"));
    EXPECT_EQ(TFieldMapText::Parse(TFieldMapText::Format(rows)), rows);
    // No rows give an empty text, which Parse refuses, so the round trip above holds only for
    // lists with rows.
    EXPECT_EQ(TFieldMapText::Format({}), QString());
}

// --- Comma-delimited list ---------------------------------------------------

struct CommaCase
{
    const char *Name;
    QStringList Items;
    QString Text;
};

class CommaListWrite : public ::testing::TestWithParam<CommaCase>
{
};

// Both directions are checked on the same pair, so each text here must be exactly what the writer
// produces. Texts that are merely readable belong to CommaListRead.
TEST_P(CommaListWrite, QuotesWhatNeedsItAndReadsBack)
{
    const CommaCase &c = GetParam();
    EXPECT_EQ(CommaListText(c.Items), c.Text);
    EXPECT_EQ(ReadCommaList(c.Text), c.Items);
}

// A blank, comma, quote or control character puts the item in quotes, with inner quotes doubled: a
// "q" becomes "a ""q""". A single empty item is written as two quotes, since an empty text already
// means no items.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaListWrite,
    ::testing::Values(CommaCase{"Plain", {"a", "b"}, "a,b"},
                      CommaCase{"BlankQuoted", {"Orders", "Order Details"}, "Orders,\"Order Details\""},
                      CommaCase{"QuoteDoubled", {"a \"q\""}, "\"a \"\"q\"\"\""},
                      CommaCase{"CommaQuoted", {"a,b", "c"}, "\"a,b\",c"},
                      CommaCase{"ControlCharacterQuoted", {QStringLiteral("a\tb")}, "\"a\tb\""},
                      CommaCase{"OneEmptyItem", {""}, "\"\""},
                      CommaCase{"NoItems", {}, ""},
                      CommaCase{"ThreeKinds", {"plain", "with blank", "with \"quote\""},
                                "plain,\"with blank\",\"with \"\"quote\"\"\""}),
    [](const auto &info) { return std::string(info.param.Name); });

// Serves texts the writer would not produce. "a b" reads as two items, for instance, but they
// would be written back as "a,b".
struct CommaReadCase
{
    const char *Name;
    QString Text;
    QStringList Items;
};

class CommaListRead : public ::testing::TestWithParam<CommaReadCase>
{
};

TEST_P(CommaListRead, SplitsAsTheListFormReads)
{
    EXPECT_EQ(ReadCommaList(GetParam().Text), GetParam().Items);
}

// An unquoted blank separates items just as a comma does, which is why the writer quotes items
// with blanks. A closing quote ends its item even without a separator, and a comma at the end adds
// an empty item.
INSTANTIATE_TEST_SUITE_P(Cases, CommaListRead,
                         ::testing::Values(CommaReadCase{"BlankSeparates", "a b", {"a", "b"}},
                                           CommaReadCase{"TextAfterQuoteIsNextItem", "\"ab\"cd", {"ab", "cd"}},
                                           CommaReadCase{"TrailingCommaAddsEmpty", "a,", {"a", ""}},
                                           CommaReadCase{"UnclosedQuoteRunsToEnd", "\"a,b", {"a,b"}},
                                           CommaReadCase{"BlanksAroundCommas", " a , b ", {"a", "b"}},
                                           CommaReadCase{"Empty", "", {}}),
                         [](const auto &info) { return std::string(info.param.Name); });

// --- Item-map rows ("TableMaps") -------------------------------------------

struct TableMapsCase
{
    const char *Name;
    QString Text;
    QStringList Rows;  // "include|source|dest"
    // When set, Rows is not looked at; the test only expects the exception.
    bool Refused = false;
};

class TableMapsRead : public ::testing::TestWithParam<TableMapsCase>
{
};

TEST_P(TableMapsRead, GivesRowsOrRefuses)
{
    const TableMapsCase &c = GetParam();
    if (c.Refused) {
        // As with the field map, one unusable row refuses the whole text.
        EXPECT_THROW(TItemMapItem::ParseList(c.Text), Exception);
        return;
    }
    QStringList rows;
    for (const TItemMapItem &item : TItemMapItem::ParseList(c.Text))
        rows << QStringList{item.Include ? "1" : "0", item.SourceItemName, item.DestItemName}.join('|');
    EXPECT_EQ(rows, c.Rows);
}

// "#" separates only when the text has no semicolon. In "-1;a#1;b" it is therefore part of the
// name "a#1", and splitting there would tear such names apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableMapsRead,
    ::testing::Values(TableMapsCase{"Semicolons", "-1;a;b|0;c;To Be Created", {"1|a|b", "0|c|To Be Created"}},
                      TableMapsCase{"HashesOfOlderFiles", "-1#a#b|0#c#d", {"1|a|b", "0|c|d"}},
                      TableMapsCase{"HashKeptWhenSemicolonsPresent", "-1;a#1;b", {"1|a#1|b"}},
                      TableMapsCase{"TwoPartsRefused", "-1;a", {}, true},
                      TableMapsCase{"EmptyTextRefused", "", {}, true},
                      TableMapsCase{"NotBooleanRefused", "x;a;b", {}, true}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(TableMaps, WritesEveryRowAndSameAsComparesExactly)
{
    const TItemMapItemList items = {{true, "a", "b"}, {false, "c", "To Be Created"}};
    // The row that is not included is written too, with 0 in front, so the user's mapping is kept
    // while it is switched off.
    EXPECT_EQ(TItemMapItem::ListText(items), QStringLiteral("-1;a;b|0;c;To Be Created"));
    // The marker text is recognised in any case, whereas SameAs below treats "b" and "B" as
    // different names.
    EXPECT_TRUE(TItemMapItem::IsToBeCreated(QStringLiteral("to be created")));
    EXPECT_FALSE(items.at(0).SameAs(TItemMapItem{true, "a", "B"}));
}

// --- Query line breaks --------------------------------------------------------

struct BreakCase
{
    const char *Name;
    QString Sql;
    QString Stored;
    // Kept apart from Sql because the kind of line break is lost in storing: a query with LF alone
    // comes back with CR LF.
    QString Restored;
};

class QueryLineBreaks : public ::testing::TestWithParam<BreakCase>
{
};

TEST_P(QueryLineBreaks, AreStoredAsOneMarkEachAndComeBackAsCrLf)
{
    EXPECT_EQ(TSourceQueryOptions::EncodeLineBreaks(GetParam().Sql), GetParam().Stored);
    // Decoding starts from the expected stored text, so a fault in encoding does not hide or
    // distort the result of this check.
    EXPECT_EQ(TSourceQueryOptions::DecodeLineBreaks(GetParam().Stored), GetParam().Restored);
}

// In the mixed case CR LF counts as one break and the LF after it as another, giving two marks
// before b, and the lone CR gives a third. Replacing CR and LF one by one would turn the first
// pair into two marks and add an empty line to the query.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryLineBreaks,
    ::testing::Values(BreakCase{"CrLf", "select *\r\nfrom t", "select *{<br>}from t", "select *\r\nfrom t"},
                      BreakCase{"LfOnly", "select *\nfrom t", "select *{<br>}from t", "select *\r\nfrom t"},
                      BreakCase{"CrOnly", "select *\rfrom t", "select *{<br>}from t", "select *\r\nfrom t"},
                      BreakCase{"Mixed", "a\r\n\nb\rc", "a{<br>}{<br>}b{<br>}c", "a\r\n\r\nb\r\nc"},
                      BreakCase{"OneLine", "select 1", "select 1", "select 1"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
