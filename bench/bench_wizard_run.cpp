// The wizard's run against the command line's, in one process: rows of 8
// mixed columns (integer key, text, memo, double, currency, date-time,
// yes/no, long) go from one Access file to another through the same session
// file twice, alternating:
//   - window: the Convert page under the offscreen platform, its execute
//     controller with the progress bar, texts and output memo, the log file;
//   - command line: the session executor with the command line's outputer
//     (the log file only), as an unattended run makes them.
// Both start after the logon of both sides and end when the run returns;
// each copy lands in a fresh empty target and is compared row by row.
// Then Stop is clicked during a large window copy at a few moments, and the
// time from the click's moment to the run's return is the Stop latency (it
// includes the wait until the run next processes events).
//
//   bench_wizard_run                 1,000,000 rows, best of 3 runs each
//   bench_wizard_run --rows N --runs R
//   bench_wizard_run --binary PATH   also time the built program with the
//                                    session file (whole process)
//   bench_wizard_run --upsert N      an Upsert by the key "id" of N rows into
//                                    a target holding them already (no index
//                                    on the key), stopped after a few
//                                    seconds: the largest gap between two
//                                    services of the window's events
#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "BenchCopySupport.h"
#include "BenchWizardSession.h"
#include "platform/dac/DacEngine.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/UAccessDBClassInit.h"
#include "convert/UConvertSession.h"
#include "wizards/convertpage/UConvertSessionExecuteController.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertTypeOptions.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBDictionary.h"
#include "database/UDBLogon.h"
#include "database/UDBObjectFactory.h"
#include "wizards/models/UDBSide.h"
#include "wizards/forms/UOutputDlg.h"
#include "convert/UOutputer.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "database/UUniSqlExecutor.h"
#include "wizards/variants/UWizardFrameClassInit.h"
#include "wizards/models/UWizardModelClassInit.h"
#include "platform/dac/Uni.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace bench;

namespace {

void WriteSession(const QString &file, const QString &log, const QString &loadKeys = QStringLiteral("LoadType=0\r\n"))
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(3);
    }
    const QString text = QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                                        "SourceTable=s\r\nDestTable=t\r\n%2ErrorsToAllow=0\r\n"
                                        "LogFile=%1\r\n")
                             .arg(log, loadKeys);
    f.write(text.toUtf8());
}

