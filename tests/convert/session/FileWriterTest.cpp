// The delimited text writer byte for byte: encodings and their marks, quoting
// and line breaks, the header, the backup generation and the date macros in
// the file name.
#include "SessionFakes.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TestSupport.h"
#include "convert/UTableStruct.h"
#include "convert/UTxtWriter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using sessiontest::ReadBytes;
using sessiontest::WriteBytes;

namespace {

// Writes one line of the given values through a writer set up like the
// bad-row file (",", '"'), in the given encoding; with raw, each value as the
// stored bytes of its text.
QByteArray WriteOneRow(const QString &encoding, const QStringList &values, QChar quote = QLatin1Char('"'),
                       bool raw = false)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/out.csv");
    TTxtWriter writer;
    writer.SetEncoding(encoding);
    writer.SetSeparator(QStringLiteral(","));
    writer.SetQuoteChar(quote);
    QStringList fields;
    // The names do not matter, but their number does: the writer refuses a value at a position
    // that has no field.
    for (int i = 0; i < values.size(); ++i)
        fields << QStringLiteral("f%1").arg(i);
    writer.SetFieldNames(fields);
    writer.SetFileName(name);
    // Everything about the format and the file name is set before this call, which opens the
    // output. Each row then runs from BeginRecord through its values to Write.
    writer.BeforeWork();
    writer.BeginRecord();
    for (int i = 0; i < values.size(); ++i) {
        if (raw)
            writer.SetRawValue(i, values.at(i).toUtf8());
        else
            writer.SetValue(i, values.at(i));
    }
    writer.Write();
    // The file has to be finished here before its bytes are read back.
    writer.AfterWork();
    return ReadBytes(name);
}

struct EncodingCase
{
    const char *name;
    QString encoding;
    QByteArray expected;
};

// "é" and a character beyond the basic plane (U+1F600), quoted, then CR LF.
const QString Sample = QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80");
const QByteArray Utf8Line("\"\xC3\xA9\xF0\x9F\x98\x80\"\r\n");
// The length is given because the literal holds zero bytes, at which the constructor would
// otherwise stop. Seven code units of two bytes make 14: quote, 00E9, the surrogate pair D83D
// DE00, quote, CR and LF.
const QByteArray Utf16LeLine("\x22\x00\xE9\x00\x3D\xD8\x00\xDE\x22\x00\x0D\x00\x0A\x00", 14);
// The same seven units with the high byte first. The literal even starts with a zero byte, so
// without the length it would be empty.
const QByteArray Utf16BeLine("\x00\x22\x00\xE9\xD8\x3D\xDE\x00\x00\x22\x00\x0D\x00\x0A", 14);

class EncodingTest : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(EncodingTest, WritesTheMarkAndTheCodeUnits)
{
    // Hex text keeps zero bytes and marks readable when a comparison fails.
    EXPECT_EQ(WriteOneRow(GetParam().encoding, {Sample}).toHex(' '), GetParam().expected.toHex(' '));
}

