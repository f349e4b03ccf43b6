/*
 * Exercises TIniFile against real files: a test writes exact bytes with writeFile, works through
 * one or more TIniFile objects and often compares the whole file afterwards with readFile, since
 * line ends, comments and untouched lines matter as much as values. The tables behind IniReadTest
 * and IniRepeatTest cover the lookup rules and names given twice. A write reaches the disk at once
 * and a read sees what another object has written, so no saving step appears between them.
 */
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/TestSupport.h"

namespace {

// The QFile closes when the function returns, which flushes the bytes before the caller opens the
// path.
QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = testsupport::freshDir(QStringLiteral("ini")) + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Opened without text mode so that CR LF comes back unchanged; a file that cannot be opened gives
// an empty array.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Dup appears twice in differing case, one value has unmatched quotes, and a blank line closes
// [Load], so writes and erasures there have to choose which line or position they affect.
const QByteArray kFixture = "; settings of the tool\r\n"
                            "[Load]\r\n"
                            "SourceTable = \"Orders\" \r\n"
                            "Single='x y'\r\n"
                            "Mixed=\"a'\r\n"
                            "Dup=first\r\n"
                            "dup=second\r\n"
                            "Hex=$1F\r\n"
                            "Flag=True\r\n"
                            "Empty=\r\n"
                            "\r\n"
                            "[Other]\r\n"
                            "Key=other\r\n";

} // namespace

struct IniReadCase
{
    const char *name;
    QString section;
    QString key;
    QString value;
};

class IniReadTest : public ::testing::TestWithParam<IniReadCase>
{
};

