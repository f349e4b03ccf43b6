// A whole unattended run against SQLite's own copy: rows of 8 mixed columns
// (integer key, text, memo, double, currency, date-time, yes/no, long) go from
// one Access file to another through the built program, started with a
// session file ("session=copy.uld logfile=..."); beside it, on the same kind
// of empty target with the same pragmas and table checks: SQLite's own
// INSERT INTO ... SELECT with the named columns between the two files
// attached, INSERT INTO ... SELECT * (which SQLite may do by moving records),
// and a C loop of prepared inserts with a commit every 1,000 rows. Every
// target is compared with the source row by row.
//
// The program's time is its whole process: start, logon of both sides,
// loading the session, the copy and the shut-down. Its peak memory is the
// process's own (wait4's ru_maxrss): equal peaks at 100,000 and 1,000,000
// rows mean memory does not grow with the row count.
//
//   bench_unattended                   100,000 and 1,000,000 rows
//   bench_unattended --rows N          one size
//   bench_unattended --binary PATH     the program (default: ../app/Tarnwick
//                                      beside this benchmark, or $TARNWICK_BINARY)
//   bench_unattended --keep DIR        leave the files in DIR
//   bench_unattended --startup         a 1-row session against the program's
//                                      start and end alone
#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "BenchCopySupport.h"
#include "BenchProcess.h"
#include "platform/dac/DacEngine.h"
#include "database/UAccessDBClassInit.h"
#include "platform/dac/Uni.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

extern char **environ;

using namespace bench;

namespace {

void WriteSession(const QString &file, const QString &source, const QString &target)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(3);
    }
    const QString text = QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                                        "SourceTable=s\r\nDestTable=t\r\nLoadType=0\r\nErrorsToAllow=0\r\n"
                                        "[SourceDB]\r\nDatabase=%1\r\n[TargetDB]\r\nDatabase=%2\r\n")
                             .arg(source, target);
    f.write(text.toUtf8());
}


struct TMethod
{
    const char *Name;
    QString Target;
    double BestMs = 1e300;
};

int RunSize(int rows, const QString &binary, const QString &keepDir)
{
    QTemporaryDir tmp;
    const QString dir = keepDir.isEmpty() ? tmp.path() : keepDir;
    QDir().mkpath(dir);
    const QString source = dir + QStringLiteral("/source.mdb");
    const QString session = dir + QStringLiteral("/copy.uld");
    const QString log = dir + QStringLiteral("/copy.log");
    TMethod methods[] = {
        {"program: Tarnwick session=copy.uld (whole process)", dir + QStringLiteral("/target_program.mdb")},
        {"SQLite: INSERT INTO t (8 named columns) SELECT ..., with the checks", dir + QStringLiteral("/target_named.mdb")},
        {"SQLite: INSERT INTO t SELECT * FROM s", dir + QStringLiteral("/target_star.mdb")},
        {"C loop: prepared insert per row, commit every 1,000", dir + QStringLiteral("/target_loop.mdb")},
    };
    RemoveDatabase(source);
    for (const TMethod &m : methods)
        RemoveDatabase(m.Target);
    CreateFile(source, QStringLiteral("s"));
    FillSource(source, rows);
    WriteSession(session, source, methods[0].Target);

    // The machine may be busy with other work: each copy runs three times on
    // a fresh empty target, the order of the four reversed every other
    // round; the fastest run of each counts, and the program's largest peak.
    const int runs = 3;
    long peakKb = 0;
    int exitCode = 0;
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < 4; ++k) {
            const int which = run % 2 == 0 ? k : 3 - k;
            TMethod &m = methods[which];
            double ms = 0;
            switch (which) {
            case 0: {
                RemoveDatabase(m.Target);
                CreateFile(m.Target, QStringLiteral("t"));
                QFile::remove(log);
                const TChildRun child =
                    RunProgram(binary, {QStringLiteral("session=") + session, QStringLiteral("logfile=") + log});
                ms = child.Ms;
                peakKb = std::max(peakKb, child.PeakKb);
                exitCode = std::max(exitCode, child.ExitCode);
                break;
            }
            case 1: ms = SqliteCopyMs(source, m.Target); break;
            case 2: ms = SqliteCopyAllColumnsMs(source, m.Target); break;
            default: ms = CLoopCopyMs(source, m.Target); break;
            }
            m.BestMs = std::min(m.BestMs, ms);
        }
    }

    std::printf("rows %d (best of %d runs each, order alternating)\n", rows, runs);
    long long differing = 0;
    for (const TMethod &m : methods) {
        const long long d = Differences(source, m.Target);
        differing += d;
        std::printf("  %-72s %9.1f ms  %9.0f rows/s  rows differing %lld\n", m.Name, m.BestMs,
                    rows / (m.BestMs / 1000.0), d);
    }
    const double program = methods[0].BestMs;
    std::printf("  program exit code %d, peak memory (ru_maxrss) %ld kB\n", exitCode, peakKb);
    std::printf("  ratio program / named INSERT...SELECT: %.2f   / SELECT *: %.2f   / C loop: %.2f\n",
                program / methods[1].BestMs, program / methods[2].BestMs, program / methods[3].BestMs);
    std::fflush(stdout);
    return differing == 0 && exitCode == 0 ? 0 : 1;
}