// Encoding names are matched exactly, including case. A name that matches none, such as "utf-8",
// falls back to little-endian UTF-16 without a mark, while "Unicode" writes the same units after
// FF FE. "ANSI" yields UTF-8 bytes and no mark.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodingTest,
    ::testing::Values(
        EncodingCase{"Ansi", QStringLiteral("ANSI"), Utf8Line},
        EncodingCase{"Utf8", QStringLiteral("UTF-8"), Utf8Line},
        EncodingCase{"Utf8Bom", QStringLiteral("UTF-8 + BOM"), QByteArray("\xEF\xBB\xBF") + Utf8Line},
        EncodingCase{"Unicode", QStringLiteral("Unicode"), QByteArray("\xFF\xFE") + Utf16LeLine},
        EncodingCase{"UnicodeBigEndian", QStringLiteral("Unicode Big Endian"),
                     QByteArray("\xFE\xFF") + Utf16BeLine},
        EncodingCase{"EmptyName", QString(), Utf16LeLine},
        EncodingCase{"LowerCaseUtf8IsNoUtf8", QStringLiteral("utf-8"), Utf16LeLine},
        EncodingCase{"Unknown", QStringLiteral("Latin-1"), Utf16LeLine}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

// A stored text's bytes handed raw keep a leading U+FEFF in a file of
// another encoding too.
TEST(TxtWriterTest, ARawTextBeginningWithAByteOrderMarkKeepsItInUtf16)
{
    // The value arrives as the UTF-8 bytes EF BB BF 61. QString::fromUtf8 drops a leading mark, so
    // a plain decode would lose it. The expected bytes hold FF FE twice: first as the mark of the
    // file, then after the opening quote as part of the value.
    EXPECT_EQ(WriteOneRow(QStringLiteral("Unicode"), {QChar(0xFEFF) + QStringLiteral("a")}, QLatin1Char('"'), true)
                  .toHex(' '),
              QByteArray("\xFF\xFE\x22\x00\xFF\xFE\x61\x00\x22\x00\x0D\x00\x0A\x00", 14).toHex(' '));
}

struct QuotingCase
{
    const char *name;
    QStringList values;
    QChar quote;
    QByteArray expected;
};

class QuotingTest : public ::testing::TestWithParam<QuotingCase>
{
};

TEST_P(QuotingTest, WritesTheLine)
{
    // UTF-8 adds no mark and keeps ASCII as single bytes, so the expected line can be written as
    // plain text.
    EXPECT_EQ(WriteOneRow(QStringLiteral("UTF-8"), GetParam().values, GetParam().quote), GetParam().expected);
}

// A carriage return becomes a blank and a line feed vanishes, so "e\r\nf" gives "e f" and
// "a\nb\rc" gives "ab c"; a row therefore stays on one line. A double quote inside a value is
// doubled when it is the quote character and left alone when the quote is an apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Values, QuotingTest,
    ::testing::Values(
        QuotingCase{"QuotesDoubledLineBreaksFolded",
                    {QStringLiteral("ab"), QStringLiteral("c\"d"), QStringLiteral("e\r\nf")},
                    QLatin1Char('"'),
                    QByteArray("\"ab\",\"c\"\"d\",\"e f\"\r\n")},
        QuotingCase{"OtherQuoteLeavesDoubleQuotes",
                    {QStringLiteral("ab"), QStringLiteral("c\"d")},
                    QLatin1Char('\''),
                    QByteArray("'ab','c\"d'\r\n")},
        QuotingCase{"LoneLineFeedRemovedCarriageReturnBlank",
                    {QStringLiteral("a\nb\rc")},
                    QLatin1Char('"'),
                    QByteArray("\"ab c\"\r\n")},
        QuotingCase{"EmptyValues", {QString(), QString()}, QLatin1Char('"'), QByteArray("\"\",\"\"\r\n")}),
    [](const ::testing::TestParamInfo<QuotingCase> &info) { return std::string(info.param.name); });

TEST(TxtWriterTest, HeaderNamesAreNeitherDoubledNorChanged)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/h.csv");
    TTxtWriter writer;
    writer.SetEncoding(QStringLiteral("UTF-8"));
    writer.SetSeparator(QStringLiteral(";"));
    writer.SetQuoteChar(QLatin1Char('"'));
    writer.SetWriteHeader(true);
    // Puts a separator behind the last field too, in the header as well as in the rows, which is
    // why both expected lines end with a semicolon.
    writer.SeparatorAfterLast = true;
    // The quote inside the second name tells header and values apart: the name goes out with its
    // single inner quote, where a value would have it doubled.
    writer.SetFieldNames({QStringLiteral("id"), QStringLiteral("na\"me")});
    writer.SetFileName(name);
    writer.BeforeWork();
    writer.BeginRecord();
    writer.SetValue(0, QStringLiteral("1"));
    writer.SetValue(1, QStringLiteral("x"));
    writer.Write();
    writer.AfterWork();
    EXPECT_EQ(ReadBytes(name), QByteArray("\"id\";\"na\"me\";\r\n\"1\";\"x\";\r\n"));
}

TEST(TxtWriterTest, WithoutHeaderNothingPrecedesTheFirstRow)
{
    EXPECT_EQ(WriteOneRow(QStringLiteral("UTF-8"), {QStringLiteral("v")}), QByteArray("\"v\"\r\n"));
}

TEST(TxtWriterTest, NumbersOfNumericSourceFieldsGoBareWhenNotEverythingIsQuoted)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/n.csv");
    TTableStruct source;
    source.TableName = QStringLiteral("Fruit");
    source.SetFieldNames({QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Price")});
    source.SetFieldType(QStringLiteral("Id"), ftInteger);
    source.SetFieldType(QStringLiteral("Name"), ftWideString);
    source.SetFieldType(QStringLiteral("Price"), ftFloat);
    TTxtWriter writer;
    // Hands the writer the field types. The struct is declared before the writer and so outlives
    // it.
    writer.InitBySourceTableStruct(&source);
    writer.QuoteAll = false;
    writer.SetEncoding(QStringLiteral("UTF-8"));
    writer.SetSeparator(QStringLiteral(","));
    writer.SetQuoteChar(QLatin1Char('"'));
    // These names differ from Id, Name and Price, so the types have to be matched by position:
    // field 0 is the integer, 1 the text and 2 the float.
    writer.SetFieldNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    writer.SetFileName(name);
    writer.BeforeWork();
    writer.BeginRecord();
    writer.SetValue(0, QStringLiteral("7"));
    writer.SetValue(1, QStringLiteral("Apple"));
    writer.SetValue(2, QStringLiteral("1.5"));
    writer.Write();
    writer.AfterWork();
    EXPECT_EQ(writer.TableName(), QStringLiteral("Fruit"));
    // 7 and 1.5 belong to numeric fields and go bare, while Apple belongs to a text field and
    // keeps its quotes.
    EXPECT_EQ(ReadBytes(name), QByteArray("7,\"Apple\",1.5\r\n"));
}

TEST(TxtWriterTest, APositionBeyondTheFieldsIsRefused)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/p.csv");
    TTxtWriter writer;
    writer.SetEncoding(QStringLiteral("UTF-8"));
    writer.SetFieldNames({QStringLiteral("a")});
    writer.SetFileName(name);
    writer.BeforeWork();
    writer.BeginRecord();
    // With one field, 0 is the only valid position.
    EXPECT_THROW(writer.SetValue(1, QStringLiteral("x")), Exception);
    writer.QuoteAll = false;
    // Without quoting everything, a field with no recorded type is an error too.
    EXPECT_THROW(writer.SetValue(0, QStringLiteral("x")), Exception);
    writer.AfterWork();
}

