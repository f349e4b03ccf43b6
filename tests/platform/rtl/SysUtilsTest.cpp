/*
 * Pins down the run-time library functions for text, numbers, booleans, dates and file names by
 * exact results. Families with many inputs are driven from tables: a case struct feeds a
 * parameterized test, and its name field labels the case. FloatToStr and StrToFloat take no
 * settings argument and follow the TFormatSettingsScope alive around them, so that object has to
 * be built before the call. The clock behind Now and Date is likewise shared state, set and
 * cleared inside one test.
 */
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <cmath>

#include "tests/support/TestSupport.h"

// ---------------------------------------------------------------------------
// Trim against QString::trimmed: the run-time Trim strips exactly the
// characters up to U+0020.
struct TrimCase
{
    const char *name;
    QString input;
    QString trim;
    QString trimmed;  // what QString::trimmed gives, to show the difference
};

class TrimTest : public ::testing::TestWithParam<TrimCase>
{
};

// Trim works by code value and not by Unicode class, so U+00A0 and U+3000 stay while the control
// character U+0001 goes; QString::trimmed does the opposite with all three.
TEST_P(TrimTest, StripsOnlyCharactersUpToBlank)
{
    const TrimCase &c = GetParam();
    EXPECT_EQ(Trim(c.input), c.trim);
    EXPECT_EQ(c.input.trimmed(), c.trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, TrimTest,
    ::testing::Values(
        TrimCase{"blanks", QStringLiteral("  a b  "), QStringLiteral("a b"), QStringLiteral("a b")},
        TrimCase{"controlChar", QStringLiteral("\x01" "a\x01"), QStringLiteral("a"), QStringLiteral("\x01" "a\x01")},
        TrimCase{"noBreakSpace", QStringLiteral("\u00A0a\u00A0"), QStringLiteral("\u00A0a\u00A0"), QStringLiteral("a")},
        TrimCase{"ideographicSpace", QStringLiteral("\u3000a"), QStringLiteral("\u3000a"), QStringLiteral("a")},
        TrimCase{"tabAndLineBreaks", QStringLiteral("\t\r\na\n"), QStringLiteral("a"), QStringLiteral("a")},
        TrimCase{"empty", QString(), QString(), QString()},
        TrimCase{"onlyBlanks", QStringLiteral(" \t "), QString(), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SysUtilsText, TrimLeftAndRightStripOneSideOnly)
{
    EXPECT_EQ(TrimLeft(QStringLiteral(" \x01" "a ")), QStringLiteral("a "));
    EXPECT_EQ(TrimRight(QStringLiteral(" a\x01 ")), QStringLiteral(" a"));
}

// Letters outside ASCII pass unchanged and unmatched: U+00E4 is neither raised to U+00C4 nor equal
// to it in SameText.
TEST(SysUtilsText, CaseFunctionsTouchAsciiLettersOnly)
{
    EXPECT_EQ(UpperCase(QStringLiteral("abc\u00e4\u00df")), QStringLiteral("ABC\u00e4\u00df"));
    EXPECT_EQ(LowerCase(QStringLiteral("ABC\u00c4")), QStringLiteral("abc\u00c4"));
    EXPECT_TRUE(SameText(QStringLiteral("Global"), QStringLiteral("gLOBAL")));
    EXPECT_FALSE(SameText(QStringLiteral("\u00e4"), QStringLiteral("\u00c4")));
    // By raw codes a is above A and the result would be positive; with case ignored, c against D
    // decides and it is negative.
    EXPECT_LT(CompareText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_EQ(CompareText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_GT(CompareText(QStringLiteral("abcd"), QStringLiteral("ABC")), 0);
}

struct DequoteCase
{
    const char *name;
    QString input;
    QString expected;
};

class DequoteTest : public ::testing::TestWithParam<DequoteCase>
{
};

// Without a closing quote the text comes back as it was, but a lone quote gives an empty string.
// What follows the closing quote is dropped, so "ab"cd gives ab, and a doubled quote inside
// becomes one.
TEST_P(DequoteTest, RemovesQuotesOnlyWithClosingQuote)
{
    EXPECT_EQ(AnsiDequotedStr(GetParam().input, QLatin1Char('"')), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, DequoteTest,
    ::testing::Values(DequoteCase{"quoted", QStringLiteral("\"ab\""), QStringLiteral("ab")},
                      DequoteCase{"doubledInside", QStringLiteral("\"a\"\"b\""), QStringLiteral("a\"b")},
                      DequoteCase{"noClosing", QStringLiteral("\"ab"), QStringLiteral("\"ab")},
                      DequoteCase{"notQuoted", QStringLiteral("ab\""), QStringLiteral("ab\"")},
                      DequoteCase{"textAfterClosing", QStringLiteral("\"ab\"cd"), QStringLiteral("ab")},
                      DequoteCase{"emptyQuoted", QStringLiteral("\"\""), QString()},
                      DequoteCase{"loneQuote", QStringLiteral("\""), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SysUtilsText, QuotedStrDoublesQuotes)
{
    EXPECT_EQ(QuotedStr(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    EXPECT_EQ(AnsiQuotedStr(QStringLiteral("a\"b"), QLatin1Char('"')), QStringLiteral("\"a\"\"b\""));
}

TEST(SysUtilsText, StringReplaceFlags)
{
    EXPECT_EQ(StringReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("-"), 0),
              QStringLiteral("aXb-c"));
    EXPECT_EQ(StringReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("-"),
                            rfReplaceAll | rfIgnoreCase),
              QStringLiteral("a-b-c"));
    // An empty pattern leaves the text as it is, even with rfReplaceAll.
    EXPECT_EQ(StringReplace(QStringLiteral("abc"), QString(), QStringLiteral("-"), rfReplaceAll),
              QStringLiteral("abc"));
}

// ---------------------------------------------------------------------------
// Integers

struct IntCase
{
    const char *name;
    QString input;
    bool valid;
    int value;
};

class StrToIntTest : public ::testing::TestWithParam<IntCase>
{
};

// The default -777 is no value in the table, so a result of -777 can come only from a failed
// conversion. StrToInt must agree with StrToIntDef on what is valid, and its message quotes the
// input untrimmed, as in '12 '.
TEST_P(StrToIntTest, ReadsAsTheRunTimeLibraryDoes)
{
    const IntCase &c = GetParam();
    EXPECT_EQ(StrToIntDef(c.input, -777), c.valid ? c.value : -777);
    if (c.valid) {
        EXPECT_EQ(StrToInt(c.input), c.value);
    } else {
        try {
            StrToInt(c.input);
            FAIL() << "no exception";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message, QStringLiteral("'%1' is not a valid integer value").arg(c.input));
        }
    }
}

// Leading blanks are accepted and trailing ones are not. Hex fills the bits of a 32-bit int, so
// $FFFFFFFF is -1, while decimal 2147483648 is one past the largest value and fails. The smallest
// int is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Rtl, StrToIntTest,
    ::testing::Values(IntCase{"plain", QStringLiteral("42"), true, 42},
                      IntCase{"negative", QStringLiteral("-42"), true, -42},
                      IntCase{"plus", QStringLiteral("+7"), true, 7},
                      IntCase{"leadingBlank", QStringLiteral("  12"), true, 12},
                      IntCase{"trailingBlank", QStringLiteral("12 "), false, 0},
                      IntCase{"dollarHex", QStringLiteral("$1F"), true, 31},
                      IntCase{"zeroXHex", QStringLiteral("0x1F"), true, 31},
                      IntCase{"negativeHex", QStringLiteral("-$10"), true, -16},
                      IntCase{"allBitsHex", QStringLiteral("$FFFFFFFF"), true, -1},
                      IntCase{"empty", QString(), false, 0},
                      IntCase{"word", QStringLiteral("x"), false, 0},
                      IntCase{"decimalPoint", QStringLiteral("1.5"), false, 0},
                      IntCase{"tooBig", QStringLiteral("2147483648"), false, 0},
                      IntCase{"smallest", QStringLiteral("-2147483648"), true, int(-2147483647 - 1)},
                      IntCase{"trueWord", QStringLiteral("True"), false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SysUtilsNumbers, Int64AndHexTexts)
{
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), Q_INT64_C(9223372036854775807));
    // One above the largest 64-bit value, so the default 5 is returned.
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775808"), 5), 5);
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    // The digit count is a minimum: -1 needs eight digits as a 32-bit pattern and is not cut to
    // two.
    EXPECT_EQ(IntToHex(-1, 2), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(IntToStr(-12), QStringLiteral("-12"));
}

// ---------------------------------------------------------------------------
// Floats under "." and ","

struct FloatCase
{
    const char *name;
    double value;
    QString dot;  // FloatToStr with "."
};

class FloatToStrTest : public ::testing::TestWithParam<FloatCase>
{
};

// The value is turned to text and back under both separators. Fifteen digits do not hold every
// double exactly: 1/3 comes back as 0.333333333333333, off by about 3.3E-16, well inside the
// tolerance of about 3.3E-15. For 0 the tolerance is 0 and the match must be exact.
TEST_P(FloatToStrTest, FifteenDigitsGeneralForm)
{
    const FloatCase &c = GetParam();
    TFormatSettings dot = TFormatSettings::English();
    {
        TFormatSettingsScope scope(dot);
        EXPECT_EQ(FloatToStr(c.value), c.dot);
        EXPECT_NEAR(StrToFloat(c.dot), c.value, std::fabs(c.value) * 1e-14) << "round trip";
    }
    TFormatSettings comma = dot;
    comma.DecimalSeparator = QLatin1Char(',');
    TFormatSettingsScope scope(comma);
    QString expected = c.dot;
    expected.replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(FloatToStr(c.value), expected);
    EXPECT_NEAR(StrToFloat(expected), c.value, std::fabs(c.value) * 1e-14);
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, FloatToStrTest,
    ::testing::Values(FloatCase{"zero", 0.0, QStringLiteral("0")},
                      FloatCase{"integer", 1234.0, QStringLiteral("1234")},
                      FloatCase{"fraction", 1.5, QStringLiteral("1.5")},
                      FloatCase{"negative", -0.25, QStringLiteral("-0.25")},
                      FloatCase{"binaryNoise", 0.1 + 0.2, QStringLiteral("0.3")},
                      FloatCase{"fifteenDigits", 999999999999999.0, QStringLiteral("999999999999999")},
                      FloatCase{"exponentAt1E15", 1e15, QStringLiteral("1E15")},
                      FloatCase{"exponentWithFraction", 1.5e20, QStringLiteral("1.5E20")},
                      FloatCase{"smallFixed", 0.00001, QStringLiteral("0.00001")},
                      FloatCase{"smallExponent", 0.000001, QStringLiteral("1E-6")},
                      FloatCase{"roundsToFifteen", 1.0 / 3.0, QStringLiteral("0.333333333333333")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SysUtilsNumbers, StrToFloatFollowsTheDecimalSeparator)
{
    TFormatSettings comma = TFormatSettings::English();
    comma.DecimalSeparator = QLatin1Char(',');
    TFormatSettingsScope scope(comma);
    double v = 0;
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("1.5"), v));
    // Blanks on both sides are allowed here, unlike in StrToInt, which rejects a trailing one.
    EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 1,5 "), v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("1.234,5"), v)) << "no thousand separators";
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("-2,5E3"), v));
    EXPECT_DOUBLE_EQ(v, -2500);
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("x"), 7.5), 7.5);
    try {
        StrToFloat(QStringLiteral("abc"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("'abc' is not a valid floating point value"));
    }
}

TEST(SysUtilsNumbers, FormatFloatPatterns)
{
    TFormatSettingsScope scope(TFormatSettings::English());
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 2.5), QStringLiteral("2.50"));
    // 0.125 is exact in binary, so this is a true tie and shows it rounding away from zero;
    // rounding to even would give 0.12.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 0.125), QStringLiteral("0.13"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.##"), 1234567.891), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.###"), 1.5), QStringLiteral("1.5"));
    EXPECT_EQ(FormatFloat(QStringLiteral("00000000"), 42), QStringLiteral("00000042"));
    // Negative values take the part after the semicolon, which supplies the parentheses in place
    // of the minus sign.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00;(0.00)"), -3.14159), QStringLiteral("(3.14)"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0E+00"), 12345), QStringLiteral("1.2E+04"));
    // The double nearest 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67; the result follows the decimal digits 2.675 instead.
    EXPECT_EQ(FormatFixed(2.675, 2), QStringLiteral("2.68"));
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatFixed(-0.001, 2), QStringLiteral("0.00"));
}

// ---------------------------------------------------------------------------
// Booleans

TEST(SysUtilsBool, TextsBothWays)
{
    EXPECT_EQ(BoolToStr(true), QStringLiteral("-1"));
    EXPECT_EQ(BoolToStr(false), QStringLiteral("0"));
    EXPECT_EQ(BoolToStr(true, true), QStringLiteral("True"));
    EXPECT_EQ(BoolToStr(false, true), QStringLiteral("False"));
    EXPECT_TRUE(StrToBool(QStringLiteral("-1")));
    EXPECT_TRUE(StrToBool(QStringLiteral("2")));
    EXPECT_FALSE(StrToBool(QStringLiteral("0")));
    EXPECT_TRUE(StrToBool(QStringLiteral("true")));
    EXPECT_FALSE(StrToBool(QStringLiteral("FALSE")));
    // yes is neither a number nor one of the words True and False, so the default decides here and
    // StrToBool raises below.
    EXPECT_TRUE(StrToBoolDef(QStringLiteral("yes"), true));
    EXPECT_THROW(StrToBool(QStringLiteral("yes")), EConvertError);
}

// ---------------------------------------------------------------------------
// Date and time

TEST(SysUtilsDate, DaysSince1899)
{
    // Day 0 of the count; a time of day is added as a fraction, so noon is 0.5 and 43831.75 below
    // is 18:00.
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDate(2020, 1, 1), 43831.0);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    int y, m, d, h, n, s, z;
    DecodeDate(43831.75, y, m, d);
    DecodeTime(43831.75, h, n, s, z);
    EXPECT_EQ(QList<int>({y, m, d, h, n, s, z}), QList<int>({2020, 1, 1, 18, 0, 0, 0}));
    // Before the epoch the fraction still counts from midnight.
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, z);
    // -1 is the day before 30 December and 0.25 of a day is 6 hours. Rounding down to -2 instead
    // would give 28 December at 18:00.
    EXPECT_EQ(QList<int>({y, m, d, h}), QList<int>({1899, 12, 29, 6}));
    EXPECT_THROW(EncodeDate(2021, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(25, 0, 0, 0), EConvertError);
}

