// The run's log, through the built program: its first line is written before
// any database is opened, so a logon that fails (or never ends) still leaves
// the run in the log; a log that is no regular file works as one (a FIFO with
// a reader gets every line, /dev/stdout, /dev/null) without warnings, and a
// FIFO that nobody reads is refused at once, naming it.
#include "UnattendedFixture.h"

#include "tests/support/TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace unattended;

namespace {

// Splits at the CR LF ends, drops the empty rest after the last one, and cuts a leading bracketed
// time with the blank after it. The pattern asks for a blank behind the bracket, so a level such
// as "[info]", which a tab follows, stays: "[09:15] [info]\tx" becomes "[info]\tx".
QStringList Untimed(const QString &log)
{
    QStringList lines = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line.remove(QRegularExpression(QStringLiteral("^\\[[^]]*\\] ")));
    return lines;
}

// ---------------------------------------------------------------------------
// The first line

struct TFirstLineCase
{
    const char *Name;
    // The arguments differ in what fails to open: a session whose source is missing, or
    // missing.mdb given directly. The target exists, so it can't be the cause.
    QStringList Arguments;
    // The log's first line, without its time.
    const char *FirstLine;
};

class FirstLineTest : public ::testing::TestWithParam<TFirstLineCase>
{
};

} // namespace

TEST_P(FirstLineTest, IsWrittenBeforeTheLogon)
{
    // Each case runs in a home that holds all the files of all cases; the arguments alone choose
    // which of them the run uses.
    const TFirstLineCase &c = GetParam();
    THome home;
    home.CreateDatabase(QStringLiteral("target.mdb"));
    // Its source is a file that is not there: its logon fails.
    home.WriteFile(QStringLiteral("missing.uld"), TableSession(QStringLiteral("missing.mdb"), QStringLiteral("Customers"),
                                                               QStringLiteral("target.mdb"), QStringLiteral("Customers")));
    home.WriteFile(QStringLiteral("work.txt"), QStringLiteral("missing.uld\r\n"));
    // The script itself is valid, so in the script case the missing database is the one thing that
    // can fail.
    home.WriteFile(QStringLiteral("make.sql"), QStringLiteral("create table [made] (id LONG);"));
    const TRun run = home.RunLogged(c.Arguments);
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    const QStringList lines = Untimed(run.Log);
    // Must stay an ASSERT: the checks below take the first and second line, and indexing a shorter
    // list would abort the test program.
    ASSERT_GE(lines.size(), 2) << run.Log.toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("[info]\t") + QString::fromUtf8(c.FirstLine)) << run.Log.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("[error]\t"))) << "the logon's failure follows:\n"
                                                                   << run.Log.toStdString();
    // Counts in the whole log text, not by line, so an error message that repeats the text of the
    // first line would also fail here.
    EXPECT_EQ(run.Log.count(QString::fromUtf8(c.FirstLine)), 1) << "written once:\n" << run.Log.toStdString();
}

// In the workspace case both arguments are given and the expected line names work.txt, so the
// workspace is what gets logged, not the session.
const TFirstLineCase FirstLineCases[] = {
    {"Session", {QStringLiteral("session=missing.uld")}, "missing.uld"},
    {"Workspace", {QStringLiteral("session=missing.uld"), QStringLiteral("workspace=work.txt")}, "work.txt"},
    {"Script", {QStringLiteral("access_database=missing.mdb"), QStringLiteral("sql=make.sql")}, "make.sql"},
    {"LogonOnly", {QStringLiteral("access_database=missing.mdb")},
     "logon only: no workspace, session or sql file to run."},
};

INSTANTIATE_TEST_SUITE_P(Unattended, FirstLineTest, ::testing::ValuesIn(FirstLineCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Logs that are no regular files

namespace {

// The two FIFO values share one arm of the switch in the test, which makes the FIFO for both and
// opens it for reading in one.
enum class TStream { FifoWithoutReader, FifoWithReader, DevStdout, DevNull };

struct TStreamCase
{
    const char *Name;
    TStream Stream;
};

class LogStreamTest : public ::testing::TestWithParam<TStreamCase>
{
};

// Reads the FIFO until its last writer has closed it or the deadline
// passes. Opened without waiting, the reader counts from now on; it gives up
// after the first writer, as a plain "cat" does.
QByteArray ReadFifo(int fd, QProcess &program, QDeadlineTimer deadline)
{
    QByteArray text;
    // Set with the first bytes. Before that a hang-up says nothing about the end of the log, since
    // the program may not have opened the FIFO yet.
    bool written = false;
    while (!deadline.hasExpired()) {
        // Built anew in each round, so that after an interrupted poll the returned events are zero
        // and the round counts as "nothing ready".
        pollfd p{fd, POLLIN, 0};
        // Waits at most 100 ms, so the deadline is looked at again soon even when nothing arrives.
        // A signal (EINTR) is no failure and leads to another round.
        if (::poll(&p, 1, 100) < 0 && errno != EINTR)
            break;
        // Data is taken before the hang-up is looked at: when the writer has closed, both flags
        // can be set while bytes are still in the pipe. The continue below drains them in pieces
        // of 4096 until read() gives 0, and then the hang-up ends the loop.
        if (p.revents & POLLIN) {
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, n);
                written = true;
                continue;
            }
        }
        if ((p.revents & POLLHUP) && written)
            break;
        // Gives QProcess a turn to notice output and the child's end, without waiting, because no
        // event loop runs here.
        program.waitForFinished(0);
    }
    return text;
}

} // namespace

