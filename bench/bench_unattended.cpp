// A whole unattended run against SQLite's own copy: rows of 8 mixed columns
// (integer key, text, memo, double, currency, date-time, yes/no, long) go from
// one Access file to another through the built program, started with a
// session file ("session=copy.uld logfile=..."); beside it, SQLite's own
// INSERT INTO ... SELECT between the two files attached, on the same kind of
// empty target, with the same pragmas and table checks.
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
#include "AccessEngine.h"
#include "AccessUniProvider.h"
#include "BenchCopySupport.h"
#include "DacEngine.h"
#include "UAccessDBClassInit.h"
#include "Uni.h"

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

struct TChildRun
{
    int ExitCode = -1;
    double Ms = 0;
    long PeakKb = 0;
};

// The program as a process of its own, timed from spawn to exit.
TChildRun RunProgram(const QString &binary, const QStringList &arguments)
{
    std::vector<QByteArray> storage;
    storage.push_back(binary.toLocal8Bit());
    for (const QString &a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    TChildRun run;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(3);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.Ms = t.nsecsElapsed() / 1e6;
    run.PeakKb = usage.ru_maxrss;
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int RunSize(int rows, const QString &binary, const QString &keepDir)
{
    QTemporaryDir tmp;
    const QString dir = keepDir.isEmpty() ? tmp.path() : keepDir;
    QDir().mkpath(dir);
    const QString source = dir + QStringLiteral("/source.mdb");
    const QString ours = dir + QStringLiteral("/target_program.mdb");
    const QString theirs = dir + QStringLiteral("/target_sqlite.mdb");
    const QString session = dir + QStringLiteral("/copy.uld");
    const QString log = dir + QStringLiteral("/copy.log");
    for (const QString &f : {source, ours, theirs})
        RemoveDatabase(f);
    CreateFile(source, QStringLiteral("s"));
    FillSource(source, rows);
    WriteSession(session, source, ours);

    // The machine may be busy with other work: each copy runs three times,
    // alternating with the other, on a fresh empty target; the fastest run
    // of each counts, and the largest peak.
    const int runs = 3;
    double programMs = 1e300, sqliteMs = 1e300;
    long peakKb = 0;
    int exitCode = 0;
    for (int run = 0; run < runs; ++run) {
        RemoveDatabase(ours);
        CreateFile(ours, QStringLiteral("t"));
        QFile::remove(log);
        const TChildRun child =
            RunProgram(binary, {QStringLiteral("session=") + session, QStringLiteral("logfile=") + log});
        programMs = std::min(programMs, child.Ms);
        peakKb = std::max(peakKb, child.PeakKb);
        exitCode = std::max(exitCode, child.ExitCode);

        sqliteMs = std::min(sqliteMs, SqliteCopyMs(source, theirs));
    }

    const long long differing = Differences(source, ours);
    std::printf("rows %d (best of %d runs each)\n", rows, runs);
    std::printf("  program: Tarnwick session=copy.uld (whole process): %9.1f ms  %9.0f rows/s  exit code %d\n",
                programMs, rows / (programMs / 1000.0), exitCode);
    std::printf("  SQLite: INSERT INTO t (8 named columns) SELECT ... FROM the attached source: %9.1f ms  %9.0f rows/s\n",
                sqliteMs, rows / (sqliteMs / 1000.0));
    std::printf("  ratio program / SQLite: %.2f\n", programMs / sqliteMs);
    std::printf("  the program's peak memory (ru_maxrss): %ld kB\n", peakKb);
    std::printf("  rows differing from the source: %lld\n", differing);
    std::fflush(stdout);
    return differing == 0 && exitCode == 0 ? 0 : 1;
}

QString DefaultBinary(const char *argv0)
{
    const QByteArray fromEnv = qgetenv("TARNWICK_BINARY");
    if (!fromEnv.isEmpty())
        return QString::fromLocal8Bit(fromEnv);
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath() + QStringLiteral("/../app/Tarnwick");
}

} // namespace

int main(int argc, char **argv)
{
    QList<int> sizes;
    QString keep;
    QString binary = DefaultBinary(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            sizes << std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--binary") && i + 1 < argc)
            binary = QString::fromLocal8Bit(argv[++i]);
    }
    if (!QFileInfo(binary).isExecutable()) {
        std::fprintf(stderr, "no program at %s (build the Tarnwick target, or name it with --binary)\n",
                     qPrintable(binary));
        return 2;
    }
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    int one = 1;
    char name[] = "bench_unattended";
    char *qtArgv[] = {name, nullptr};
    QCoreApplication app(one, qtArgv);
    static TAccessUniProvider provider;
    AccessDBClassInit();
    int status = 0;
    for (const int rows : sizes)
        status |= RunSize(rows, binary, keep);
    return status;
}