TEST(SysUtilsDate, QDateTimeRoundTripToTheMillisecond)
{
    const QDateTime t(QDate(2021, 7, 4), QTime(13, 14, 15, 678));
    const TDateTime v = QDateTimeToDateTime(t);
    EXPECT_EQ(DateTimeToQDateTime(v), t);
    EXPECT_DOUBLE_EQ(v, EncodeDate(2021, 7, 4) + EncodeTime(13, 14, 15, 678));
}

TEST(SysUtilsDate, InjectedClock)
{
    const QDateTime fixed(QDate(2022, 3, 4), QTime(5, 6, 7, 8));
    // Now and Date both take their time from this function until it is cleared; fixed is captured
    // by value, so the function holds its own copy.
    SetClock([fixed] { return fixed; });
    EXPECT_EQ(DateTimeToQDateTime(Now()), fixed);
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2022, 3, 4));
    // Left in place, the fixed time would also reach tests that run later in the same process.
    SetClock(nullptr);
    EXPECT_NE(DateTimeToQDateTime(Now()).date().year(), 2022 - 100);
}

struct DateFormatCase
{
    const char *name;
    QString format;
    QString expected;
};

class FormatDateTimeTest : public ::testing::TestWithParam<DateFormatCase>
{
};

// The time 14:07:09.045 on 5 January 2020 has one-digit parts, which tell padded forms from short
// ones, and a month that differs from the minutes, so a wrong reading of mm shows.
TEST_P(FormatDateTimeTest, Patterns)
{
    const TDateTime v = EncodeDate(2020, 1, 5) + EncodeTime(14, 7, 9, 45);
    EXPECT_EQ(FormatDateTime(GetParam().format, v, TFormatSettings::English()), GetParam().expected);
}