TEST(TxtWriterTest, ThePreviousOutputBecomesTheBackupAndTheOlderBackupGoes)
{
    const QString dir = testsupport::freshDir();
    const QString name = dir + QStringLiteral("/rot.csv");
    WriteBytes(name, "previous");
    WriteBytes(name + QStringLiteral(".bak"), "older");
    TTxtWriter writer;
    // UTF-8 writes no mark, so an output without rows stays at zero bytes, as checked below.
    writer.SetEncoding(QStringLiteral("UTF-8"));
    writer.SetFileName(name);
    writer.BeforeWork();
    writer.AfterWork();
    // ReadBytes returns "<missing>" for a file it cannot open, so an empty result also proves that
    // a new output was created.
    EXPECT_EQ(ReadBytes(name), QByteArray());
    EXPECT_EQ(ReadBytes(name + QStringLiteral(".bak")), QByteArray("previous"));
}

TEST(TxtWriterTest, ABackupThatCannotBeMadeKeepsThePreviousOutput)
{
    const QString dir = testsupport::freshDir();
    const QString name = dir + QStringLiteral("/keep.csv");
    WriteBytes(name, "precious");
    // A folder with content where the backup goes can be neither removed nor replaced.
    QDir().mkpath(name + QStringLiteral(".bak/inside"));
    TTxtWriter writer;
    writer.SetEncoding(QStringLiteral("UTF-8"));
    writer.SetFileName(name);
    // The backup has to be made before the output is opened for writing; in the opposite order the
    // old content would already be gone when the error is raised.
    EXPECT_THROW(writer.BeforeWork(), Exception);
    EXPECT_EQ(ReadBytes(name), QByteArray("precious"));
}

TEST(TxtWriterTest, AFileBelowARegularFileCannotBeCreated)
{
    const QString dir = testsupport::freshDir();
    WriteBytes(dir + QStringLiteral("/afile"), "x");
    TTxtWriter writer;
    // The path treats a regular file as a folder, so the folder "sub" cannot be made below it.
    writer.SetFileName(dir + QStringLiteral("/afile/sub/x.csv"));
    EXPECT_THROW(writer.BeforeWork(), Exception);
}

TEST(TxtWriterTest, MissingFoldersAreMade)
{
    const QString dir = testsupport::freshDir();
    const QString name = dir + QStringLiteral("/a/b/out.csv");
    TTxtWriter writer;
    writer.SetEncoding(QStringLiteral("UTF-8"));
    writer.SetFileName(name);
    writer.BeforeWork();
    writer.AfterWork();
    EXPECT_TRUE(QFile::exists(name));
}

TEST(TxtWriterTest, DateMacrosExpandInTheNameTheBackupAndTheDescription)
{
    // Fixes the time at 2024-03-07 09:05:02, so that the expanded name is known beforehand.
    SetClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)); });
    const QString dir = testsupport::freshDir();
    const QString expanded = dir + QStringLiteral("/log_2024-03-07_09-05-02.csv");
    // An earlier output under the expanded name shows that the backup follows that name and not
    // the pattern.
    WriteBytes(expanded, "before");
    TTxtWriter writer;
    writer.SetEncoding(QStringLiteral("UTF-8"));
    // The macros stand between # signs, and mm is the month while mi is the minute: here they give
    // 03 and 05.
    writer.SetFileName(dir + QStringLiteral("/log_#YYYY#-#mm#-#dd#_#hh#-#mi#-#ss#.csv"));
    // The fixed clock is dropped before the work starts, so the name has to be expanded within
    // SetFileName and then kept. Expanding it later would give another time and another file.
    SetClock(nullptr);
    writer.BeforeWork();
    writer.AfterWork();
    EXPECT_EQ(writer.ExpandedFileName(), expanded);
    EXPECT_EQ(writer.GetTargetDescription(), QStringLiteral("To File: ") + expanded);
    EXPECT_EQ(ReadBytes(expanded + QStringLiteral(".bak")), QByteArray("before"));
    EXPECT_EQ(ReadBytes(expanded), QByteArray());
}

} // namespace
