// The program installed as a Linux desktop program: "cmake --install" into a
// prefix of the test's own puts the program, the unattended program it hands
// command lines to, its SQLite extension, the help, the desktop entry and the
// icons where the desktop looks for them, and the installed program runs from
// there (unattended, a script on a real file).
#include "shell/main/UShellUtil.h"

#include "tests/support/AccessFixtures.h"
#include "tests/support/DacRows.h"
#include "tests/support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QString ReadText(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every file under the folder whose name is `name`.
QStringList FilesNamed(const QString &folder, const QString &name)
{
    QStringList found;
    for (QDirIterator it(folder, {name}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found << it.next();
    return found;
}

// "cmake --install" of the build into the prefix; the exit code (-1 when it
// did not end) and what it said.
int Install(const QString &prefix, QString &output)
{
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(TARNWICK_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(TARNWICK_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    const bool finished = install.waitForFinished(120000);
    output = QString::fromLocal8Bit(install.readAll());
    return finished && install.exitStatus() == QProcess::NormalExit ? install.exitCode() : -1;
}

// The program a desktop entry's Exec runs, read as a desktop reads it: the
// value's string escapes first, then its first argument, unquoted.
QString ExecProgram(const QString &entry)
{
    QString value;
    for (const QString &line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Exec=")))
            value = line.mid(5);
    QString unescaped;
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            unescaped += next == QLatin1Char('s') ? QChar(QLatin1Char(' ')) : next;
        } else {
            unescaped += value.at(i);
        }
    }
    if (!unescaped.startsWith(QLatin1Char('"')))
        return unescaped.section(QLatin1Char(' '), 0, 0);
    QString program;
    for (int i = 1; i < unescaped.size() && unescaped.at(i) != QLatin1Char('"'); ++i) {
        if (unescaped.at(i) == QLatin1Char('\\') && i + 1 < unescaped.size())
            ++i;
        program += unescaped.at(i);
    }
    return program.replace(QLatin1String("%%"), QLatin1String("%"));
}

class Installed : public ::testing::Test
{
protected:
    // One installation for the whole suite.
    static void SetUpTestSuite()
    {
        Prefix = testsupport::freshDir(QStringLiteral("prefix"));
        ExitCode = Install(Prefix, Output);
    }

    void SetUp() override { ASSERT_EQ(ExitCode, 0) << Output.toStdString(); }

    static inline QString Prefix;
    static inline QString Output;
    static inline int ExitCode = -1;
};

} // namespace

TEST_F(Installed, EachPieceLiesWhereADesktopLooksForIt)
{
    const QFileInfo program(Prefix + QStringLiteral("/bin/Tarnwick"));
    EXPECT_TRUE(program.isFile() && program.isExecutable());
    const QFileInfo unattended(Prefix + QStringLiteral("/libexec/tarnwick/tarnwick-unattended"));
    EXPECT_TRUE(unattended.isFile() && unattended.isExecutable());

    const QStringList extension = FilesNamed(Prefix, QStringLiteral("tarnwick_sqlite.so"));
    ASSERT_EQ(extension.size(), 1) << Output.toStdString();
    EXPECT_TRUE(extension.first().startsWith(Prefix + QStringLiteral("/lib"))) << extension.first().toStdString();

    // The installed program finds the installed help.
    EXPECT_EQ(HelpFolderOf(Prefix + QStringLiteral("/bin")), Prefix + QStringLiteral("/share/tarnwick/Help"));
    for (const char *topic : {"index.html", "logon/access_logon.html", "logon/access (source)_logon.html",
                              "logon/access (target)_logon.html", "unattended.html"})
        EXPECT_TRUE(QFile::exists(Prefix + QStringLiteral("/share/tarnwick/Help/") + QLatin1String(topic))) << topic;

    const QString entry = ReadText(Prefix + QStringLiteral("/share/applications/tarnwick.desktop"));
    for (const char *line : {"[Desktop Entry]", "Type=Application", "Name=Tarnwick", "Icon=tarnwick", "Terminal=false"})
        EXPECT_TRUE(entry.split(QLatin1Char('\n')).contains(QLatin1String(line))) << line;
    // The menu runs the installed program itself, whatever PATH holds.
    EXPECT_EQ(ExecProgram(entry), Prefix + QStringLiteral("/bin/Tarnwick")) << entry.toStdString();

    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon(Prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/tarnwick.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    EXPECT_TRUE(ReadText(Prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/tarnwick.svg")).contains("<svg"));
}

// A prefix with a blank, a quote and a "$" is still the one program the
// entry names, not words a desktop would split or expand.
TEST(InstalledElsewhere, TheDesktopEntryNamesTheProgramInAnyPrefix)
{
    const QString prefix = testsupport::freshDir(QStringLiteral("prefix")) + QStringLiteral("/my \"apps\" $HOME");
    QString output;
    ASSERT_EQ(Install(prefix, output), 0) << output.toStdString();
    const QString entry = ReadText(prefix + QStringLiteral("/share/applications/tarnwick.desktop"));
    const QString program = ExecProgram(entry);
    EXPECT_EQ(program, prefix + QStringLiteral("/bin/Tarnwick")) << entry.toStdString();
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
}

TEST_F(Installed, TheInstalledProgramRunsAScriptUnattended)
{
    const QString home = testsupport::freshDir(QStringLiteral("installed-home"));
    const QString file = testsupport::NewAccessFile(QStringLiteral("installed"), QStringLiteral("shop.mdb"));
    const QString script = home + QStringLiteral("/fill.sql");
    QFile sql(script);
    ASSERT_TRUE(sql.open(QIODevice::WriteOnly));
    sql.write("create table Items (ID long primary key, Name text(20));\ninsert into Items values (7, 'seven');\n");
    sql.close();

    QProcess run;
    run.setProcessEnvironment(testsupport::programEnvironment(home));
    run.start(Prefix + QStringLiteral("/bin/Tarnwick"),
              {QStringLiteral("access_database=") + file, QStringLiteral("sql=") + script,
               QStringLiteral("logfile=") + home + QStringLiteral("/run.log")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << errors.toStdString() << ReadText(home + QStringLiteral("/run.log")).toStdString();
    std::unique_ptr<TUniConnection> back = testsupport::ConnectAccess(file);
    EXPECT_EQ(testsupport::RowsOf(*back, QStringLiteral("select ID, Name from Items")), QStringList{"7|seven"});
}