// mm means minutes when it follows the hour and the month elsewhere, so hh:mm mm gives 14:07 01;
// nn means minutes without that rule. An am/pm marker also changes the hour written before it,
// from 14 to 2, and its own case follows the pattern. Text in single or double quotes is copied as
// it is.
INSTANTIATE_TEST_SUITE_P(
    Rtl, FormatDateTimeTest,
    ::testing::Values(
        DateFormatCase{"logTime", QStringLiteral("yyyy-mm-dd hh:mm:ss:zzz"), QStringLiteral("2020-01-05 14:07:09:045")},
        DateFormatCase{"minutesWithN", QStringLiteral("yyyy-mm-dd hh:nn:ss"), QStringLiteral("2020-01-05 14:07:09")},
        DateFormatCase{"shortForms", QStringLiteral("yy m d h n s z"), QStringLiteral("20 1 5 14 7 9 45")},
        DateFormatCase{"monthAfterMinutes", QStringLiteral("hh:mm mm"), QStringLiteral("14:07 01")},
        DateFormatCase{"compact", QStringLiteral("yyyymmdd"), QStringLiteral("20200105")},
        DateFormatCase{"amPm", QStringLiteral("h:nn am/pm"), QStringLiteral("2:07 pm")},
        DateFormatCase{"amPmUpper", QStringLiteral("hh AM/PM"), QStringLiteral("02 PM")},
        DateFormatCase{"ampmStrings", QStringLiteral("h ampm"), QStringLiteral("2 PM")},
        DateFormatCase{"aSlashP", QStringLiteral("h a/p"), QStringLiteral("2 p")},
        DateFormatCase{"quotedLiteral", QStringLiteral("yyyy'mm'\"dd\"dd"), QStringLiteral("2020mmdd05")},
        DateFormatCase{"names", QStringLiteral("ddd mmm, dddd mmmm"), QStringLiteral("Sun Jan, Sunday January")},
        DateFormatCase{"separators", QStringLiteral("m/d/yyyy"), QStringLiteral("1/5/2020")}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// File names

struct FileNameCase
{
    const char *name;
    QString path;
    QString ext;
    QString fileName;
    QString filePath;
    QString changed;  // ChangeFileExt(path, ".bak")
};

class FileNameTest : public ::testing::TestWithParam<FileNameCase>
{
};

// A dot counts only after the last slash, so /dir.d/file has no extension and ChangeFileExt
// appends one. A name that starts with its only dot, such as .profile, is all extension, and
// changing it leaves /h/.bak. The path part keeps its trailing slash and is empty when the input
// has none.
TEST_P(FileNameTest, LastDotOfTheFileNamePart)
{
    const FileNameCase &c = GetParam();
    EXPECT_EQ(ExtractFileExt(c.path), c.ext);
    EXPECT_EQ(ExtractFileName(c.path), c.fileName);
    EXPECT_EQ(ExtractFilePath(c.path), c.filePath);
    EXPECT_EQ(ChangeFileExt(c.path, QStringLiteral(".bak")), c.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, FileNameTest,
    ::testing::Values(
        FileNameCase{"plain", QStringLiteral("/d/a.mdb"), QStringLiteral(".mdb"), QStringLiteral("a.mdb"), QStringLiteral("/d/"), QStringLiteral("/d/a.bak")},
        FileNameCase{"twoDots", QStringLiteral("report.csv_old.csv"), QStringLiteral(".csv"), QStringLiteral("report.csv_old.csv"), QString(), QStringLiteral("report.csv_old.bak")},
        FileNameCase{"dotInFolder", QStringLiteral("/dir.d/file"), QString(), QStringLiteral("file"), QStringLiteral("/dir.d/"), QStringLiteral("/dir.d/file.bak")},
        FileNameCase{"dotFile", QStringLiteral("/h/.profile"), QStringLiteral(".profile"), QStringLiteral(".profile"), QStringLiteral("/h/"), QStringLiteral("/h/.bak")},
        FileNameCase{"trailingDot", QStringLiteral("a."), QStringLiteral("."), QStringLiteral("a."), QString(), QStringLiteral("a.bak")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SysUtilsFiles, FoldersAndFiles)
{
    const QString root = testsupport::freshDir(QStringLiteral("files"));
    EXPECT_EQ(ExtractFileDir(root + QStringLiteral("/x.txt")), root);
    // The root keeps its slash, since without it the folder name would be empty.
    EXPECT_EQ(ExtractFileDir(QStringLiteral("/x.txt")), QStringLiteral("/"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(root), root + QLatin1Char('/'));
    EXPECT_EQ(IncludeTrailingPathDelimiter(root + QLatin1Char('/')), root + QLatin1Char('/'));
    const QString deep = root + QStringLiteral("/a/b/c");
    EXPECT_FALSE(DirectoryExists(deep));
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_FALSE(FileExists(deep)) << "a folder is not a file";
    const QString file = deep + QStringLiteral("/f.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(DeleteFile(file));
}

TEST(SysUtilsFiles, DecodesByteOrderMarks)
{
    EXPECT_EQ(DecodeTextBytes(QByteArray("\xEF\xBB\xBF" "a\xC3\xA4")), QStringLiteral("a\u00e4"));
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // The mark FF FE puts the low byte first, so 61 00 62 00 reads as ab; FE FF below has the high
    // byte first.
    EXPECT_EQ(DecodeTextBytes(QByteArray("\xFF\xFE" "a\0b\0", 6)), QStringLiteral("ab"));
    EXPECT_EQ(DecodeTextBytes(QByteArray("\xFE\xFF" "\0a\0b", 6)), QStringLiteral("ab"));
    // E9 does not start a complete UTF-8 sequence here, so the bytes are taken one to one as code
    // points and E9 becomes U+00E9.
    EXPECT_EQ(DecodeTextBytes(QByteArray("caf\xE9")), QStringLiteral("caf\u00e9")) << "8-bit text kept 1:1";
}
