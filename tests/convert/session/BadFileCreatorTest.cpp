// The bad-row file: made at the first rejected row, UTF-8 with a byte-order
// mark and quoted values, removed when empty, written again by a second item
// or run, moved to the documents folder when its own place cannot be written.
#include "SessionFakes.h"
#include "tests/support/TestSupport.h"
#include "convert/UBadFileCreator.h"
#include "foundation/USystemUtil.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using sessiontest::FakeReader;
using sessiontest::ReadBytes;
using sessiontest::WriteBytes;

namespace {

// The UTF-8 byte-order mark that each newly written bad-row file starts with.
const QByteArray Bom("\xEF\xBB\xBF");

// Row 1 holds the difficult values, inner quotes and a line break; row 2 has a null string as its
// note. The reader also carries the name of the bad-row file, which is where the creator gets it
// from.
FakeReader MakeReader(const QString &badFile)
{
    return FakeReader({QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Note")},
                      {{QStringLiteral("1"), QStringLiteral("Apple \"Red\""), QStringLiteral("e\r\nf")},
                       {QStringLiteral("2"), QStringLiteral("Pear"), QString()}},
                      badFile);
}

// StartCreate and Finish alone must leave nothing on disk, so a run without errors gives no empty
// file.
TEST(BadFileCreatorTest, NoRejectedRowLeavesNoFile)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/fruit_bad.csv");
    FakeReader reader = MakeReader(name);
    TBadFileCreator creator;
    creator.SetReader(&reader);
    creator.StartCreate();
    creator.Finish();
    EXPECT_FALSE(creator.HasRows());
    EXPECT_FALSE(QFile::exists(name));
}

// Inner quotes are doubled, so Apple "Red" is written as "Apple ""Red""". The line break in
// "e\r\nf" becomes one blank, which keeps each rejected row on a single line of the file.
TEST(BadFileCreatorTest, ARejectedRowIsWrittenWithTheMarkAndQuotes)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/fruit_bad.csv");
    FakeReader reader = MakeReader(name);
    TBadFileCreator creator;
    creator.SetReader(&reader);
    creator.StartCreate();
    // WriteRow takes its values from the row the reader stands on at that moment, counted from
    // one, so the reader must be placed before the call.
    reader.StandOn(1);
    creator.WriteRow();
    creator.Finish();
    EXPECT_TRUE(creator.HasRows());
    EXPECT_EQ(ReadBytes(name), Bom + QByteArray("\"1\",\"Apple \"\"Red\"\"\",\"e f\"\r\n"));
}

// The flag belongs to the reader and is set before the creator gets it. The header names are
// quoted like values, and the null note of row 2 comes out as an empty pair of quotes.
TEST(BadFileCreatorTest, AReaderWithTheHeaderFlagGetsAHeaderLine)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/h_bad.csv");
    FakeReader reader = MakeReader(name);
    reader.SetHeaderFlag(true);
    TBadFileCreator creator;
    creator.SetReader(&reader);
    creator.StartCreate();
    reader.StandOn(2);
    creator.WriteRow();
    creator.Finish();
    EXPECT_EQ(ReadBytes(name), Bom + QByteArray("\"Id\",\"Name\",\"Note\"\r\n\"2\",\"Pear\",\"\"\r\n"));
}

// One creator serves both items under the same file name. In the second pass the first item's file
// is still there, so it is renamed with ".bak" added before the new one is written; each file gets
// its own mark.
TEST(BadFileCreatorTest, ASecondItemWritesItsRowsAgain)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/again_bad.csv");
    FakeReader reader = MakeReader(name);
    TBadFileCreator creator;
    for (int item = 1; item <= 2; ++item) {
        creator.SetReader(&reader);
        creator.StartCreate();
        reader.StandOn(item);
        creator.WriteRow();
        creator.Finish();
        EXPECT_TRUE(creator.HasRows()) << "item " << item;
        // Finish has to close the file, or the next pass could not be sure to move it away.
        EXPECT_FALSE(creator.IsFileOpen());
    }
    // The second item's file holds its own row; the first one's became the backup.
    EXPECT_EQ(ReadBytes(name), Bom + QByteArray("\"2\",\"Pear\",\"\"\r\n"));
    EXPECT_EQ(ReadBytes(name + QStringLiteral(".bak")),
              Bom + QByteArray("\"1\",\"Apple \"\"Red\"\"\",\"e f\"\r\n"));
}

