/*
 * Pins the edge cases of the text, search, number and time helpers, mostly with tables whose rows
 * name the rule they prove. Inputs go straight into free functions and the results are compared as
 * text or numbers. The state shared between calls is the clock, which the macro test replaces and
 * puts back. Search positions count from 1, and 0 means not found.
 */
#include "foundation/StrUtilsEx.h"
#include "foundation/UMathUtil.h"
#include "foundation/UStringUtil.h"
#include "foundation/UTimeUtil.h"

#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

struct SplitCase
{
    const char *name;
    QString text;
    QStringList items;
};

class SplitTextTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitTextTest, TrimsTheWholeTextAndAlwaysAddsTheRest)
{
    TStringList list;
    // An old entry shows that SplitText replaces the list's content instead of adding to it.
    list.Add(QStringLiteral("old"));
    SplitText(GetParam().text, QLatin1Char(','), list);
    EXPECT_EQ(list.ToStringList(), GetParam().items);
}

// The whole text is trimmed once before splitting, so blanks next to an inner comma stay. The rest
// after the last comma is added even when empty: "a," gives two items, and an empty text gives one
// empty item.
INSTANTIATE_TEST_SUITE_P(
    Foundation, SplitTextTest,
    ::testing::Values(SplitCase{"emptyMiddle", QStringLiteral("a,,b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
                      SplitCase{"blanksAround", QStringLiteral("  a,b \t"), {QStringLiteral("a"), QStringLiteral("b")}},
                      SplitCase{"piecesNotTrimmed", QStringLiteral("a , b"), {QStringLiteral("a "), QStringLiteral(" b")}},
                      SplitCase{"endsInSeparator", QStringLiteral("a,"), {QStringLiteral("a"), QString()}},
                      SplitCase{"empty", QString(), {QString()}}),
    [](const auto &info) { return std::string(info.param.name); });

struct DequoteTextCase
{
    const char *name;
    QString text;
    QString expected;
};

class DequoteTextTest : public ::testing::TestWithParam<DequoteTextCase>
{
};

TEST_P(DequoteTextTest, StepsInOrder)
{
    EXPECT_EQ(DequoteText(GetParam().text, QLatin1Char('"')), GetParam().expected);
}

// A quote at just one end is still removed, a doubled quote inside becomes one, and text after the
// closing quote is lost. A text that is one single quote stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Foundation, DequoteTextTest,
    ::testing::Values(DequoteTextCase{"doubledInside", QStringLiteral("\"ab\"\"c\""), QStringLiteral("ab\"c")},
                      DequoteTextCase{"leadingOnly", QStringLiteral("\"abc"), QStringLiteral("abc")},
                      DequoteTextCase{"trailingOnly", QStringLiteral("abc\""), QStringLiteral("abc")},
                      DequoteTextCase{"twoQuotes", QStringLiteral("\"\""), QString()},
                      DequoteTextCase{"loneQuote", QStringLiteral("\""), QStringLiteral("\"")},
                      DequoteTextCase{"sixQuotes", QStringLiteral("\"\"\"\"\"\""), QString()},
                      DequoteTextCase{"textAfterClosingDropped", QStringLiteral("\"ab\"cd"), QStringLiteral("ab")},
                      DequoteTextCase{"plain", QStringLiteral("abc"), QStringLiteral("abc")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StringUtil, TextAroundSeparators)
{
    // The first separator counts, so later ones stay in the result.
    EXPECT_EQ(TextAfter(QStringLiteral("a=b=c"), QStringLiteral("=")), QStringLiteral("b=c"));
    // Without the separator the answer is empty, not the whole text, and TextBefore and an
    // unclosed TextBetween behave the same way.
    EXPECT_EQ(TextAfter(QStringLiteral("abc"), QStringLiteral("=")), QString());
    EXPECT_EQ(TextBefore(QStringLiteral("a=b"), QStringLiteral("=")), QStringLiteral("a"));
    EXPECT_EQ(TextBefore(QStringLiteral("abc"), QStringLiteral("=")), QString());
    EXPECT_EQ(TextBetween(QStringLiteral("x[ab]y"), QStringLiteral("["), QStringLiteral("]")), QStringLiteral("ab"));
    EXPECT_EQ(TextBetween(QStringLiteral("x[ab"), QStringLiteral("["), QStringLiteral("]")), QString());
    EXPECT_EQ(PadLeftText(QStringLiteral("7"), 3, QLatin1Char('0')), QStringLiteral("007"));
    // The width is a minimum, so a longer text is not cut.
    EXPECT_EQ(PadLeftText(QStringLiteral("1234"), 3, QLatin1Char('0')), QStringLiteral("1234"));
    // CR and LF are replaced one by one, so a CR LF pair leaves two blanks.
    EXPECT_EQ(LineBreaksToBlanks(QStringLiteral("a\r\nb\nc")), QStringLiteral("a  b c"));
    EXPECT_EQ(RightText(QStringLiteral("abcd"), 2), QStringLiteral("cd"));
    EXPECT_EQ(DropRightText(QStringLiteral("abcd"), 1), QStringLiteral("abc"));
    // Dropping more characters than there are gives an empty text.
    EXPECT_EQ(DropRightText(QStringLiteral("ab"), 5), QString());
    EXPECT_EQ(RemoveTrailingChar(QStringLiteral("a,"), QLatin1Char(',')), QStringLiteral("a"));
    EXPECT_EQ(RemoveTrailingChar(QStringLiteral("a"), QLatin1Char(',')), QStringLiteral("a"));
    EXPECT_EQ(BytesToHexText(QByteArray("\x01\xAB", 2)), QStringLiteral("01AB"));
}

struct ReplaceCase
{
    const char *name;
    QString text;
    QString oldPattern;
    QString newPattern;
    // A sum of bits: 1 replaces every match and 2 ignores case, so 3 does both and 0 replaces the
    // first exact match.
    int flags;
    QString expected;
};

class StringReplaceExTest : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(StringReplaceExTest, Flags)
{
    const ReplaceCase &c = GetParam();
    EXPECT_EQ(StringReplaceEx(c.text, c.oldPattern, c.newPattern, c.flags), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Foundation, StringReplaceExTest,
    ::testing::Values(
        ReplaceCase{"allIgnoreCase", QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("bb"), 3, QStringLiteral("bbbbbb")},
        ReplaceCase{"allCaseSensitive", QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("bb"), 1, QStringLiteral("bbAbb")},
        ReplaceCase{"firstOnly", QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("bb"), 0, QStringLiteral("bbAa")},
        ReplaceCase{"sameLength", QStringLiteral("xaxa"), QStringLiteral("a"), QStringLiteral("b"), 1, QStringLiteral("xbxb")},
        ReplaceCase{"noOverlap", QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), 1, QStringLiteral("ba")},
        ReplaceCase{"emptyPattern", QStringLiteral("abc"), QString(), QStringLiteral("x"), 1, QStringLiteral("abc")},
        ReplaceCase{"emptyText", QString(), QStringLiteral("a"), QStringLiteral("x"), 1, QString()},
        ReplaceCase{"sharpSKeepsPositions", QStringLiteral("\u00dfab"), QStringLiteral("A"), QStringLiteral("-"), 3, QStringLiteral("\u00df-b")},
        ReplaceCase{"noLettersPattern", QStringLiteral("1+1"), QStringLiteral("+"), QStringLiteral(" plus "), 3, QStringLiteral("1 plus 1")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StrUtilsEx, FastPosBounds)
{
    EXPECT_EQ(FastPos(QStringLiteral("b"), QStringLiteral("abcb"), 1), 2);
    // The search starts at position 3, passes the match at 2 and reports the one at 4, counted
    // from the start of the whole text.
    EXPECT_EQ(FastPos(QStringLiteral("b"), QStringLiteral("abcb"), 3), 4);
    EXPECT_EQ(FastPos(QString(), QStringLiteral("abc"), 1), 0);
    // Positions begin at 1, so a start of 0 is out of range and finds nothing.
    EXPECT_EQ(FastPos(QStringLiteral("b"), QStringLiteral("abc"), 0), 0);
    // Two characters from position 3 would run past the end of a text of three.
    EXPECT_EQ(FastPos(QStringLiteral("bc"), QStringLiteral("abc"), 3), 0) << "does not fit";
    EXPECT_EQ(FastPos(QStringLiteral("x"), QString(), 1), 0);
}

TEST(MathUtil, IsHexNotDecimal)
{
    EXPECT_TRUE(IsHexNotDecimal(QStringLiteral("1F")));
    // The text has to contain a letter from A to F, since digits alone are also a decimal number.
    // Lower case does not count, as the next case shows.
    EXPECT_FALSE(IsHexNotDecimal(QStringLiteral("19")));
    EXPECT_FALSE(IsHexNotDecimal(QStringLiteral("1f")));
    EXPECT_FALSE(IsHexNotDecimal(QString()));
    // Unicode classes U+0661 as a digit, so a general digit test would accept it; the characters
    // must be compared with 0 to 9 directly.
    EXPECT_FALSE(IsHexNotDecimal(QStringLiteral("\u0661F"))) << "Arabic-Indic digit is no 0-9";
}

struct ElapsedCase
{
    const char *name;
    double ms;
    QString text;
};

class ElapsedTimeTest : public ::testing::TestWithParam<ElapsedCase>
{
};

TEST_P(ElapsedTimeTest, RoundsBeforeSplitting)
{
    EXPECT_EQ(FormatElapsedTime(GetParam().ms), GetParam().text);
}

// The time is rounded to whole seconds first, with halves going to the even second: 0.5 gives 0
// and 1.5 gives 2. Splitting afterwards lets the carry run through, so 3,599.5 seconds become
// 3,600 and read 01:00:00 instead of showing 60 seconds. Hours are not wrapped at 24 or cut to two
// digits.
INSTANTIATE_TEST_SUITE_P(
    Foundation, ElapsedTimeTest,
    ::testing::Values(ElapsedCase{"hms", 3723400, QStringLiteral("01:02:03")},
                      ElapsedCase{"halfToEvenDown", 500, QStringLiteral("00:00:00")},
                      ElapsedCase{"halfToEvenUp", 1500, QStringLiteral("00:00:02")},
                      ElapsedCase{"neverSixtySeconds", 3599500, QStringLiteral("01:00:00")},
                      ElapsedCase{"neverSixtyMinutes", 59999.9, QStringLiteral("00:01:00")},
                      ElapsedCase{"hoursInFull", 100.0 * 3600000 + 1000, QStringLiteral("100:00:01")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TimeUtil, EstimateRemainingTime)
{
    // One of three steps took 10, so the two still to do take 20.
    EXPECT_DOUBLE_EQ(EstimateRemainingTime(10, 1, 3), 20);
    // With nothing done there is no rate to project from, and the result is 0 instead of a
    // division by zero.
    EXPECT_DOUBLE_EQ(EstimateRemainingTime(10, 0, 3), 0);
    EXPECT_DOUBLE_EQ(EstimateRemainingTime(10, 1, 0), 0);
}

TEST(TimeUtil, ExpandDateMacrosReadsTheClockOnce)
{
    const QDateTime fixed(QDate(2023, 4, 5), QTime(6, 7, 8));
    SetClock([fixed] { return fixed; });
    // Each macro has its own pair of hash signs, so "##" closes one and opens the next. Letter
    // case does not matter, and minutes are "mi" because "mm" is the month.
    EXPECT_EQ(ExpandDateMacros(QStringLiteral("log_#YYYY##mm##dd#_#hh##mi##ss#_#yyyy#.txt")),
              QStringLiteral("log_20230405_060708_2023.txt"));
    // Text between hash signs that is no known macro stays, hash signs included.
    EXPECT_EQ(ExpandDateMacros(QStringLiteral("a#b#c")), QStringLiteral("a#b#c"));
    EXPECT_EQ(ExpandDateMacros(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(DateTimeToText(Now()), QStringLiteral("2023-04-05 06:07:08"));
    EXPECT_EQ(DateToText(Now()), QStringLiteral("2023-04-05"));
    EXPECT_EQ(TimeToText(Now()), QStringLiteral("06:07:08"));
    SetClock(nullptr);
}

TEST(TimeUtil, SQLTimeStampTexts)
{
    TSQLTimeStampOffset t;
    t.Year = 2020;
    t.Month = 1;
    t.Day = 2;
    t.Hour = 3;
    t.Minute = 4;
    t.Second = 5;
    // The fraction is printed as the plain number, so 7 gives ".7" without padding.
    t.Fractions = 7;
    // The sign is carried by the hour alone: -5 with 30 minutes is printed as -05:30.
    t.TimeZoneHour = -5;
    t.TimeZoneMinute = 30;
    EXPECT_EQ(SQLTimeStampToText(t), QStringLiteral("2020-01-02 03:04:05.7"));
    EXPECT_EQ(SQLTimeStampOffsetToText(t), QStringLiteral("2020-01-02 03:04:05.7 -05:30"));
}