// A session of one row against the program's start and end alone (started
// with a log file and nothing to do): what a run costs beyond the copy.
int RunStartup(const QString &binary, const QString &keepDir)
{
    QTemporaryDir tmp;
    const QString dir = keepDir.isEmpty() ? tmp.path() : keepDir;
    QDir().mkpath(dir);
    const QString source = dir + QStringLiteral("/source1.mdb");
    const QString target = dir + QStringLiteral("/target1.mdb");
    const QString session = dir + QStringLiteral("/one.uld");
    const QString log = dir + QStringLiteral("/one.log");
    RemoveDatabase(source);
    CreateFile(source, QStringLiteral("s"));
    FillSource(source, 1);
    WriteSession(session, source, target);
    double sessionMs = 1e300, idleMs = 1e300;
    int exitCode = 0;
    for (int run = 0; run < 5; ++run) {
        RemoveDatabase(target);
        CreateFile(target, QStringLiteral("t"));
        QFile::remove(log);
        const TChildRun one =
            RunProgram(binary, {QStringLiteral("session=") + session, QStringLiteral("logfile=") + log});
        sessionMs = std::min(sessionMs, one.Ms);
        exitCode = std::max(exitCode, one.ExitCode);
        QFile::remove(log);
        const TChildRun idle = RunProgram(binary, {QStringLiteral("logfile=") + log});
        idleMs = std::min(idleMs, idle.Ms);
    }
    const long long differing = Differences(source, target);
    std::printf("1-row session: %.1f ms (exit code %d, rows differing %lld); start and end alone: %.1f ms; "
                "ratio %.2f (best of 5)\n",
                sessionMs, exitCode, differing, idleMs, sessionMs / idleMs);
    std::fflush(stdout);
    return exitCode == 0 && differing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QList<int> sizes;
    QString keep;
    QString binary = DefaultBinary(argv[0]);
    bool startup = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            sizes << std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--binary") && i + 1 < argc)
            binary = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--startup"))
            startup = true;
    }
    if (!bench::HasProgram(binary))
        return 2;
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    int one = 1;
    char name[] = "bench_unattended";
    char *qtArgv[] = {name, nullptr};
    QCoreApplication app(one, qtArgv);
    static TAccessUniProvider provider;
    AccessDBClassInit();
    int status = 0;
    if (startup)
        return RunStartup(binary, keep);
    for (const int rows : sizes)
        status |= RunSize(rows, binary, keep);
    return status;
}
