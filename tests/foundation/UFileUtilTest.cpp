/*
 * Runs the file, ini, version, registry, system and port helpers, and the whole-file writer,
 * against real files, a registry and local sockets. The file tests ask testsupport::freshDir for a
 * folder, let a helper write there, and mostly compare raw bytes, so that line ends and stray
 * characters show up. They also pin how each helper fails: some return a message that is empty on
 * success, others throw. Several tests touch state of the whole process or machine, such as
 * registry keys, the umask and the data folder taken from the environment, so the order of steps
 * inside them matters.
 */
#include "foundation/UFileUtil.h"
#include "foundation/UMyIniFile.h"
#include "foundation/URegUtil.h"
#include "foundation/URegistryUtil.h"
#include "foundation/USystemUtil.h"
#include "foundation/UVersionUtil.h"
#include "foundation/UWholeFile.h"

#include "platform/rtl/Classes.h"
#include "platform/registry/Registry.h"
#include "platform/system/SystemServices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>

#include <sys/stat.h>
#include <utility>

#include "tests/support/TestSupport.h"

TEST(FileUtil, TryCreateFileEmptiesOrReportsTheFolder)
{
    const QString dir = testsupport::freshDir(QStringLiteral("files"));
    const QString file = dir + QStringLiteral("/out.csv");
    WriteTextFile(QStringLiteral("old content"), file);
    EXPECT_EQ(testsupport::fileBytes(file), QByteArray("old content\r\n"));
    EXPECT_EQ(TryCreateFile(file), QString());
    // TryCreateFile leaves a bare CR LF, not a file of zero bytes, which is what WriteTextFile's
    // added line end makes of an empty text.
    EXPECT_EQ(testsupport::fileBytes(file), QByteArray("\r\n"));
    const QString missing = dir + QStringLiteral("/missing/out.csv");
    // A failure comes back as text instead of an exception, and the text has to name the full path
    // so that a user can see which file is meant.
    const QString message = TryCreateFile(missing);
    EXPECT_TRUE(message.contains(missing)) << message.toStdString();
    // An empty name counts as no file wanted and gives no message.
    EXPECT_EQ(TryCreateFile(QString()), QString());
    // The same missing folder that gave TryCreateFile a message makes WriteTextFile throw, so
    // callers must pick the one whose failure style they handle.
    EXPECT_THROW(WriteTextFile(QStringLiteral("x"), missing), EInOutError);
}

TEST(FileUtil, ReadTextFileEndsEveryLineWithCrLf)
{
    const QString file = testsupport::freshDir(QStringLiteral("files")) + QStringLiteral("/in.txt");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    // The literal is in two pieces because a hex escape takes as many hex digits as follow it, and
    // the letter a would otherwise become part of \xBF. The content has a UTF-8 byte order mark,
    // one LF, one lone CR and an unended last line.
    f.write("\xEF\xBB\xBF" "a\nb\rc");
    f.close();
    // The byte order mark is gone, both kinds of break have become CR LF, and the last line has
    // gained one.
    EXPECT_EQ(ReadTextFile(file), QStringLiteral("a\r\nb\r\nc\r\n"));
    EXPECT_THROW(ReadTextFile(file + QStringLiteral(".none")), EInOutError);
}