TEST_P(LogStreamTest, WorksAsALogOrIsRefusedAtOnce)
{
    const TStreamCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    const QString fifo = home.Path(QStringLiteral("log.fifo"));
    QString log;
    // Stays -1 in the cases without a reader, which then skip the reading and the close.
    int reader = -1;
    switch (c.Stream) {
    case TStream::FifoWithoutReader:
    case TStream::FifoWithReader:
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        log = fifo;
        if (c.Stream == TStream::FifoWithReader) {
            // Opened before the program starts, so the program finds a reader. Without O_NONBLOCK
            // this open would wait for a writer that is only started further down, and the test
            // would hang.
            reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
        }
        break;
    case TStream::DevStdout:
        log = QStringLiteral("/dev/stdout");
        break;
    case TStream::DevNull:
        log = QStringLiteral("/dev/null");
        break;
    }

    // The process is driven by hand here, because the FIFO has to be read while the program is
    // still running.
    QProcess program;
    program.setProcessEnvironment(testsupport::programEnvironment(home.Dir()));
    program.setWorkingDirectory(home.Dir());
    program.start(QStringLiteral(TARNWICK_BINARY), {QStringLiteral("session=customers.uld"), QStringLiteral("logfile=") + log});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray fromFifo;
    if (reader >= 0) {
        // Comes before the wait for the end: a pipe holds a limited amount, so a program whose log
        // is longer would block in its write and never finish.
        fromFifo = ReadFifo(reader, program, QDeadlineTimer(60000));
        ::close(reader);
    }
    // A run that hangs is killed and waited for before the assertion leaves the test, so that no
    // live process is left to the destructor of QProcess.
    const bool ended = program.waitForFinished(60000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the run waited for a reader";
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // Both texts belong to warnings about seeking, which a pipe or FIFO can't do; the log has to
    // be written without asking for a position.
    EXPECT_FALSE(err.contains(QStringLiteral("sequential device"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Cannot set file position"))) << err.toStdString();

    if (c.Stream == TStream::FifoWithoutReader) {
        EXPECT_EQ(program.exitCode(), 2) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("session file: customers.uld not run: cannot write log file \"%1\"")
                                     .arg(fifo)))
            << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("it is a FIFO (named pipe) that no program reads"))) << err.toStdString();
        // The samples leave the target table empty, so 0 shows that the refusal came before any
        // row was copied; a run that works gives 5, as checked below.
        EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 0) << "nothing ran";
        return;
    }
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 5);
    // Compared as whole lines after the time is cut. The first carries its level and a tab, while
    // the other three are expected with no level in front.
    const QStringList wanted = {QStringLiteral("[info]\tcustomers.uld"), QStringLiteral("Start Convert"),
                                QStringLiteral("Total Convert Records: 5"), QStringLiteral("End Convert")};
    // For /dev/null there is nothing to read back, so its case rests on the exit code, the row
    // count and the absence of the warnings.
    if (c.Stream == TStream::FifoWithReader) {
        const QStringList lines = Untimed(QString::fromUtf8(fromFifo));
        for (const QString &line : wanted)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " reached the reader:\n" << fromFifo.constData();
    } else if (c.Stream == TStream::DevStdout) {
        const QStringList lines = Untimed(out);
        for (const QString &line : wanted)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " is on standard output:\n" << out.toStdString();
    }
}

const TStreamCase StreamCases[] = {
    {"FifoWithoutReader", TStream::FifoWithoutReader},
    {"FifoWithReader", TStream::FifoWithReader},
    {"DevStdout", TStream::DevStdout},
    {"DevNull", TStream::DevNull},
};

INSTANTIATE_TEST_SUITE_P(Unattended, LogStreamTest, ::testing::ValuesIn(StreamCases),
                         [](const auto &info) { return std::string(info.param.Name); });