std::unique_ptr<TConvertSession> LoadSession(TConvertSessionObjectFactory &factory, const QString &file)
{
    auto session = factory.NewSession(TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableToTable")));
    session->LoadFromFile(file);
    return session;
}

// A fresh empty target (or the one there, when told to keep it), logged on
// as both sides are before a run.
struct TRunSides
{
    TRunSides(const QString &source, const QString &target, bool freshTarget = true)
        : Target(freshTarget && PrepareTarget(target)), Sides(source, target)
    {
    }
    static bool PrepareTarget(const QString &target)
    {
        RemoveDatabase(target);
        CreateFile(target, QStringLiteral("t"));
        return true;
    }
    bool Target;
    TBenchSides Sides;
};

// The Convert page and its execute controller on a session.
struct TWindowRun
{
    TWindowRun(TConvertSessionObjectFactory &factory, const QString &sessionFile)
        : Session(LoadSession(factory, sessionFile))
    {
        Package.Bind(&Page);
        Controller.SetSession(Session.get());
        Controller.BindUIPackage(&Package);
        Page.OnStop = [this](QObject *) { Controller.Stop(); };
        Page.resize(640, 480);
        Page.show();
        QCoreApplication::processEvents();
    }
    bool Run()
    {
        Page.BeginConvert();
        const bool ran = Controller.Execute();
        Page.EndConvert();
        return ran;
    }
    std::unique_ptr<TConvertSession> Session;
    TOutputDlg Page;
    TConvertExecuteUIPackage Package;
    TConvertSessionExecuteController Controller;
};

double WindowCopyMs(TConvertSessionObjectFactory &factory, const QString &source, const QString &target,
                    const QString &sessionFile)
{
    TRunSides sides(source, target);
    TWindowRun run(factory, sessionFile);
    QElapsedTimer t;
    t.start();
    if (!run.Run()) {
        std::fprintf(stderr, "the window's run did not start\n");
        std::exit(3);
    }
    return t.nsecsElapsed() / 1e6;
}

double CommandLineCopyMs(TConvertSessionObjectFactory &factory, const QString &source, const QString &target,
                         const QString &sessionFile, const QString &log)
{
    TRunSides sides(source, target);
    std::unique_ptr<TConvertSession> session = LoadSession(factory, sessionFile);
    std::unique_ptr<TSessionExecutor> executor = factory.NewExecutor(sessionFile);
    std::unique_ptr<TOutputer> outputer = factory.NewOutputer(sessionFile, log);
    executor->SetOutputer(outputer.get());
    executor->SetSession(session.get());
    QElapsedTimer t;
    t.start();
    if (!executor->Execute()) {
        std::fprintf(stderr, "the command line's run failed\n");
        std::exit(3);
    }
    return t.nsecsElapsed() / 1e6;
}

// Stop clicked AfterMs into a window copy: from that moment to the run's return.
struct TStopResult
{
    double LatencyMs = 0;
    double ClickDelayMs = 0;
    int RowsKept = 0;
};

TStopResult StopLatency(TConvertSessionObjectFactory &factory, const QString &source, const QString &target,
                        const QString &sessionFile, int AfterMs)
{
    TStopResult result;
    {
        TRunSides sides(source, target);
        TWindowRun run(factory, sessionFile);
        QPushButton *stop = run.Page.findChild<QPushButton *>(QStringLiteral("btnStop"));
        QElapsedTimer t;
        double clickedAt = -1;
        QTimer::singleShot(AfterMs, Qt::PreciseTimer, &run.Page, [&] {
            clickedAt = t.nsecsElapsed() / 1e6;
            stop->click();
        });
        t.start();
        run.Run();
        const double end = t.nsecsElapsed() / 1e6;
        if (clickedAt < 0) {
            // A copy shorter than the moment: nothing to measure.
            result.LatencyMs = -1;
            return result;
        }
        result.LatencyMs = end - AfterMs;
        result.ClickDelayMs = clickedAt - AfterMs;
    }
    sqlite3 *db = OpenRaw(target);
    sqlite3_stmt *st = nullptr;
    Check(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr), db, "count");
    Check(sqlite3_step(st), db, "count");
    result.RowsKept = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

// An Upsert by "id" into a target that holds every source row already and
// has no index on the key: each row's update reads the whole table. A timer
// due every millisecond measures how long the window's events wait; Stop is
// clicked after stopAfterMs.
struct TGapResult
{
    double LargestGapMs = 0;
    int Services = 0;
    double RanMs = 0;
};

TGapResult UpsertEventGaps(TConvertSessionObjectFactory &factory, const QString &source, const QString &target,
                           const QString &dir, int rows, int stopAfterMs)
{
    RemoveDatabase(target);
    CreateFile(target, QStringLiteral("t"));
    FillSource(target, rows, "t");
    const QString session = dir + QStringLiteral("/upsert.uld");
    WriteSession(session, dir + QStringLiteral("/upsert.log"), QStringLiteral("LoadType=3\r\nUpdateKey=id\r\n"));
    TGapResult result;
    TRunSides sides(source, target, false);
    TWindowRun run(factory, session);
    QPushButton *stop = run.Page.findChild<QPushButton *>(QStringLiteral("btnStop"));
    QElapsedTimer t;
    double last = -1;
    bool stopped = false;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &run.Page, [&] {
        const double now = t.nsecsElapsed() / 1e6;
        if (last >= 0)
            result.LargestGapMs = std::max(result.LargestGapMs, now - last);
        last = now;
        ++result.Services;
        if (!stopped && now >= stopAfterMs) {
            stopped = true;
            stop->click();
        }
    });
    t.start();
    tick.start();
    run.Run();
    result.RanMs = t.nsecsElapsed() / 1e6;
    return result;
}

double BinaryCopyMs(const QString &binary, const QString &source, const QString &target, const QString &sessionDir)
{
    RemoveDatabase(target);
    CreateFile(target, QStringLiteral("t"));
    const QString session = sessionDir + QStringLiteral("/binary.uld");
    QFile f(session);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(3);
    f.write(QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                           "SourceTable=s\r\nDestTable=t\r\nLoadType=0\r\nErrorsToAllow=0\r\n"
                           "[SourceDB]\r\nDatabase=%1\r\n[TargetDB]\r\nDatabase=%2\r\n")
                .arg(source, target)
                .toUtf8());
    f.close();
    QElapsedTimer t;
    t.start();
    const int code = QProcess::execute(binary, {QStringLiteral("session=") + session,
                                                QStringLiteral("logfile=") + sessionDir + QStringLiteral("/binary.log")});
    const double ms = t.nsecsElapsed() / 1e6;
    if (code != 0)
        std::fprintf(stderr, "the program ended with exit code %d\n", code);
    return ms;
}