TEST(FileUtil, NamesAndFolders)
{
    // Just the last extension goes, so an earlier ".csv" inside the name stays.
    EXPECT_EQ(RemoveFileExt(QStringLiteral("report.csv_old.csv")), QStringLiteral("report.csv_old"));
    // The dot belongs to the folder, not to the file name, so nothing is cut.
    EXPECT_EQ(RemoveFileExt(QStringLiteral("/dir.d/file")), QStringLiteral("/dir.d/file"));
    // A name that starts with its one dot is treated as all extension, which leaves an empty
    // result.
    EXPECT_EQ(RemoveFileExt(QStringLiteral(".profile")), QString());
    EXPECT_EQ(FileBaseName(QStringLiteral("/a/b/Tarnwick.exe")), QStringLiteral("Tarnwick"));
    // Slashes on both sides of the joint collapse into one, while the root in the next case keeps
    // its slash.
    EXPECT_EQ(JoinPath(QStringLiteral("/a/"), QStringLiteral("/b")), QStringLiteral("/a/b"));
    EXPECT_EQ(JoinPath(QStringLiteral("/"), QStringLiteral("b")), QStringLiteral("/b"));
    const QString root = testsupport::freshDir(QStringLiteral("force"));
    ForceDirectoryPath(root + QStringLiteral("/x/y/z"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/x/y/z")).isDir());
    // The folders exist by now, and a repeated call must accept that without an error.
    EXPECT_NO_THROW(ForceDirectoryPath(root + QStringLiteral("/x/y/z")));
}

TEST(MyIniFile, ReadsLongValuesWhole)
{
    const QString file = testsupport::freshDir(QStringLiteral("ini")) + QStringLiteral("/s.uld");
    const QString value = QString(310000, QLatin1Char('q'));
    // The writer is a temporary that is destroyed at the end of this statement, so the reader
    // below opens the file after the writer is gone.
    TIniFile(file).WriteString(QStringLiteral("Load"), QStringLiteral("Sql"), value);
    // Comparing the length is enough to notice a value cut off by a fixed-size read buffer.
    EXPECT_EQ(TMyIniFile(file).ReadString(QStringLiteral("Load"), QStringLiteral("Sql"), QString()).size(), 310000);
}

TEST(VersionUtil, SplitsVersionTexts)
{
    QString a, b, c, d;
    SplitVersionText(QStringLiteral("2.5.0.77"), a, b, c, d);
    EXPECT_EQ(QStringList({a, b, c, d}), QStringList({QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("77")}));
    SplitVersionText(QStringLiteral("10.2.3.4"), a, b, c, d);
    // A major number of two digits shows that the split goes by the dots and not by character
    // positions.
    EXPECT_EQ(QStringList({a, b, c, d}), QStringList({QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    QString rest = QStringLiteral("7");
    // VersionPart needs a dot to take a part off its argument. Without one it answers "x" and
    // leaves the argument as it was.
    EXPECT_EQ(VersionPart(rest), QStringLiteral("x"));
    EXPECT_EQ(rest, QStringLiteral("7"));
    const QString other = testsupport::freshDir(QStringLiteral("v")) + QStringLiteral("/tool.exe");
    WriteTextFile(QString(), other);
    // The file exists but holds no version data, so each of the four parts falls back to "x".
    EXPECT_EQ(FileVersionText(other), QStringLiteral("x.x.x.x"));
    EXPECT_EQ(FileMajorMinorVersion(other), QStringLiteral("x.x"));
    // The program's own file carries the version compiled in, in four parts.
    EXPECT_EQ(FileVersionText(ProgramFilePath()).count(QLatin1Char('.')), 3);
    EXPECT_EQ(FileVersionText(ProgramFilePath()), ProgramVersionText());
}

TEST(RegistryUtil, MissingValueIsCreatedEmptyAndPersisted)
{
    const QString key = QStringLiteral("Software\\Quorvale\\UtilTest");
    // Reading has a side effect: a missing key and value are created, with the value empty. The
    // read-only open below would fail if the key had not been made.
    EXPECT_EQ(ReadUserRegString(key, QStringLiteral("AccessPath")), QString());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(key));
    // The lookup uses another letter case on purpose, since registry value names ignore case.
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("accesspath")));
    EXPECT_EQ(ReadUserRegString(key, QStringLiteral("AccessPath")), QString());
    WriteUserRegString(key, QStringLiteral("AccessPath"), QStringLiteral("/opt/access"));
    EXPECT_EQ(ReadUserRegString(key, QStringLiteral("ACCESSPATH")), QStringLiteral("/opt/access"));
    // The key was open for reading only, so it is closed and opened again before the integer is
    // written. The false argument means the key must already exist.
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(key, false));
    reg.WriteInteger(QStringLiteral("Typed"), 5);
    // The value is now an integer, and reading it as a string gives an empty text instead of an
    // exception.
    EXPECT_EQ(ReadUserRegString(key, QStringLiteral("Typed")), QString()) << "never raises";
}

TEST(SystemUtil, OdbcDriverListComesFromTheMachineKey)
{
    // This exact comparison relies on the machine key holding one driver before the test starts,
    // as the test then adds a second and expects two.
    EXPECT_EQ(ODBCDriverNames(), QStringList({QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)")}));
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(OdbcDriversKey, false));
    reg.WriteString(QStringLiteral("Microsoft Access Driver (*.mdb)"), QStringLiteral("Installed"));
    EXPECT_EQ(ODBCDriverNames().size(), 2);
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey(OdbcDriversKey));
    TStringList names;
    // A leftover entry shows that the overload clears the caller's list even when there is no key
    // to read from.
    names.Add(QStringLiteral("stale"));
    ODBCDriverNames(names);
    EXPECT_EQ(names.Count(), 0) << "a missing key gives an empty list";
}

TEST(SystemUtil, AppDataSubFolder)
{
    const QString data = AppDataFolder();
    EXPECT_FALSE(data.endsWith(QLatin1Char('/')));
    // XDG_DATA_HOME must be set, without a trailing slash, for this to hold.
    EXPECT_EQ(data, QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")));
    const QString made = AppDataSubFolder(QStringLiteral("Tarnwick"));
    // Unlike AppDataFolder, the subfolder comes back with a trailing slash, so a file name can be
    // appended directly, as ExceptionLogFile's result below shows.
    EXPECT_EQ(made, data + QStringLiteral("/Tarnwick/"));
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(AppDataSubFolder(QStringLiteral("Tarnwick")), made);
    EXPECT_EQ(ExceptionLogFile(QStringLiteral("Tarnwick")), made + QStringLiteral("exception.log"));
    try {
        // One level is created, not a whole path: the parent "missing" does not exist, so making
        // "inner" fails and the exception names the full path without a trailing slash.
        AppDataSubFolder(QStringLiteral("missing/inner"));
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Cannot create \"%1/missing/inner\"").arg(data));
    }
    EXPECT_TRUE(QFileInfo(DocumentsFolder()).isDir());
}

