// The substitution variables and the parameter splitter, on texts alone.
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDialogs.h"
#include "shell/sql/UDefinedValuesParser.h"
#include "shell/sql/UParameterUtil.h"

#include <gtest/gtest.h>

namespace {

// Runs texts through the parameter splitter and the substitution parser and compares the results
// with tables of expected values. Each table feeds one parameterized test body, so a new case
// needs only a new row. The parser works on a line list owned by the caller: the definitions are
// collected first, then references are replaced, then the remaining lines are read as one text. A
// last test drives the value prompt with dialog answers queued beforehand.
struct TSplitCase
{
    const char *Name;
    const char *Text;
    // "DEFINE a=1 b=2" counts 2 although Params lists three entries; an empty text counts 0 with
    // no entries at all.
    int Count;  // parameters after the first
    QStringList Params;
};

class ParameterSplit : public ::testing::TestWithParam<TSplitCase>
{
};

TEST_P(ParameterSplit, GivesTheParametersInOrder)
{
    const TSplitCase &c = GetParam();
    const QString text = QString::fromUtf8(c.Text);
    EXPECT_EQ(ParamCount(text), c.Count);
    for (int i = 0; i < c.Params.size(); ++i)
        EXPECT_EQ(::GetParam(text, i), c.Params[i]) << i;
    // One index past the last parameter must give an empty string. For the empty text the loop
    // above does not run, so this line checks index 0.
    EXPECT_EQ(::GetParam(text, int(c.Params.size())), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParameterSplit,
    ::testing::Values(
        TSplitCase{"Plain", "DEFINE a=1 b=2", 2, {"DEFINE", "a=1", "b=2"}},
        TSplitCase{"BlanksAndTabs", "  DEFINE\t a=1  ", 1, {"DEFINE", "a=1"}},
        TSplitCase{"QuotedBlanks", "DEFINE t=\"Order Details\"", 1, {"DEFINE", "t=Order Details"}},
        TSplitCase{"EmptyQuotesSkipped", "DEFINE \"\" a=1", 1, {"DEFINE", "a=1"}},
        TSplitCase{"OpenQuoteRunsToTheEnd", "DEFINE a=\"x y", 1, {"DEFINE", "a=x y"}},
        TSplitCase{"Empty", "", 0, {}}),
    [](const auto &info) { return std::string(info.param.Name); });

struct TDefineCase
{
    const char *Name;
    QStringList Lines;
    QStringList Defined;   // the name=value entries
    QStringList Executed;  // the lines after substitution without DEFINE lines
};

class Defines : public ::testing::TestWithParam<TDefineCase>
{
};

TEST_P(Defines, DefineSubstituteAndLeaveTheDefinitionsOut)
{
    const TDefineCase &c = GetParam();
    // The parser takes a pointer to a list it may change, so it gets a local copy that outlives
    // it; the case itself is const.
    QStringList lines = c.Lines;
    TDefinedValuesParser parser(&lines);
    parser.ParseDefines();
    // Skipping empty parts makes a text without definitions an empty list, which is what the cases
    // with no definitions expect.
    EXPECT_EQ(parser.DefinedValues().Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), c.Defined);
    parser.Substitute();
    // Joining an empty list gives an empty string, so a text of nothing but definitions must leave
    // nothing to execute.
    EXPECT_EQ(parser.ExecutableText(), c.Executed.join(QLatin1Char('\n')));
}

// One blank on each side of the equals sign still gives tbl=Orders, but two blanks split it into
// three entries, so &&tbl finds no value and stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, Defines,
    ::testing::Values(
        TDefineCase{"OneDefinition", {"DEFINE tbl=Orders", "select * from &&tbl"}, {"tbl=Orders"},
                    {"select * from Orders"}},
        TDefineCase{"OneBlankAroundEquals", {"DEFINE tbl = Orders", "select * from &&tbl"}, {"tbl=Orders"},
                    {"select * from Orders"}},
        TDefineCase{"TwoBlanksGiveThreeEntries", {"DEFINE tbl  =  Orders", "select * from &&tbl"},
                    {"tbl", "=", "Orders"}, {"select * from &&tbl"}},
        TDefineCase{"InsideUndefinedAWordStillDefines", {"-- UNDEFINED x=1", "select &&x"}, {"x=1"},
                    {"-- UNDEFINED x=1", "select 1"}},
        TDefineCase{"DefinedTwiceTheFirstWins", {"DEFINE t=A", "DEFINE T=B", "select * from &&t"}, {"t=A", "T=B"},
                    {"select * from A"}},
        TDefineCase{"NamesIgnoreCase", {"DEFINE Tbl=Orders", "select * from &&TBL"}, {"Tbl=Orders"},
                    {"select * from Orders"}},
        TDefineCase{"UndefinedReferenceStays", {"DEFINE a=1", "select * from &&tbl where x = &&a"}, {"a=1"},
                    {"select * from &&tbl where x = 1"}},
        TDefineCase{"WholeNamesOnly", {"DEFINE name=A name2=B", "select &&name2, &&name, &&names"},
                    {"name=A", "name2=B"}, {"select B, A, &&names"}},
        TDefineCase{"QuotedValueWithBlanks", {"DEFINE t=\"[Order Details]\"", "select * from &&t"},
                    {"t=[Order Details]"}, {"select * from [Order Details]"}},
        TDefineCase{"OnlyDefinitions", {"DEFINE a=1", "  DEFINE b=2"}, {"a=1", "b=2"}, {}},
        TDefineCase{"NoDefinitionsNothingChanges", {"select '&&x' from t"}, {}, {"select '&&x' from t"}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(DefinedValuesPrompt, AsksUnderSetValueAndTellsCancelApart)
{
    TRecordingDialogServices dialogs;
    QStringList lines;
    TDefinedValuesParser parser(&lines);
    dialogs.AnswerInput(QStringLiteral("Orders"));
    dialogs.CancelInput();
    QString value;
    EXPECT_TRUE(parser.PromptValue(QStringLiteral("tbl"), value));
    EXPECT_EQ(value, QStringLiteral("Orders"));
    // value still holds "Orders" from the first prompt, so the check after this one shows that a
    // cancelled prompt empties it.
    EXPECT_FALSE(parser.PromptValue(QStringLiteral("x"), value));
    EXPECT_EQ(value, QString());
    // Stops the test here if a prompt is absent, since the lines below index into the list.
    ASSERT_EQ(dialogs.Shown().size(), 2);
    EXPECT_EQ(dialogs.Shown()[0].Caption, QStringLiteral("Set Value"));
    EXPECT_EQ(dialogs.Shown()[0].Text, QStringLiteral("Enter value for \"tbl\""));
}

} // namespace
