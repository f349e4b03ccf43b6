// Workspaces run their session files in order; a line that names no file is
// reported and the next line still runs. A log file that cannot take the
// run's first line keeps the workspace from running (before any logon), said
// on standard error. A session that cannot be loaded ends the workspace.
// With a session given, no script runs.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

// A session file holding only the logon sections of both sides.
QString LogonOnly(const THome &home, const QString &name)
{
    const QString source = home.CreateDatabase(name + QStringLiteral("-s.mdb"));
    const QString target = home.CreateDatabase(name + QStringLiteral("-t.mdb"));
    return home.WriteFile(name + QStringLiteral(".uld"),
                          QStringLiteral("[SourceDB]\r\nDatabase=%1\r\n[TargetDB]\r\nDatabase=%2\r\n")
                              .arg(source, target));
}

} // namespace

TEST(Workspace, EveryLineRunsInOrderAndAMissingOneIsReported)
{
    THome home;
    LogonOnly(home, QStringLiteral("logon"));
    // A byte-order mark, an empty line, mixed line ends, a name with a blank
    // after it (lines are taken as they stand).
    home.WriteFile(QStringLiteral("work.txt"), QStringLiteral("\xFEFF" "first.uld\r\n\nsecond.uld \rthird.txt\r\n"));
    home.WriteFile(QStringLiteral("third.txt"), QStringLiteral("not a session\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("session=logon.uld"), QStringLiteral("workspace=work.txt")});
    EXPECT_EQ(run.ExitCode, 2);
    const QStringList wanted = {
        QStringLiteral("[info]\twork.txt\r\n"),
        QStringLiteral("[error]\tsession file: first.uld not exists.\r\n"),
        QStringLiteral("[error]\tsession file:  not exists.\r\n"),
        QStringLiteral("[error]\tsession file: second.uld  not exists.\r\n"),
        QStringLiteral("[info]\tthird.txt\r\n"),
        QStringLiteral("[error]\tinvalid session file: third.txt\r\n"),
    };
    qsizetype at = 0;
    for (const QString &line : wanted) {
        const qsizetype found = run.Log.indexOf(line, at);
        EXPECT_GE(found, 0) << "in order: " << line.toStdString() << "\n" << run.Log.toStdString();
        if (found >= 0)
            at = found + line.size();
    }
    EXPECT_FALSE(run.Log.contains(QStringLiteral("[info]\tlogon.uld\r\n")))
        << "with a workspace the session file only gives the logon";
}

TEST(Workspace, AnUnwritableLogFileKeepsTheWorkspaceFromRunning)
{
    THome home;
    LogonOnly(home, QStringLiteral("a"));
    LogonOnly(home, QStringLiteral("b"));
    home.WriteFile(QStringLiteral("work.txt"), QStringLiteral("a.uld\r\nb.uld\r\n"));
    home.WriteFile(QStringLiteral("plain"), QStringLiteral("a file, so nothing can be made below it\n"));
    const QString log = home.Path(QStringLiteral("plain/run.log"));
    const TRun run = home.Run({QStringLiteral("session=a.uld"), QStringLiteral("workspace=work.txt"),
                               QStringLiteral("logfile=") + log});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.StdErr.contains(QStringLiteral("workspace file: work.txt not run: cannot write log file \"%1\"")
                                        .arg(log)))
        << run.StdErr.toStdString();
    EXPECT_FALSE(run.StdErr.contains(QStringLiteral("session file: "))) << "no session is tried:\n"
                                                                        << run.StdErr.toStdString();
}

TEST(Workspace, ASessionThatCannotBeLoadedEndsTheWorkspace)
{
    THome home;
    const TSamples db = MakeSamples(home);
    // A many-tables session whose table map cannot be read.
    home.WriteFile(QStringLiteral("broken.ula"),
                   QStringLiteral("[Load]\r\nConvertType=TableSetToTableSet\r\nSourceType=TableSet\r\n"
                                  "DestType=TableSet\r\nTableMaps=a;b\r\n"));
    home.WriteFile(QStringLiteral("work.txt"), QStringLiteral("broken.ula\r\ncustomers.uld\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("session=customers.uld"), QStringLiteral("workspace=work.txt")});
    EXPECT_EQ(run.ExitCode, 2);
    const QString tried = QStringLiteral("[info]\tbroken.ula\r\n");
    const qsizetype at = run.Log.indexOf(tried);
    ASSERT_GE(at, 0) << run.Log.toStdString();
    // The next line of the log says why, on "cmdline".
    const QString next = run.Log.mid(at + tried.size()).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(next.contains(QStringLiteral("] [error]\t"))) << run.Log.toStdString();
    EXPECT_FALSE(run.Log.contains(QStringLiteral("[info]\tcustomers.uld"))) << "the rest of the workspace does not run";
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 0);
    EXPECT_FALSE(run.StdErr.isEmpty());
}

TEST(Workspace, ASessionRunsBeforeAnyScriptGivenWithIt)
{
    THome home;
    const TSamples db = MakeSamples(home);
    home.WriteFile(QStringLiteral("mark.sql"), QStringLiteral("create table [Marked] (id LONG);"));
    const TRun run = home.RunLogged({QStringLiteral("sql=mark.sql"), QStringLiteral("source_sql=mark.sql"),
                                     QStringLiteral("dest_sql=mark.sql"), QStringLiteral("session=customers.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 5);
    EXPECT_FALSE(run.Log.contains(QStringLiteral("start execute sql."))) << run.Log.toStdString();
    EXPECT_FALSE(home.Tables(db.Source).contains(QStringLiteral("Marked")));
    EXPECT_FALSE(home.Tables(db.Target).contains(QStringLiteral("Marked")));
}