// An existing file is touched only when a row is really rejected. The first run must leave it byte
// for byte, and the second moves it to the backup name before writing its own row.
TEST(BadFileCreatorTest, AnEarlierRunsFileIsNeitherWipedNorDeleted)
{
    const QString name = testsupport::freshDir() + QStringLiteral("/kept_bad.csv");
    WriteBytes(name, "earlier rows\r\n");
    FakeReader reader = MakeReader(name);
    TBadFileCreator creator;
    // A run without rejected rows leaves the earlier file alone.
    creator.SetReader(&reader);
    creator.StartCreate();
    creator.Finish();
    EXPECT_EQ(ReadBytes(name), QByteArray("earlier rows\r\n"));
    // A run with a rejected row keeps it as the backup.
    creator.SetReader(&reader);
    creator.StartCreate();
    reader.StandOn(2);
    creator.WriteRow();
    creator.Finish();
    EXPECT_EQ(ReadBytes(name + QStringLiteral(".bak")), QByteArray("earlier rows\r\n"));
}

// "afile" is a plain file, so no folder can be made below it, whatever rights the user has. The
// creator then keeps only the last part of the name and writes to a fixed subfolder of the
// documents folder; GetFileName must report the new place, not the one asked for.
TEST(BadFileCreatorTest, AnUnwritablePlaceSendsTheFileToTheDocumentsFolder)
{
    const QString dir = testsupport::freshDir();
    WriteBytes(dir + QStringLiteral("/afile"), "x");
    FakeReader reader = MakeReader(dir + QStringLiteral("/afile/sub/moved_bad.csv"));
    TBadFileCreator creator;
    creator.SetReader(&reader);
    creator.StartCreate();
    reader.StandOn(2);
    creator.WriteRow();
    creator.Finish();
    const QString moved = DocumentsFolder() + QStringLiteral("/Tarnwick/moved_bad.csv");
    EXPECT_EQ(creator.GetFileName(), moved);
    EXPECT_EQ(ReadBytes(moved), Bom + QByteArray("\"2\",\"Pear\",\"\"\r\n"));
    // This file lies outside the test's own folder, so the test removes it itself.
    QFile::remove(moved);
}

TEST(BadFileCreatorTest, ANameThatClimbsOutOfItsFolderStaysInTheDocumentsFolder)
{
    const QString dir = testsupport::freshDir();
    // The folder has to exist, or the ".." steps in the name below could not be followed on disk
    // and the write would fail for that reason alone.
    QDir().mkpath(dir + QStringLiteral("/Tarnwick"));
    // The two steps up lead from the subfolder to dir and then to its parent, so the name points
    // to a file beside dir. That place could well be written to, yet the file must go to the
    // documents folder under its last name part.
    FakeReader reader = MakeReader(dir + QStringLiteral("/Tarnwick/../../escaped_bad.csv"));
    TBadFileCreator creator;
    creator.SetReader(&reader);
    creator.StartCreate();
    reader.StandOn(1);
    creator.WriteRow();
    creator.Finish();
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(dir + QStringLiteral("/../escaped_bad.csv"))));
    EXPECT_EQ(creator.GetFileName(), DocumentsFolder() + QStringLiteral("/Tarnwick/escaped_bad.csv"));
    QFile::remove(creator.GetFileName());
}

struct SafeNameCase
{
    const char *name;
    QString text;
    QString expected;
};

class SafeNameTest : public ::testing::TestWithParam<SafeNameCase>
{
};

// A pure text check that needs no file: the result must hold no separator and no step to the
// parent folder.
TEST_P(SafeNameTest, StaysInsideItsFolder)
{
    EXPECT_EQ(SafeFileNamePart(GetParam().text), GetParam().expected);
}

// Each slash, each backslash and each pair of dots becomes one underscore, so "../../etc" has four
// replacements and gives "____etc". A single dot, a blank and letters outside ASCII stay, so
// ordinary names remain readable.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeNameTest,
    ::testing::Values(SafeNameCase{"Slash", QStringLiteral("muffin/bread"), QStringLiteral("muffin_bread")},
                      SafeNameCase{"Backslash", QStringLiteral("a\\b"), QStringLiteral("a_b")},
                      SafeNameCase{"ParentSteps", QStringLiteral("../../etc"), QStringLiteral("____etc")},
                      SafeNameCase{"Blank", QStringLiteral("order details"), QStringLiteral("order details")},
                      SafeNameCase{"NonAscii", QString::fromUtf8("\xC3\x84rger"),
                                   QString::fromUtf8("\xC3\x84rger")},
                      SafeNameCase{"OneDotStays", QStringLiteral("a.b"), QStringLiteral("a.b")}),
    [](const ::testing::TestParamInfo<SafeNameCase> &info) { return std::string(info.param.name); });

} // namespace
