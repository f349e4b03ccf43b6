// The program under measure as a process of its own: its exit code, wall
// time from spawn to exit and peak resident memory, for the benchmarks that
// run the built program on sessions.
#pragma once

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char **environ;

namespace bench {

struct TChildRun
{
    int ExitCode = -1;
    double Ms = 0;
    long PeakKb = 0;
};

// The program as a process of its own, timed from spawn to exit.
inline TChildRun RunProgram(const QString &binary, const QStringList &arguments)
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

// The machine's load over the last minute (/proc/loadavg's first figure);
// -1 where there is none.
inline double LoadAverage()
{
    double load = -1;
    if (std::FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = -1;
        std::fclose(f);
    }
    return load;
}

// The best (lowest) and the median of a list of figures.
struct TSpread
{
    double Best = 0;
    double Median = 0;
};

inline TSpread SpreadOf(std::vector<double> figures)
{
    TSpread s;
    if (figures.empty())
        return s;
    std::sort(figures.begin(), figures.end());
    const size_t n = figures.size();
    s.Best = figures.front();
    s.Median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
    return s;
}

// False, after saying so, when there is no program to measure at binary.
inline bool HasProgram(const QString &binary)
{
    if (QFileInfo(binary).isExecutable())
        return true;
    std::fprintf(stderr, "no program at %s (build the Tarnwick target, or name it with --binary)\n",
                 qPrintable(binary));
    return false;
}

// The program to measure: TARNWICK_BINARY, or the build tree's beside the
// benchmark.
inline QString DefaultBinary(const char *argv0)
{
    const QByteArray fromEnv = qgetenv("TARNWICK_BINARY");
    if (!fromEnv.isEmpty())
        return QString::fromLocal8Bit(fromEnv);
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath() + QStringLiteral("/../app/Tarnwick");
}

} // namespace bench