void ExpectSame(const QString &source, const QString &target, const char *what)
{
    const long long differing = Differences(source, target);
    if (differing != 0) {
        std::fprintf(stderr, "%s: %lld source rows differ in the target\n", what, differing);
        std::exit(4);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int rows = 1000000;
    int runs = 3;
    QString binary;
    int upsertRows = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray a = argv[i];
        if (a == "--rows")
            rows = std::atoi(argv[i + 1]);
        else if (a == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--binary")
            binary = QString::fromLocal8Bit(argv[i + 1]);
        else if (a == "--upsert")
            upsertRows = std::atoi(argv[i + 1]);
    }
    QApplication app(argc, argv);
    // Making it registers the "Access" provider, as the program's start does.
    static TAccessUniProvider provider;
    AccessDBClassInit();
    AccessConvertClassInit();
    WizardModelClassInit();
    WizardFrameClassInit();
    std::unique_ptr<TPlintfordSessionObjectFactory> factory = TPlintfordSessionObjectFactory::Create();
    SetSessionObjectFactory(factory.get());

    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QString source = dir + QStringLiteral("/source.mdb");
    const QString target = dir + QStringLiteral("/target.mdb");
    const QString sessionFile = dir + QStringLiteral("/copy.uld");
    const QString log = dir + QStringLiteral("/copy.log");
    CreateFile(source, QStringLiteral("s"));
    FillSource(source, upsertRows > 0 ? upsertRows : rows);
    WriteSession(sessionFile, log);

    if (upsertRows > 0) {
        const TGapResult gaps = UpsertEventGaps(*factory, source, target, dir, upsertRows, 3000);
        std::printf("Upsert of %d rows into %d by \"id\" (no index), stopped at 3000 ms, run returned after %.0f ms\n",
                    upsertRows, upsertRows, gaps.RanMs);
        std::printf("  events served %d times; largest gap between two services: %.1f ms (goal <= 100)\n",
                    gaps.Services, gaps.LargestGapMs);
        SetSessionObjectFactory(nullptr);
        return 0;
    }

    // The machine may be busy with other work: the two runs alternate, each
    // on a fresh target, and the fastest of each counts.
    double windowMs = 1e300, commandMs = 1e300;
    for (int run = 0; run < runs; ++run) {
        const bool windowFirst = run % 2 == 0;
        for (int half = 0; half < 2; ++half) {
            QFile::remove(log);
            if ((half == 0) == windowFirst) {
                windowMs = std::min(windowMs, WindowCopyMs(*factory, source, target, sessionFile));
                ExpectSame(source, target, "window");
            } else {
                commandMs = std::min(commandMs, CommandLineCopyMs(*factory, source, target, sessionFile, log));
                ExpectSame(source, target, "command line");
            }
        }
    }
    std::printf("rows %d x 8 columns (best of %d runs each, alternating)\n", rows, runs);
    std::printf("  window (Convert page, progress, memo, log file): %9.1f ms  %9.0f rows/s\n", windowMs,
                rows / (windowMs / 1000.0));
    std::printf("  command line (session executor, log outputer):   %9.1f ms  %9.0f rows/s\n", commandMs,
                rows / (commandMs / 1000.0));
    std::printf("  ratio window / command line: %.3f (goal <= 1.15)\n", windowMs / commandMs);

    if (!binary.isEmpty() && QFileInfo(binary).isExecutable()) {
        const double ms = BinaryCopyMs(binary, source, target, dir);
        ExpectSame(source, target, "program");
        std::printf("  program with the session file (whole process): %9.1f ms\n", ms);
    }

    double worst = 0;
    for (int after : {300, 1000, 2000}) {
        const TStopResult stop = StopLatency(*factory, source, target, sessionFile, after);
        if (stop.LatencyMs < 0) {
            std::printf("  Stop at %5d ms: the copy had ended before\n", after);
            continue;
        }
        worst = std::max(worst, stop.LatencyMs);
        std::printf("  Stop at %5d ms: run returned %6.1f ms later (click seen after %5.1f ms), %d rows kept\n",
                    after, stop.LatencyMs, stop.ClickDelayMs, stop.RowsKept);
    }
    std::printf("  worst Stop latency: %.1f ms (goal < 250)\n", worst);
    SetSessionObjectFactory(nullptr);
    return 0;
}
