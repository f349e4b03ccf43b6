// The README's main command ends in examples/run-sample: it makes the sample
// databases through the program and runs a sample session. Run here as a new
// user would, in a home of their own.
#include "UnattendedFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace unattended;

// Runs the whole script as a child process and checks it from outside: by exit code, by printed
// lines, and by counting rows in the target database itself, so printed text alone cannot pass.
TEST(SampleScript, MakesTheSamplesRunsTheManyTablesSessionAndShowsTheCopiedRows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed (scripts/setup installs it)";
    THome home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited display or Qt platform setting would make the result depend on the desktop the
    // tests are started from.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // The XDG variables take precedence over HOME, so all three must point into the temporary
    // home; a caller's own XDG value would otherwise lead the child out of it.
    env.insert(QStringLiteral("HOME"), home.Dir());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.Path(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.Path(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("TARNWICK_BINARY"), QStringLiteral(TARNWICK_BINARY));
    env.insert(QStringLiteral("SAMPLE_DIR"), home.Path(QStringLiteral("sample")));
    QProcess script;
    script.setProcessEnvironment(env);
    script.setWorkingDirectory(home.Dir());
    script.start(ExamplesDir() + QStringLiteral("/run-sample"), {});
    ASSERT_TRUE(script.waitForStarted());
    // The limit is two minutes in milliseconds, as QProcess gives up after 30 seconds by default.
    // A timeout ends the test here, before any output is read.
    ASSERT_TRUE(script.waitForFinished(120000));
    const QString out = QString::fromUtf8(script.readAllStandardOutput());
    const QString err = QString::fromUtf8(script.readAllStandardError());
    EXPECT_EQ(script.exitCode(), 0) << out.toStdString() << err.toStdString();
    for (const char *line : {"-- Customers: 5 rows", "-- Order Details: 5 rows", "-- Orders 2023: 3 rows",
                             "-- Orders 2024: 4 rows", "Succeeded 4 tables", "Exit code 0"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Smørrebrød"))) << "the copied rows are shown";
    const QString target = home.Path(QStringLiteral("sample/target.mdb"));
    EXPECT_EQ(home.Count(target, QStringLiteral("Order Details")), 5);
}
