/*
 * Drives TStringList through its public calls: name=value lines, lookup that ignores case,
 * splitting and joining text, sorting, and ownership of attached objects. Splitting is run from
 * tables, where a TextCase or DelimitedCase gives the input and the expected items, and
 * ToStringList exposes the result for comparison. Options such as StrictDelimiter, SetSorted and
 * OwnsObjects are set before the calls they govern. The tests share no list, so their order does
 * not matter.
 */
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

TEST(StringList, NameValueRules)
{
    TStringList list;
    list.Add(QStringLiteral("Server=alpha=1"));
    list.Add(QStringLiteral("plain line"));
    list.Add(QStringLiteral("user="));
    EXPECT_EQ(list.Values(QStringLiteral("SERVER")), QStringLiteral("alpha=1")) << "names ignore case, value after the first =";
    EXPECT_EQ(list.Names(0), QStringLiteral("Server"));
    // A line without = has neither name nor value, and both calls answer with an empty string
    // instead of raising.
    EXPECT_EQ(list.Names(1), QString());
    EXPECT_EQ(list.ValueFromIndex(1), QString());
    EXPECT_EQ(list.IndexOfName(QStringLiteral("user")), 2);
    EXPECT_EQ(list.Values(QStringLiteral("missing")), QString());

    // The line is found whatever the case of its name and is rewritten whole, so it takes the
    // caller's spelling: Server=alpha=1 becomes server=beta.
    list.SetValues(QStringLiteral("server"), QStringLiteral("beta"));
    EXPECT_EQ(list.Strings(0), QStringLiteral("server=beta"));
    list.SetValues(QStringLiteral("new"), QStringLiteral("x"));
    EXPECT_EQ(list.Strings(3), QStringLiteral("new=x"));
    // Four lines stand here; deleting the first leaves plain line, user= and new=x, so index 0
    // below is plain line.
    list.SetValues(QStringLiteral("Server"), QString());
    EXPECT_EQ(list.Count(), 3) << "an empty value deletes the line";
    EXPECT_EQ(list.IndexOfName(QStringLiteral("server")), -1);
    // The line has no name to keep, so setting its value replaces the whole text with =y.
    list.SetValueFromIndex(0, QStringLiteral("y"));
    EXPECT_EQ(list.Strings(0), QStringLiteral("=y"));
}

TEST(StringList, IndexOfIgnoresCaseUnlessCaseSensitive)
{
    TStringList list;
    list.Add(QStringLiteral("Alpha"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("ALPHA")), 0);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(QStringLiteral("ALPHA")), -1);
}

struct TextCase
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char *name;
    QString text;
    QStringList lines;
};

class StringListTextTest : public ::testing::TestWithParam<TextCase>
{
};

// A break ends a line rather than starting one, so a and b with a final CR LF give two lines, not
// three. CR LF counts as one break, while LF CR counts as two and leaves an empty line between.
TEST_P(StringListTextTest, SplitsOnEveryLineBreak)
{
    TStringList list;
    list.SetText(GetParam().text);
    EXPECT_EQ(list.ToStringList(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, StringListTextTest,
    ::testing::Values(TextCase{"crlf", QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
                      TextCase{"lf", QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
                      TextCase{"cr", QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}},
                      TextCase{"emptyLineKept", QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
                      TextCase{"lfcrIsTwoBreaks", QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
                      TextCase{"empty", QString(), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StringList, TextJoinsWithCrLfAfterEveryLine)
{
    TStringList list(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\nb\r\n"));
}

struct DelimitedCase
{
    const char *name;
    QString text;
    bool strict;
    QStringList items;
};

class DelimitedTextTest : public ::testing::TestWithParam<DelimitedCase>
{
};

// Unless strict, blanks also separate items, but blanks beside a comma add no empty item: " a , b
// " gives a and b. Commas do: a,,b has an empty middle item, and "a," ends with one.
TEST_P(DelimitedTextTest, SplitsAtDelimitersAndBlanksOutsideQuotes)
{
    TStringList list;
    list.StrictDelimiter = GetParam().strict;
    list.SetDelimitedText(GetParam().text);
    EXPECT_EQ(list.ToStringList(), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, DelimitedTextTest,
    ::testing::Values(
        DelimitedCase{"blanksSplitWhenNotStrict", QStringLiteral("a b,c"), false, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        DelimitedCase{"blanksKeptWhenStrict", QStringLiteral("a b,c"), true, {QStringLiteral("a b"), QStringLiteral("c")}},
        DelimitedCase{"quotedWithBlank", QStringLiteral("\"a b\",c"), false, {QStringLiteral("a b"), QStringLiteral("c")}},
        DelimitedCase{"doubledQuote", QStringLiteral("\"a\"\"b\""), false, {QStringLiteral("a\"b")}},
        DelimitedCase{"emptyMiddle", QStringLiteral("a,,b"), false, {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        DelimitedCase{"trailingDelimiter", QStringLiteral("a,"), false, {QStringLiteral("a"), QString()}},
        DelimitedCase{"blanksAroundItems", QStringLiteral(" a , b "), false, {QStringLiteral("a"), QStringLiteral("b")}},
        DelimitedCase{"empty", QString(), false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StringList, CommaTextQuotesWhatNeedsIt)
{
    TStringList list(QStringList{QStringLiteral("a"), QStringLiteral("b c"), QString(), QStringLiteral("d\"e"),
                                 QStringLiteral("f,g")});
    EXPECT_EQ(list.CommaText(), QStringLiteral("a,\"b c\",,\"d\"\"e\",\"f,g\""));
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(back.ToStringList(), list.ToStringList());
    // A lone empty item is written as a pair of quotes, because an empty text would read back as
    // no items.
    TStringList single(QStringList{QString()});
    EXPECT_EQ(single.CommaText(), QStringLiteral("\"\""));
}

TEST(StringList, SortedWithDuplicatesPolicy)
{
    TStringList list;
    list.SetSorted(true);
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("A"));
    list.Add(QStringLiteral("c"));
    EXPECT_EQ(list.Add(QStringLiteral("B")), 1) << "ignored duplicate gives the existing index";
    EXPECT_EQ(list.ToStringList(), QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_THROW(list.Insert(0, QStringLiteral("z")), EStringListError);
    list.Duplicates = TDuplicates::dupError;
    EXPECT_THROW(list.Add(QStringLiteral("C")), EStringListError);
    list.Duplicates = TDuplicates::dupAccept;
    list.Add(QStringLiteral("C"));
    EXPECT_EQ(list.Count(), 4);
    // The two equal entries stand at 2 and 3, and the search gives the lower index.
    EXPECT_EQ(list.IndexOf(QStringLiteral("c")), 2);
}

namespace {
// Counts its live instances in the caller's int, which must outlive them because it is held by
// reference.
class TCounted : public TObject
{
public:
    explicit TCounted(int &alive) : m_alive(alive) { ++m_alive; }
    ~TCounted() override { --m_alive; }

private:
    int &m_alive;
};
} // namespace

TEST(StringList, OwnedObjectsAreFreedWithTheirLines)
{
    int alive = 0;
    {
        TStringList list;
        list.OwnsObjects = true;
        list.AddObject(QStringLiteral("a"), new TCounted(alive));
        list.AddObject(QStringLiteral("b"), new TCounted(alive));
        list.Delete(0);
        EXPECT_EQ(alive, 1);
        // If both lists owned their objects, the one attached to b would be deleted twice.
        TStringList copy(list);
        EXPECT_FALSE(copy.OwnsObjects) << "a copy only borrows";
    }
    EXPECT_EQ(alive, 0);
}
