// The files a run writes besides the target: the SQL file of "SaveToSqlFile"
// replaces only a regular file, whole, keeping its mode and following a
// symbolic link; a FIFO, a device (reached through a link in the home) or a
// folder at the path is refused with a message naming it and stays as it
// was. The bad-row file and the log of a source others may not read are
// owner-only; of a source others may read, as before.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

using namespace unattended;

namespace {

// Returns the sample one-table session with the SQL file switched on. It yields text only: the
// callers write it to s.uld and pass the path whose treatment they test.
QString SqlFileSession(const QString &sqlFile)
{
    return WithKeys(ReadExample(QStringLiteral("sessions/customers.uld")),
                    {{QStringLiteral("SaveToSqlFile"), sqlFile}, {QStringLiteral("SqlToSqlEncoding"), QStringLiteral("UTF-8")}});
}

// stat() follows a symbolic link, so the mode is that of the file behind it. The mask drops the
// file type and the special bits: 0100600 becomes 0600. A missing file gives 0, which no test here
// expects, so it shows up as a mismatch.
unsigned ModeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode) & 0777u : 0u;
}

struct TRefusedCase
{
    const char *Name;
    // Makes what stands at the path <home>/out.sql.
    std::function<void(const THome &)> Arrange;
    // The text that follows the path and a colon in the message.
    const char *Why;
};

class RefusedSqlFileTest : public ::testing::TestWithParam<TRefusedCase>
{
};

} // namespace

TEST_P(RefusedSqlFileTest, IsNamedAndLeftAsItWas)
{
    THome home;
    MakeSamples(home);
    const QString out = home.Path(QStringLiteral("out.sql"));
    // Runs after the samples are made and before the state is recorded, so that what it makes is
    // what the comparison after the run starts from.
    GetParam().Arrange(home);
    const QFileInfo before(out);
    // exists() looks through a link and is false for one whose target is gone; asking for the link
    // as well counts that as something standing at the path.
    const bool wasThere = before.exists() || before.isSymLink();
    home.WriteFile(QStringLiteral("s.uld"), SqlFileSession(out));
    const TRun run = home.RunLogged({QStringLiteral("session=s.uld")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    const QString message = QStringLiteral("Cannot write file \"") + out + QStringLiteral("\": ") + QString::fromUtf8(GetParam().Why);
    EXPECT_TRUE(run.Log.contains(message)) << run.Log.toStdString() << "\nwanted: " << message.toStdString();
    const QFileInfo after(out);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.exists() || after.isSymLink(), wasThere) << "still there";
    // isFile() also looks through links, so it is false for a FIFO, a folder and the link to
    // /dev/null, and turns true if a plain file was put in their place.
    EXPECT_EQ(after.isFile(), false) << "not replaced by a regular file";
    // Names that begin with a dot are listed only with QDir::Hidden; without it this check would
    // pass whatever was left behind.
    EXPECT_TRUE(QDir(home.Dir()).entryList({QStringLiteral(".out.sql.*")}, QDir::Hidden | QDir::Files).isEmpty())
        << "no temporary file is left";
}

// The functions return nothing, which the ASSERT macros inside them require.
const TRefusedCase RefusedCases[] = {
    {"Fifo",
     [](const THome &h) { ASSERT_EQ(::mkfifo(QFile::encodeName(h.Path(QStringLiteral("out.sql"))).constData(), 0600), 0); },
     "it is a FIFO (named pipe), not a regular file"},
    {"LinkToADevice",
     [](const THome &h) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), h.Path(QStringLiteral("out.sql")))); },
     "it is a device, not a regular file"},
    {"Folder",
     [](const THome &h) { ASSERT_TRUE(QDir().mkdir(h.Path(QStringLiteral("out.sql")))); },
     "it is a folder"},
};

INSTANTIATE_TEST_SUITE_P(Unattended, RefusedSqlFileTest, ::testing::ValuesIn(RefusedCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(SqlFileOutput, ReplacesAnOwnerOnlyFileKeepingItsModeAndItsBackup)
{
    THome home;
    MakeSamples(home);
    const QString out = home.WriteFile(QStringLiteral("out.sql"), QStringLiteral("old\r\n"));
    // 0600 is narrower than what a new file gets under a usual umask (0644 with 022), so a
    // replacement that forgot the old mode would be noticed.
    ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner));
    home.WriteFile(QStringLiteral("s.uld"), SqlFileSession(out));
    const TRun run = home.RunLogged({QStringLiteral("session=s.uld")});
    ASSERT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(home.ReadFile(out).contains(QStringLiteral("insert into [Customers]"))) << home.ReadFile(out).toStdString();
    EXPECT_EQ(ModeOf(out), 0600u);
    // The backup stands beside the file under its full name plus ".bak" and holds the content from
    // before the run.
    EXPECT_EQ(home.ReadFile(out + QStringLiteral(".bak")), QStringLiteral("old\r\n"));
}

