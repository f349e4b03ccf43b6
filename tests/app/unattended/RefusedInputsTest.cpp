// Inputs the built program refuses instead of hanging, crashing or damaging a
// file: a session "file" that is a device, a FIFO or far too large; SQL
// nested deeper than the translation goes; a password record that would make
// a logon compute for minutes; a script that would leave its database
// unopenable; a query session's query that writes; a data folder that cannot
// be made. Every run has a time limit, so one that never ends fails the test.
#include "UnattendedFixture.h"

#include "platform/dac/AccessEngine.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>

#include <functional>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace unattended;

namespace {

// ---------------------------------------------------------------------------
// Session files that are no files

struct TNoFileCase
{
    const char *Name;
    // Prepares the home and returns the session argument's value.
    std::function<QString(const THome &)> Arrange;
    const char *Reason;  // "%1" stands for the session argument
};

class NoSessionFileTest : public ::testing::TestWithParam<TNoFileCase>
{
};

TEST_P(NoSessionFileTest, IsRefusedBeforeItIsRead)
{
    const TNoFileCase &c = GetParam();
    THome home;
    MakeSamples(home);
    const QString name = c.Arrange(home);
    ASSERT_FALSE(name.isEmpty());
    const TRun run = home.RunLogged({QStringLiteral("session=") + name}, 30000);
    const QString reason = QString::fromUtf8(c.Reason).arg(name);
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    EXPECT_TRUE(run.StdErr.contains(reason)) << run.StdErr.toStdString() << "\nwanted: " << reason.toStdString();
    EXPECT_TRUE(run.Log.contains(reason)) << run.Log.toStdString();
}

const TNoFileCase NoFileCases[] = {
    {"CharacterDevice",
     [](const THome &h) {
         // Named as a session, so that only its kind can refuse it.
         const QString link = h.Path(QStringLiteral("zero.uld"));
         return QFile::link(QStringLiteral("/dev/zero"), link) ? link : QString();
     },
     "session file: %1 is not a regular file (a device, a FIFO or a socket)."},
    {"Fifo",
     [](const THome &h) {
         const QString fifo = h.Path(QStringLiteral("pipe.uld"));
         return ::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0 ? fifo : QString();
     },
     "session file: %1 is not a regular file (a device, a FIFO or a socket)."},
    {"LargerThan64MB",
     [](const THome &h) {
         // A sparse file: its size is all that counts.
         QFile f(h.WriteFile(QStringLiteral("huge.uld"), ReadExample(QStringLiteral("sessions/customers.uld"))));
         return f.resize(64 * 1024 * 1024 + 1) ? QStringLiteral("huge.uld") : QString();
     },
     "session file: %1 is larger than 64 MB (67108865 bytes), too large for a session file."},
};

INSTANTIATE_TEST_SUITE_P(Unattended, NoSessionFileTest, ::testing::ValuesIn(NoFileCases),
                         [](const ::testing::TestParamInfo<TNoFileCase> &info) { return std::string(info.param.Name); });

} // namespace