TEST(SystemUtil, BuildAndSystemTexts)
{
    EXPECT_EQ(AppArch(), sizeof(void *) == 8 ? QStringLiteral("x64") : QStringLiteral("x86"));
    EXPECT_TRUE(AppVersionText().endsWith(QStringLiteral(" (") + AppArch() + QLatin1Char(')')));
    EXPECT_TRUE(OSVersionText().contains(QStringLiteral("-bit Edition)")));
    // A file that cannot be read is reported as x86, so this answer alone does not prove a 32-bit
    // program.
    EXPECT_EQ(BinaryArch(QStringLiteral("/nonexistent")), QStringLiteral("x86"));
    EXPECT_EQ(BinaryArch(ProgramFilePath()), AppArch());
    // The failure is returned inside the version text, so a caller that shows the text also shows
    // the error.
    EXPECT_TRUE(ExeVersionText(QStringLiteral("/nonexistent")).startsWith(QStringLiteral("GetFileVersionInfo failed: (")));
    EXPECT_TRUE(ExeVersionText(ProgramFilePath()).startsWith(QLatin1Char('v')));
    // With no Access found the version is empty, while the architecture still gives x86, the same
    // answer BinaryArch gives for a missing file.
    EXPECT_EQ(AccessVersion(), QString());
    EXPECT_EQ(AccessArch(), QStringLiteral("x86"));
}

struct PortCase
{
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char *name;
    QHostAddress address;
};

class PortListeningTest : public ::testing::TestWithParam<PortCase>
{
};

TEST_P(PortListeningTest, SeesAListenerOnAnyAddress)
{
    QTcpServer server;
    // Port 0 lets the system choose a free port, which avoids clashes with other programs. A
    // machine without IPv6, for example, skips that case instead of failing it.
    if (!server.listen(GetParam().address, 0))
        GTEST_SKIP() << "cannot listen on " << GetParam().name;
    // The number is kept because serverPort() returns 0 once the server is closed, and the second
    // check needs the same port.
    const int port = server.serverPort();
    EXPECT_TRUE(IsPortListening(port));
    server.close();
    EXPECT_FALSE(IsPortListening(port));
}