// Each case runs twice, with and without a UTF-8 byte order mark. Quotes go only as a matching
// pair: "a' stays whole. An empty value is still a value, so Empty= gives an empty string and not
// the default.
TEST_P(IniReadTest, ProfileStringRules)
{
    for (const QByteArray &bom : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        TIniFile ini(writeFile(QStringLiteral("s.ini"), bom + kFixture));
        EXPECT_EQ(ini.ReadString(GetParam().section, GetParam().key, QStringLiteral("<default>")), GetParam().value)
            << (bom.isEmpty() ? "plain" : "with BOM");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, IniReadTest,
    ::testing::Values(IniReadCase{"mixedCaseAndBlanks", QStringLiteral("LOAD"), QStringLiteral("sourcetable"), QStringLiteral("Orders")},
                      IniReadCase{"singleQuotes", QStringLiteral("Load"), QStringLiteral("Single"), QStringLiteral("x y")},
                      IniReadCase{"unmatchedQuotesKept", QStringLiteral("Load"), QStringLiteral("Mixed"), QStringLiteral("\"a'")},
                      IniReadCase{"firstDuplicateWins", QStringLiteral("Load"), QStringLiteral("DUP"), QStringLiteral("first")},
                      IniReadCase{"emptyValue", QStringLiteral("Load"), QStringLiteral("Empty"), QString()},
                      IniReadCase{"missingKey", QStringLiteral("Load"), QStringLiteral("Nope"), QStringLiteral("<default>")},
                      IniReadCase{"missingSection", QStringLiteral("Nope"), QStringLiteral("Key"), QStringLiteral("<default>")},
                      IniReadCase{"otherSection", QStringLiteral("other"), QStringLiteral("key"), QStringLiteral("other")},
                      IniReadCase{"commentIsNoKey", QStringLiteral("Load"), QStringLiteral("; settings of the tool"), QStringLiteral("<default>")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniFile, TypedReads)
{
    TIniFile ini(writeFile(QStringLiteral("t.ini"), kFixture));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Load"), QStringLiteral("Hex"), 0), 31);
    // Flag holds True, which is no integer, so the caller's 9 comes back.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Load"), QStringLiteral("Flag"), 9), 9);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Load"), QStringLiteral("Flag"), false)) << "\"True\" is no integer";
    // Hex is $1F, that is 31, and a nonzero integer reads as true.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Load"), QStringLiteral("Hex"), false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("Load"), QStringLiteral("Flag"), 2.5), 2.5);
    // The raw read keeps what ReadString removes: the blanks around the value and its quotes.
    EXPECT_EQ(ini.ReadRawString(QStringLiteral("Load"), QStringLiteral("SourceTable"), QString()),
              QStringLiteral(" \"Orders\" "));
}

TEST(IniFile, WriteInPlaceKeepsEveryOtherLine)
{
    const QString path = writeFile(QStringLiteral("w.ini"), kFixture);
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("load"), QStringLiteral("DUP"), QStringLiteral("changed"));
    ini.WriteString(QStringLiteral("Load"), QStringLiteral("NewKey"), QStringLiteral("n"));
    ini.WriteString(QStringLiteral("Added"), QStringLiteral("K"), QStringLiteral("v"));
    QByteArray expected = kFixture;
    // The first of the two Dup lines changes, the one a read would find, and it keeps its own
    // spelling though the caller wrote DUP.
    expected.replace("Dup=first", "Dup=changed");
    // A new key goes after the last key of its section, ahead of the blank line that separates it
    // from [Other].
    expected.replace("Empty=\r\n", "Empty=\r\nNewKey=n\r\n");
    expected += "[Added]\r\nK=v\r\n";
    EXPECT_EQ(readFile(path), expected);
    // A second object sees the writes, since each one is on disk.
    TIniFile other(path);
    EXPECT_EQ(other.ReadString(QStringLiteral("Added"), QStringLiteral("k"), QString()), QStringLiteral("v"));
}

TEST(IniFile, LongValuesAndNoEscaping)
{
    const QString path = testsupport::freshDir(QStringLiteral("ini")) + QStringLiteral("/long.ini");
    const QString longValue = QString(400000, QLatin1Char('x')) + QStringLiteral("\\end,a,b %20");
    {
        TIniFile ini(path);
        ini.WriteString(QStringLiteral("Load"), QStringLiteral("Sql"), longValue);
        ini.WriteString(QStringLiteral("Load"), QStringLiteral("Path"), QStringLiteral("C:\\data\\a.mdb"));
    }
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Load"), QStringLiteral("Sql"), QString()), longValue);
    EXPECT_TRUE(readFile(path).contains("Path=C:\\data\\a.mdb\r\n"));
    EXPECT_FALSE(readFile(path).startsWith("\xEF\xBB\xBF"));
    // A line break would cut the value in two when the file is read again, so the write raises.
    EXPECT_THROW(ini.WriteString(QStringLiteral("Load"), QStringLiteral("Bad"), QStringLiteral("a\nb")),
                 EIniFileException);
}

TEST(IniFile, SectionsKeysAndErasing)
{
    const QString path = writeFile(QStringLiteral("e.ini"), kFixture + "[Empty]\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), QStringList({QStringLiteral("Load"), QStringLiteral("Other"), QStringLiteral("Empty")}));
    // Dup is listed once, in the spelling of its first line.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("load")),
              QStringList({QStringLiteral("SourceTable"), QStringLiteral("Single"), QStringLiteral("Mixed"),
                           QStringLiteral("Dup"), QStringLiteral("Hex"), QStringLiteral("Flag"), QStringLiteral("Empty")}));
    TStringList values;
    ini.ReadSectionValues(QStringLiteral("Load"), values);
    EXPECT_EQ(values.Values(QStringLiteral("SourceTable")), QStringLiteral("Orders"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("OTHER")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Empty"))) << "a section without keys does not count";
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Load"), QStringLiteral("empty")));
    // Removes the first match alone, so the second line, dup=second, now answers for the key.
    ini.DeleteKey(QStringLiteral("Load"), QStringLiteral("dup"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Load"), QStringLiteral("Dup"), QString()), QStringLiteral("second"));
    // Takes out the lines from the section's header up to the next header, blank line included;
    // the comment above [Load] stays.
    ini.EraseSection(QStringLiteral("load"));
    EXPECT_EQ(readFile(path), QByteArray("; settings of the tool\r\n[Other]\r\nKey=other\r\n[Empty]\r\n"));
}

TEST(IniFile, KeepsLfLineEndingsOfAnExistingFile)
{
    // The file uses bare LF, so the replaced line and the added one must end the same way; true is
    // stored as 1.
    const QString path = writeFile(QStringLiteral("lf.ini"), "[A]\nk=1\n");
    TIniFile ini(path);
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("k"), 2);
    ini.WriteBool(QStringLiteral("A"), QStringLiteral("b"), true);
    EXPECT_EQ(readFile(path), QByteArray("[A]\nk=2\nb=1\n"));
}

TEST(IniFile, UnwritableFileRaises)
{
    TIniFile ini(QStringLiteral("/nonexistent-folder-xyz/a.ini"));
    // Reading a file that does not exist gives the default; the failure shows only on writing.
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    try {
        ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
        FAIL();
    } catch (const EIniFileException &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Unable to write to /nonexistent-folder-xyz/a.ini"));
    }
}

TEST(IniFile, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A folder in the file's place stands for a file we may not read.
    const QString path = testsupport::freshDir(QStringLiteral("ini")) + QStringLiteral("/locked.ini");
    // The inner folder makes the one at path non-empty, so a plain folder removal would fail, and
    // it shows at the end that nothing was replaced.
    QDir().mkpath(path + QStringLiteral("/inner"));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_THROW(ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")), EIniFileException);
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inner")).isDir());
}

TEST(IniFile, SeesWritesOfAnotherObjectToTheSameFile)
{
    const QString path = testsupport::freshDir(QStringLiteral("ini")) + QStringLiteral("/shared.ini");
    // Both objects exist before the file does, so b can know of one=1 only by reading after it was
    // built.
    TIniFile a(path), b(path);
    a.WriteString(QStringLiteral("S"), QStringLiteral("one"), QStringLiteral("1"));
    EXPECT_EQ(b.ReadString(QStringLiteral("S"), QStringLiteral("one"), QString()), QStringLiteral("1"));
    b.WriteString(QStringLiteral("S"), QStringLiteral("two"), QStringLiteral("2"));
    // Writing from content that a had read before b's write would drop two=2.
    a.WriteString(QStringLiteral("S"), QStringLiteral("three"), QStringLiteral("3"));
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\none=1\r\ntwo=2\r\nthree=3\r\n")) << "no write lost";
}

// Which name a file gives twice, for a reader that must not take the first.
struct IniRepeatCase
{
    const char *name;
    QByteArray text;
    bool found;
    TIniRepeat repeat;
};

class IniRepeatTest : public ::testing::TestWithParam<IniRepeatCase>
{
};

// Line numbers count from 1 and include headers and blank lines: in [A], k=1, j=2, k=3 the repeat
// is 2 and 4. Names are compared without case or surrounding blanks and reported as the repeat
// spells them, key rather than Key. A repeated section leaves Key empty and gives the lines of the
// two headers.
TEST_P(IniRepeatTest, FindsTheFirstNameGivenTwice)
{
    const IniRepeatCase &c = GetParam();
    TIniFile ini(writeFile(QStringLiteral("r.ini"), c.text));
    TIniRepeat repeat;
    ASSERT_EQ(ini.FindRepeat(repeat), c.found);
    if (!c.found)
        return;
    EXPECT_EQ(repeat.Section, c.repeat.Section);
    EXPECT_EQ(repeat.Key, c.repeat.Key);
    EXPECT_EQ(repeat.FirstLine, c.repeat.FirstLine);
    EXPECT_EQ(repeat.RepeatLine, c.repeat.RepeatLine);
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, IniRepeatTest,
    ::testing::Values(
        IniRepeatCase{"eachOnce", "[A]\r\nk=1\r\nj=2\r\n[B]\r\nk=3\r\n", false, {}},
        IniRepeatCase{"keyTwice", "[A]\r\nk=1\r\nj=2\r\nk=3\r\n", true, {QStringLiteral("A"), QStringLiteral("k"), 2, 4}},
        IniRepeatCase{"keyTwiceInOtherCaseAndBlanks", "[A]\r\nKey=1\r\n key =2\r\n", true,
                      {QStringLiteral("A"), QStringLiteral("key"), 2, 3}},
        IniRepeatCase{"sectionTwice", "[A]\r\nk=1\r\n[B]\r\n[ a ]\r\nj=2\r\n", true, {QStringLiteral("a"), QString(), 1, 4}},
        IniRepeatCase{"commentsAndLinesBeforeAnySectionAreNoKeys", "k=0\r\nk=1\r\n[A]\r\n;k=2\r\n;k=3\r\nk=4\r\n", false, {}},
        IniRepeatCase{"lfLineEnds", "[A]\nk=1\n\nk=2\n", true, {QStringLiteral("A"), QStringLiteral("k"), 2, 4}}),
    [](const auto &info) { return std::string(info.param.name); });