TEST(SqlFileOutput, FollowsASymbolicLinkAndReplacesItsTarget)
{
    THome home;
    MakeSamples(home);
    QDir().mkdir(home.Path(QStringLiteral("real")));
    // The real file lies in another folder than the link, so writing beside the link and renaming
    // over it would leave this file with its old line.
    const QString target = home.WriteFile(QStringLiteral("real/out.sql"), QStringLiteral("old\r\n"));
    const QString link = home.Path(QStringLiteral("out.sql"));
    ASSERT_TRUE(QFile::link(target, link));
    home.WriteFile(QStringLiteral("s.uld"), SqlFileSession(link));
    const TRun run = home.RunLogged({QStringLiteral("session=s.uld")});
    ASSERT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    // Both halves are needed: the link is still a link, and the new statements are in the file it
    // points to.
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays";
    EXPECT_TRUE(home.ReadFile(target).contains(QStringLiteral("insert into [Customers]")));
}

// The bad-row file and the log hold row values: kept from others exactly when
// the source file is.
struct TPrivacyCase
{
    const char *Name;
    unsigned SourceMode;
    // What the run should give the bad-row file, its folder and the log when the source has the
    // mode above.
    unsigned BadFileMode;
    unsigned BadFolderMode;
    unsigned LogMode;
};

class PrivateOutputTest : public ::testing::TestWithParam<TPrivacyCase>
{
};

TEST_P(PrivateOutputTest, TheBadRowFileAndTheLogAreAsPrivateAsTheSource)
{
    const TPrivacyCase &c = GetParam();
    THome home;
    // Row 2's quantity is no number: it becomes a bad row.
    const QString source = home.CreateDatabase(
        QStringLiteral("raw.mdb"), QStringLiteral("create table [Raw] ([id] LONG, [qty] TEXT(10));"
                                                  "insert into [Raw] values (1, '10');"
                                                  "insert into [Raw] values (2, 'two');"));
    const QString target =
        home.CreateDatabase(QStringLiteral("clean.mdb"), QStringLiteral("create table [Clean] ([id] LONG, [qty] LONG)"));
    // Set before the run, since the program can only judge the source by the mode it finds then.
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), c.SourceMode), 0);
    // The folder has to be made by the run itself: one that was there already would show its old
    // mode and not the one the program chooses.
    QDir(home.BadRowFolder()).removeRecursively();
    // One bad row is within the ten errors allowed, so the load goes on past row 2 and the row
    // lands in the bad-row file.
    home.WriteFile(QStringLiteral("raw.uld"),
                   QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                                  "SourceTable=Raw\r\nDestTable=Clean\r\nLoadType=0\r\nErrorsToAllow=10\r\n"
                                  "[SourceDB]\r\nDatabase=%1\r\n[TargetDB]\r\nDatabase=%2\r\n")
                       .arg(source, target));
    // The program inherits this mask. With 022 the usual creation modes 0666 and 0777 come out as
    // 0644 and 0755, the values of the world-readable case; a stricter mask in the caller's shell,
    // such as 077, would make that case fail. The old mask is put back right after the run, for
    // the tests that follow.
    const mode_t umaskBefore = ::umask(022);
    const TRun run = home.RunLogged({QStringLiteral("session=raw.uld")});
    ::umask(umaskBefore);
    const QString bad = home.BadRowFolder() + QStringLiteral("/raw_bad.csv");
    // Checked first, because without the file the mode comparisons below would say little about
    // the cause.
    ASSERT_TRUE(QFileInfo::exists(bad)) << run.Log.toStdString();
    EXPECT_EQ(ModeOf(bad), c.BadFileMode);
    EXPECT_EQ(ModeOf(home.BadRowFolder()), c.BadFolderMode);
    EXPECT_EQ(ModeOf(home.Path(QStringLiteral("run.log"))), c.LogMode);
}

// The middle case shows that the bit for others decides, not the one for the group: 0640 lacks
// 0004, so its outputs are 0600 and not 0640, while 0644 has it and gives 0644 and 0755.
const TPrivacyCase PrivacyCases[] = {
    {"OwnerOnlySource", 0600, 0600, 0700, 0600},
    {"GroupReadableSource", 0640, 0600, 0700, 0600},
    {"WorldReadableSource", 0644, 0644, 0755, 0644},
};

INSTANTIATE_TEST_SUITE_P(Unattended, PrivateOutputTest, ::testing::ValuesIn(PrivacyCases),
                         [](const auto &info) { return std::string(info.param.Name); });