INSTANTIATE_TEST_SUITE_P(Foundation, PortListeningTest,
                         ::testing::Values(PortCase{"loopback", QHostAddress(QHostAddress::LocalHost)},
                                           PortCase{"any", QHostAddress(QHostAddress::AnyIPv4)},
                                           PortCase{"ipv6Loopback", QHostAddress(QHostAddress::LocalHostIPv6)}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Files written whole

namespace {

// Qt reports owner, current user, group and others as separate hex digits. The mask removes the
// current user's digit, which depends on who runs the test: mode 0640 read by its owner is 0x6640
// in Qt and 0x6040 here.
unsigned ModeOf(const QString &path)
{
    return unsigned(QFileInfo(path).permissions() & 0x7077);
}

// Hidden and system entries are listed too, so a leftover temporary file with a leading dot cannot
// escape the comparison.
QStringList FolderEntries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

TEST(WholeFile, AnUncommittedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const QString dir = testsupport::freshDir(QStringLiteral("whole"));
    const QString file = dir + QStringLiteral("/out.txt");
    WriteWholeFile(file, "old");
    {
        // The inner scope ends without Commit, so it is the writer's destructor that has to remove
        // the temporary file and leave the target alone.
        TWholeFileWriter writer(file);
        writer.Write("new, but never committed");
        EXPECT_TRUE(QFileInfo::exists(writer.TemporaryFileName()));
        EXPECT_EQ(QFileInfo(writer.TemporaryFileName()).path(), dir) << "beside the target, so the rename stays on its file system";
    }
    EXPECT_EQ(testsupport::fileBytes(file), QByteArray("old"));
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("out.txt")});
}

TEST(WholeFile, CopyTargetContentLetsAWriterEditByNameAndKeepsTheBackup)
{
    const QString dir = testsupport::freshDir(QStringLiteral("whole"));
    const QString file = dir + QStringLiteral("/s.ini");
    WriteWholeFile(file, "[A]\r\nx=1\r\n");
    TWholeFileWriter writer(file);
    // Fills the temporary file with the target's present content, so the append below extends it
    // instead of starting from nothing.
    writer.CopyTargetContent();
    writer.KeepBackup(file + QStringLiteral(".bak"));
    QFile more(writer.TemporaryFileName());
    ASSERT_TRUE(more.open(QIODevice::Append));
    more.write("y=2\r\n");
    // Closing flushes the buffered bytes to disk. If Commit came first, the new line could be
    // absent from the replaced file.
    more.close();
    writer.Commit();
    EXPECT_EQ(testsupport::fileBytes(file), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
    // The backup holds the content from before Commit, without the added line.
    EXPECT_EQ(testsupport::fileBytes(file + QStringLiteral(".bak")), QByteArray("[A]\r\nx=1\r\n"));
}

TEST(WholeFile, ANewFileGetsTheUmasksModeAReplacedOneKeepsItsOwn)
{
    const QString dir = testsupport::freshDir(QStringLiteral("whole"));
    const QString file = dir + QStringLiteral("/m.txt");
    // The umask belongs to the whole process, so it is put back straight after the one write that
    // needs it. A new file gets 0666 without the bits in 027, which is 0640: owner reads and
    // writes, group reads.
    const mode_t umaskBefore = ::umask(027);
    WriteWholeFile(file, "a");
    ::umask(umaskBefore);
    EXPECT_EQ(ModeOf(file), unsigned(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Mode 0604 differs from the 0640 the file was created with, so the check after the second
    // write can tell a kept mode from a newly derived one.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    WriteWholeFile(file, "b");
    EXPECT_EQ(ModeOf(file), unsigned(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    EXPECT_EQ(testsupport::fileBytes(file), QByteArray("b"));
}

TEST(WholeFile, ALinkLoopAndAFolderAreRefusedByName)
{
    const QString dir = testsupport::freshDir(QStringLiteral("whole"));
    const QString a = dir + QStringLiteral("/a");
    const QString b = dir + QStringLiteral("/b");
    // The first argument is the target and the second the link to make. A link may point at a name
    // that does not exist yet, so a can be made before b, and the second call closes the loop.
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    EXPECT_EQ(CheckWholeFileWritable(a),
              QStringLiteral("Cannot write file \"") + a + QStringLiteral("\": too many levels of symbolic links"));
    EXPECT_EQ(CheckWholeFileWritable(dir), QStringLiteral("Cannot write file \"") + dir + QStringLiteral("\": it is a folder"));
    // An empty text means the file can be written, even though it does not exist yet.
    EXPECT_EQ(CheckWholeFileWritable(dir + QStringLiteral("/new.txt")), QString());
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/new.txt"))) << "the check makes no file";
    EXPECT_TRUE(CheckWholeFileWritable(dir + QStringLiteral("/missing/new.txt")).contains(QStringLiteral("/missing/new.txt")));
}

TEST(FileUtil, OthersReadingDecidesOwnerOnlyOutputs)
{
    const QString dir = testsupport::freshDir(QStringLiteral("files"));
    const QString file = dir + QStringLiteral("/db.mdb");
    WriteWholeFile(file, "x");
    // The read bit for others alone decides: 0640 is false although the group may read, and 0604
    // is true although the group may not.
    for (const auto &[mode, readable] : {std::pair{0600, false}, std::pair{0640, false}, std::pair{0604, true},
                                          std::pair{0644, true}}) {
        // chmod sets the mode exactly, with no umask applied, so each case tests the bits it
        // lists.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        EXPECT_EQ(IsReadableByOthers(file), readable) << std::oct << mode;
    }
    EXPECT_TRUE(IsReadableByOthers(QString())) << "no file, nothing to protect";
    ForceOwnerOnlyFolders(dir + QStringLiteral("/p/q"));
    // The parent made on the way must be as closed as the last folder, so both levels are checked
    // for 0700.
    EXPECT_EQ(ModeOf(dir + QStringLiteral("/p")), unsigned(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(ModeOf(dir + QStringLiteral("/p/q")), unsigned(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}
