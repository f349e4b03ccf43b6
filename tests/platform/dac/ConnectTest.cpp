// Connecting opens an existing database of this program only, and says
// clearly which file it could not open and why.
#include "DacTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace dactest;

namespace {

// Returns the message of the failure, or an empty string if the file opened. The connection is not
// kept, so a caller can look at the file afterwards without holding it open.
QString connectError(const QString &file, const QString &password = QString())
{
    try {
        connect(file, password);
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
    return QString();
}

// ASSERT_TRUE returns from the function it stands in, so it needs a void function, and on failure
// it ends this helper but not the calling test. The file is closed on return, before anything
// connects to it.
void writeFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(DacConnect, MissingFileFailsNamingItAndCreatesNothing)
{
    const QString file = testsupport::freshDir() + QStringLiteral("/missing.mdb");
    EXPECT_EQ(connectError(file), QStringLiteral("Could not find file '%1'.").arg(file));
    // SQLite by default creates a missing file when it opens one, so a mistyped path could leave
    // an empty database behind.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
}

struct TBadFileCase
{
    const char *Name;
    QByteArray Bytes;
};

class DacBadFile : public ::testing::TestWithParam<TBadFileCase>
{
};

// The size check makes sure the refused file was neither filled with a new database nor cut short.
TEST_P(DacBadFile, IsRefusedAsNoDatabaseNamingTheFile)
{
    const QString file = testsupport::freshDir() + QStringLiteral("/x.mdb");
    writeFile(file, GetParam().Bytes);
    EXPECT_EQ(connectError(file), QStringLiteral("Unrecognized database format '%1'.").arg(file));
    EXPECT_EQ(QFileInfo(file).size(), GetParam().Bytes.size());  // left as it was
}

// The zero-byte row matters most, as SQLite itself takes an empty file for a new, empty database.
// The 5000-byte row is far longer than SQLite's 100-byte header, so it has to be refused for its
// content and not for its length.
INSTANTIATE_TEST_SUITE_P(Files, DacBadFile,
                         ::testing::Values(TBadFileCase{"Text", QByteArray("just some text\n")},
                                           TBadFileCase{"ZeroBytes", QByteArray()},
                                           TBadFileCase{"Garbage", QByteArray(5000, '\x7f')}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DacConnect, GenuineAccessFileFailsClearlyUntilAReaderIsInstalled)
{
    const QString source = testsupport::genuineFixturesDir() + QStringLiteral("/fruit.mdb");
    if (!QFileInfo::exists(source))
        GTEST_SKIP() << "no genuine fixture";
    // Works on a copy, so nothing the connection attempt does can touch the fixture.
    const QString file = testsupport::freshDir() + QStringLiteral("/fruit.mdb");
    ASSERT_TRUE(QFile::copy(source, file));
    EXPECT_NE(dac::DetectDatabaseFile(file), dac::TDatabaseFileKind::SQLite);
    const QString message = connectError(file);
    // Only the path and the key phrase are required; the rest of the message may change without
    // failing the test.
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("genuine Microsoft Access database"))) << message.toStdString();
}

TEST(DacConnect, NewFileHasARealHeaderAndIsNeverOverwritten)
{
    const QString file = newDatabaseFile();
    EXPECT_EQ(dac::DetectDatabaseFile(file), dac::TDatabaseFileKind::SQLite);
    EXPECT_GT(QFileInfo(file).size(), 0);
    auto c = connect(file);
    exec(*c, QStringLiteral("create table [T] ([a] Long)"));
    exec(*c, QStringLiteral("insert into [T] values (7)"));
    // Closes the connection first, so that the refusal below comes from the file being there and
    // not from its being in use.
    c.reset();
    try {
        dac::CreateAccessDatabase(file, QString());
        FAIL() << "an existing file was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Database already exists."));
    }
    auto again = connect(file);
    // Reading the 7 back shows that the refused call left the data in place, not just that it
    // raised.
    EXPECT_EQ(scalar(*again, QStringLiteral("select [a] from [T]")), QStringLiteral("7"));
}

struct TPasswordCase
{
    const char *Name;
    const char *Given;
    bool Opens;
};

class DacPassword : public ::testing::TestWithParam<TPasswordCase>
{
};

// Each row makes its own protected file. The password holds a semicolon, a usual separator in
// connection strings, so the test also shows that it gets through whole. An empty password is
// refused with the same message as a wrong one.
TEST_P(DacPassword, OnlyTheRightPasswordOpensAProtectedFile)
{
    const QString file = newDatabaseFile(QStringLiteral("p.accdb"), QStringLiteral("s3cr;et"));
    const QString message = connectError(file, QString::fromUtf8(GetParam().Given));
    if (GetParam().Opens)
        EXPECT_EQ(message, QString());
    else
        EXPECT_EQ(message, QStringLiteral("Not a valid password for the database '%1'.").arg(file));
}

INSTANTIATE_TEST_SUITE_P(Passwords, DacPassword,
                         ::testing::Values(TPasswordCase{"Right", "s3cr;et", true}, TPasswordCase{"Wrong", "secret", false},
                                           TPasswordCase{"Empty", "", false}, TPasswordCase{"CaseDiffers", "S3CR;ET", false}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DacConnect, FileWithoutPasswordIgnoresAGivenOne)
{
    const QString file = newDatabaseFile();
    EXPECT_EQ(connectError(file, QStringLiteral("anything")), QString());
}

TEST(DacConnect, UnknownProviderIsRefused)
{
    ensureProvider();
    // Set up by hand because the connect helper is given only a file and a password. The database
    // is a valid one, so the provider name is the only thing left to refuse.
    TUniConnection c;
    c.SetProviderName(QStringLiteral("Oracle"));
    c.SetDatabase(newDatabaseFile());
    try {
        c.Connect();
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Provider \"Oracle\" is not available"));
    }
    // The failed attempt must not leave the object claiming to be connected.
    EXPECT_FALSE(c.Connected());
}

TEST(DacConnect, ServerVersionNamesTheEngine)
{
    auto c = newDatabase();
    // Only the major version is pinned, so a newer SQLite 3 library does not fail the test.
    EXPECT_TRUE(c->ServerVersion().startsWith(QStringLiteral("SQLite 3.")));
    EXPECT_TRUE(c->Connected());
    c->Disconnect();
    EXPECT_FALSE(c->Connected());
}

TEST(DacConnect, ReadOnlyFileReadsAndRefusesWrites)
{
    // Root may write whatever the mode says, so the file would not be read-only for it.
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores file modes";
    QString file;
    {
        // The inner block ends the writing connection before the mode changes; one still open
        // could go on writing through its descriptor.
        auto c = newDatabase(&file);
        exec(*c, QStringLiteral("create table [T] ([a] Long)"));
        exec(*c, QStringLiteral("insert into [T] values (1)"));
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    auto c = connect(file);
    // The connection has to open and report the state itself: reads work, and a write must raise
    // an error instead of being dropped silently.
    EXPECT_TRUE(c->ReadOnly());
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T]")), QStringLiteral("1"));
    EXPECT_FALSE(errorOf(*c, QStringLiteral("insert into [T] values (2)")).isEmpty());
}
