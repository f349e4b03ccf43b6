// Every load road of the unattended program as a user meets it, against
// SQLite doing the same work, both sides timed as whole processes: rows of 8
// mixed columns (integer key, text, memo, double, currency, date-time,
// yes/no, long) go from one Access file to another.
//
// The program runs a session made by the wizard itself: both sides logged on
// as the logon form leaves them, the wizard's pages walked with the controls
// a user touches (source table, target table, load type, update key; the
// many-tables wizard's ticks, load type and item map as it maps them), the
// session saved as Save Session saves it and the logons added as a batch file
// that keeps them adds them. The program is started on it ("session=...
// logfile=...") and timed from spawn to exit: start, logon of both sides,
// session, copy, commit, closing checkpoint and shut-down.
//
// Its peer is the sqlite3 shell, also a whole process, with the program's
// extension loaded, the pragmas the engine sets, the source attached and one
// statement per road in one transaction (the tables' checks on):
//   - append:  INSERT INTO t (named columns) SELECT ... FROM src.s;
//   - replace: DELETE FROM t, then the same INSERT ... SELECT;
//   - update:  UPDATE t SET ... FROM src.s WHERE the keys match;
//   - upsert:  INSERT ... SELECT ... ON CONFLICT (id) DO UPDATE SET ...;
//   - tables:  four source tables of a quarter of the rows each, one named
//              INSERT ... SELECT per table, each in its transaction.
// Append also runs the floor of its design (bench_roads_floor beside this
// benchmark): one prepared insert, the values bound from the read row, a
// commit every 1,000 rows, the checks the program leaves out left out. The
// floor links the shared SQLite, as the shell does; its twin
// (bench_roads_floor_linked) links SQLite as the program does and gives it
// the program's allocator, so that the program's time over the twin's is the
// program's own work alone.
//
// Each run prepares a fresh target for each contender; the order of the
// contenders alternates from run to run, and each run's program time is set
// against the peers' times of the same run: the ratios printed are these
// paired ratios, best and median, beside the machine's load (/proc/loadavg)
// before and after the road. Every target is compared with its source row by
// row (a count and every column of every row). The program's peak memory is
// its process's own (wait4's ru_maxrss).
//
//   bench_roads                        100,000 and 1,000,000 rows, every road
//   bench_roads --rows N               one size (repeatable)
//   bench_roads --road NAME            append, replace, update, upsert or
//                                      tables (repeatable; default: all)
//   bench_roads --runs R               runs of each (default 5)
//   bench_roads --binary PATH          the program (default: ../app/Tarnwick
//                                      beside this benchmark, or $TARNWICK_BINARY)
//   bench_roads --sqlite3 PATH         the sqlite3 shell (default: sqlite3 on PATH)
//   bench_roads --keep DIR             leave the files in DIR
#include "BenchCopySupport.h"
#include "BenchProcess.h"
#include "BenchWizardSession.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "database/UAccessDBClassInit.h"
#include "database/access/UAccessConvertClassInit.h"
#include "platform/dac/AccessUniProvider.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/models/UWizardModelClassInit.h"
#include "wizards/variants/UWizardFrameClassInit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace bench;

namespace {

// The target tables: the source's columns with the key the upsert and the
// update need (SQLite's ON CONFLICT needs it too).
const char *kKeyedDdl = "([id] LONG PRIMARY KEY, [txt] TEXT(50), [memo] MEMO, [dbl] DOUBLE, [cur] CURRENCY, "
                        "[dt] DATETIME, [ok] YESNO, [lng] LONG)";

const int kTableCount = 4;

enum class TRoad { Append, Replace, Update, Upsert, Tables };

const TRoad kRoads[] = {TRoad::Append, TRoad::Replace, TRoad::Update, TRoad::Upsert, TRoad::Tables};

const char *RoadName(TRoad road)
{
    switch (road) {
    case TRoad::Append: return "append";
    case TRoad::Replace: return "replace";
    case TRoad::Update: return "update";
    case TRoad::Upsert: return "upsert";
    case TRoad::Tables: return "tables";
    }
    return "";
}

// The load type as the Set Target page lists it.
QString LoadTypeText(TRoad road)
{
    switch (road) {
    case TRoad::Replace: return QStringLiteral("Replace");
    case TRoad::Update: return QStringLiteral("Update");
    case TRoad::Upsert: return QStringLiteral("Upsert");
    default: return QStringLiteral("Append");
    }
}

const char *PeerName(TRoad road)
{
    switch (road) {
    case TRoad::Append: return "INSERT INTO t (8 named columns) SELECT ...";
    case TRoad::Replace: return "DELETE FROM t; INSERT INTO t (8 named columns) SELECT ...";
    case TRoad::Update: return "UPDATE t SET ... FROM src.s WHERE t.id = s.id";
    case TRoad::Upsert: return "INSERT ... SELECT ... ON CONFLICT(id) DO UPDATE";
    case TRoad::Tables: return "4 named INSERT ... SELECT, one process";
    }
    return "";
}

// The tables of the many-tables road: the same names on both sides, so the
// item map pairs them by name as it does for a user.
QByteArray TableName(int k)
{
    return "s" + QByteArray::number(k);
}

void WriteFile(const QString &file, const QByteArray &text)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(3);
    }
    f.write(text);
}

void Exec(sqlite3 *db, const QByteArray &sql)
{
    Check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, sql.constData());
}

// A fresh file holding the road's tables: the many tables' four, or the one
// table of the given name and definition.
void MakeFile(TRoad road, const QString &file, const QString &table, const char *ddl)
{
    RemoveDatabase(file);
    dac::CreateAccessDatabase(file, QString());
    auto c = ConnectLayer(file);
    QStringList names;
    for (int k = 1; k <= kTableCount; ++k)
        names << QString::fromLatin1(TableName(k));
    if (road != TRoad::Tables)
        names = QStringList{table};
    for (const QString &name : names)
        c->ExecSQL(QStringLiteral("create table [") + name + QStringLiteral("] ")
                   + QString::fromLatin1(road == TRoad::Tables ? kTableDdl : ddl));
}

void MakeSource(TRoad road, const QString &source, int rows)
{
    MakeFile(road, source, QStringLiteral("s"), kTableDdl);
    if (road == TRoad::Tables) {
        for (int k = 1; k <= kTableCount; ++k)
            FillSource(source, rows / kTableCount, TableName(k));
    } else {
        FillSource(source, rows);
    }
}

// A fresh target as the road finds it: empty tables for Append and the many
// tables; the source's keys (every other one for Upsert) with other values
// for the keyed roads and Replace.
void MakeTarget(TRoad road, const QString &source, const QString &target)
{
    MakeFile(road, target, QStringLiteral("t"), kKeyedDdl);
    if (road == TRoad::Append || road == TRoad::Tables)
        return;
    sqlite3 *db = OpenRaw(target);
    Exec(db, "ATTACH DATABASE '" + source.toUtf8() + "' AS src");
    Exec(db, QByteArray("INSERT INTO t (") + kSqliteColumns
                 + ") SELECT id, 'old ' || id, 'old notes', -1.5, 7, '2001-02-03 04:05:06', 0, -id FROM src.s"
                 + (road == TRoad::Upsert ? " WHERE id % 2 = 0" : ""));
    sqlite3_close(db);
}

// The wizard's walk for the road, from its first page to the Summary page.
void WalkWizard(TRoad road, TConvertWizard &wizard)
{
    if (road == TRoad::Tables) {
        QStringList names;
        for (int k = 1; k <= kTableCount; ++k)
            names << QString::fromLatin1(TableName(k));
        Tick(wizard, names);
        Next(wizard);
        PickRadio(wizard, QStringLiteral("Append"));
        Next(wizard);  // to the item map, which pairs the tables by name
        Next(wizard);
        return;
    }
    Pick(wizard, "cbbSourceTable", QStringLiteral("s"));
    Next(wizard);
    Pick(wizard, "cbbDestTable", QStringLiteral("t"));
    Pick(wizard, "cbbLoadType", LoadTypeText(road));
    if (road == TRoad::Update || road == TRoad::Upsert)
        Pick(wizard, "cbbUpdateKey", QStringLiteral("id"));
    Next(wizard);
}

void MakeSession(TRoad road, const QString &source, const QString &target, const QString &session)
{
    MakeTarget(road, source, target);
    TBenchSides sides(source, target);
    SaveWizardSession(road == TRoad::Tables ? QStringLiteral("TableSetToTableSet") : QStringLiteral("TableToTable"),
                      [road](TConvertWizard &wizard) { WalkWizard(road, wizard); }, session, sides);
}

const char *kSet = "\"txt\"=s.\"txt\", \"memo\"=s.\"memo\", \"dbl\"=s.\"dbl\", \"cur\"=s.\"cur\", \"dt\"=s.\"dt\", "
                   "\"ok\"=s.\"ok\", \"lng\"=s.\"lng\"";
const char *kExcluded = "\"txt\"=excluded.\"txt\", \"memo\"=excluded.\"memo\", \"dbl\"=excluded.\"dbl\", "
                        "\"cur\"=excluded.\"cur\", \"dt\"=excluded.\"dt\", \"ok\"=excluded.\"ok\", "
                        "\"lng\"=excluded.\"lng\"";

// The sqlite3 shell's script for the road: the program's extension, the
// engine's pragmas, the source attached, the road's statements each in one
// transaction. Closing the shell checkpoints the log into the file.
QByteArray PeerScript(TRoad road, const QString &source, const QString &extension)
{
    const QByteArray columns = kSqliteColumns;
    const QByteArray insert = "INSERT INTO t (" + columns + ") SELECT " + columns + " FROM src.s";
    QByteArray body;
    switch (road) {
    case TRoad::Append: body = "BEGIN;\n" + insert + ";\nCOMMIT;\n"; break;
    case TRoad::Replace: body = "BEGIN;\nDELETE FROM t;\n" + insert + ";\nCOMMIT;\n"; break;
    case TRoad::Upsert:
        // "WHERE true" keeps the ON of the upsert apart from a join's.
        body = "BEGIN;\n" + insert + " WHERE true ON CONFLICT(\"id\") DO UPDATE SET " + kExcluded + ";\nCOMMIT;\n";
        break;
    case TRoad::Update:
        body = QByteArray("BEGIN;\nUPDATE t SET ") + kSet + " FROM src.s AS s WHERE t.\"id\" = s.\"id\";\nCOMMIT;\n";
        break;
    case TRoad::Tables:
        for (int k = 1; k <= kTableCount; ++k)
            body += "BEGIN;\nINSERT INTO " + TableName(k) + " (" + columns + ") SELECT " + columns + " FROM src."
                    + TableName(k) + ";\nCOMMIT;\n";
        break;
    }
    return ".load " + extension.toUtf8() + "\nPRAGMA synchronous=NORMAL;\nPRAGMA foreign_keys=ON;\n"
           "PRAGMA cache_size=-16384;\nATTACH DATABASE '" + source.toUtf8() + "' AS src;\n" + body;
}

long long TargetDifferences(TRoad road, const QString &source, const QString &target)
{
    if (road != TRoad::Tables)
        return Differences(source, target);
    long long d = 0;
    for (int k = 1; k <= kTableCount; ++k)
        d += Differences(source, target, TableName(k), TableName(k));
    return d;
}

// The programs each road is measured with.
struct TTools
{
    QString Binary;
    QString Sqlite3;
    QString Floor;
    QString LinkedFloor;
    QString Extension;
};

enum class TContender { Program, Peer, Floor, LinkedFloor };
constexpr size_t kContenders = 4;

struct TContenderRuns
{
    std::vector<double> Ms;
    std::vector<double> Ratios;  // the program's time of the same run over this one's
    int ExitCode = 0;
    long long Differences = 0;
};

struct TResult
{
    std::array<TContenderRuns, kContenders> Runs;
    TContenderRuns &Of(TContender who) { return Runs[size_t(who)]; }
    long PeakKb = 0;
    double LoadBefore = 0;
    double LoadAfter = 0;
    bool HasFloor = false;
};

QString TargetOf(TContender who, const QString &dir)
{
    switch (who) {
    case TContender::Program: return dir + QStringLiteral("/target_program.mdb");
    case TContender::Peer: return dir + QStringLiteral("/target_sqlite3.mdb");
    case TContender::Floor: return dir + QStringLiteral("/target_floor.mdb");
    case TContender::LinkedFloor: return dir + QStringLiteral("/target_floor_linked.mdb");
    }
    return {};
}

QString SessionOf(TRoad road, const QString &dir)
{
    return dir + (road == TRoad::Tables ? QStringLiteral("/session.ula") : QStringLiteral("/session.uld"));
}

// One contender's run on a freshly prepared target.
TChildRun RunContender(TContender who, TRoad road, const TTools &tools, const QString &dir)
{
    const QString source = dir + QStringLiteral("/source.mdb");
    const QString target = TargetOf(who, dir);
    MakeTarget(road, source, target);
    switch (who) {
    case TContender::Program: {
        const QString log = dir + QStringLiteral("/run.log");
        QFile::remove(log);
        return RunProgram(tools.Binary,
                          {QStringLiteral("session=") + SessionOf(road, dir), QStringLiteral("logfile=") + log});
    }
    case TContender::Peer:
        return RunProgram(tools.Sqlite3, {QStringLiteral("-bail"), target,
                                          QStringLiteral(".read ") + dir + QStringLiteral("/peer.sql")});
    case TContender::Floor: return RunProgram(tools.Floor, {source, target, tools.Extension});
    case TContender::LinkedFloor: return RunProgram(tools.LinkedFloor, {source, target, tools.Extension});
    }
    return {};
}

void PrintContender(const char *name, const TContenderRuns &runs, bool ratio)
{
    const TSpread ms = SpreadOf(runs.Ms);
    std::printf("    %-9s best %9.1f ms  median %9.1f ms", name, ms.Best, ms.Median);
    if (ratio) {
        const TSpread r = SpreadOf(runs.Ratios);
        std::printf("   program / %-8s paired: best %5.3f  median %5.3f", name, r.Best, r.Median);
    }
    std::printf("   exit %d  rows differing %lld\n", runs.ExitCode, runs.Differences);
}

TResult RunRoad(TRoad road, int rows, int runs, const TTools &tools, const QString &dir)
{
    const QString source = dir + QStringLiteral("/source.mdb");
    MakeSource(road, source, rows);
    MakeSession(road, source, TargetOf(TContender::Program, dir), SessionOf(road, dir));
    WriteFile(dir + QStringLiteral("/peer.sql"), PeerScript(road, source, tools.Extension));

    TResult r;
    r.HasFloor = road == TRoad::Append;
    std::vector<TContender> order = {TContender::Program, TContender::Peer};
    if (r.HasFloor) {
        order.push_back(TContender::Floor);
        order.push_back(TContender::LinkedFloor);
    }
    r.LoadBefore = LoadAverage();
    for (int run = 0; run < runs; ++run) {
        // Every other run takes the contenders in the reverse order, so
        // that none always runs on a cache the other just warmed or cooled.
        std::vector<TContender> now = order;
        if (run % 2)
            std::reverse(now.begin(), now.end());
        std::array<double, kContenders> ms{};
        for (const TContender who : now) {
            const TChildRun child = RunContender(who, road, tools, dir);
            TContenderRuns &mine = r.Of(who);
            mine.Ms.push_back(child.Ms);
            mine.ExitCode = std::max(mine.ExitCode, child.ExitCode);
            ms[size_t(who)] = child.Ms;
            if (who == TContender::Program)
                r.PeakKb = std::max(r.PeakKb, child.PeakKb);
        }
        for (const TContender who : order)
            if (who != TContender::Program)
                r.Of(who).Ratios.push_back(ms[size_t(TContender::Program)] / ms[size_t(who)]);
    }
    r.LoadAfter = LoadAverage();
    for (const TContender who : order)
        r.Of(who).Differences = TargetDifferences(road, source, TargetOf(who, dir));

    std::printf("  %-7s %9d rows  load %.2f -> %.2f  program peak %ld kB  (sqlite3: %s)\n", RoadName(road), rows,
                r.LoadBefore, r.LoadAfter, r.PeakKb, PeerName(road));
    PrintContender("program", r.Of(TContender::Program), false);
    PrintContender("sqlite3", r.Of(TContender::Peer), true);
    if (r.HasFloor) {
        PrintContender("floor", r.Of(TContender::Floor), true);
        PrintContender("linked", r.Of(TContender::LinkedFloor), true);
    }
    std::fflush(stdout);
    return r;
}

bool Failed(const TContenderRuns &runs)
{
    return runs.ExitCode != 0 || runs.Differences != 0;
}

QString Beside(const char *argv0, const QString &name)
{
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath() + QLatin1Char('/') + name;
}

} // namespace

int main(int argc, char **argv)
{
    QList<int> sizes;
    std::vector<TRoad> roads;
    QString keep;
    TTools tools;
    tools.Binary = DefaultBinary(argv[0]);
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc) {
            sizes << std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc) {
            keep = QString::fromLocal8Bit(argv[++i]);
        } else if (!std::strcmp(argv[i], "--binary") && i + 1 < argc) {
            tools.Binary = QString::fromLocal8Bit(argv[++i]);
        } else if (!std::strcmp(argv[i], "--sqlite3") && i + 1 < argc) {
            tools.Sqlite3 = QString::fromLocal8Bit(argv[++i]);
        } else if (!std::strcmp(argv[i], "--road") && i + 1 < argc) {
            const char *name = argv[++i];
            bool known = false;
            for (TRoad r : kRoads)
                if (!std::strcmp(name, RoadName(r))) {
                    roads.push_back(r);
                    known = true;
                }
            if (!known) {
                std::fprintf(stderr, "unknown road %s (append, replace, update, upsert, tables)\n", name);
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (!bench::HasProgram(tools.Binary))
        return 2;
    tools.Extension = QFileInfo(tools.Binary).absolutePath() + QStringLiteral("/tarnwick_sqlite.so");
    tools.Floor = Beside(argv[0], QStringLiteral("bench_roads_floor"));
    tools.LinkedFloor = Beside(argv[0], QStringLiteral("bench_roads_floor_linked"));
    if (tools.Sqlite3.isEmpty())
        tools.Sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    for (const QString &needed : {tools.Extension, tools.Floor, tools.LinkedFloor, tools.Sqlite3})
        if (needed.isEmpty() || !QFileInfo::exists(needed)) {
            std::fprintf(stderr, "missing %s (the sqlite3 shell, the program's extension and bench_roads_floor "
                                 "are needed)\n",
                         needed.isEmpty() ? "sqlite3" : qPrintable(needed));
            return 2;
        }
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    if (roads.empty())
        roads.assign(std::begin(kRoads), std::end(kRoads));

    // The wizard's pages need a display; the offscreen one shows nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int one = 1;
    char name[] = "bench_roads";
    char *qtArgv[] = {name, nullptr};
    QApplication app(one, qtArgv);
    // Making it registers the "Access" provider, as the program's start does.
    static TAccessUniProvider provider;
    AccessDBClassInit();
    AccessConvertClassInit();
    WizardModelClassInit();
    WizardFrameClassInit();
    std::unique_ptr<TPlintfordSessionObjectFactory> factory = TPlintfordSessionObjectFactory::Create();
    SetSessionObjectFactory(factory.get());

    QTemporaryDir tmp;
    const QString dir = keep.isEmpty() ? tmp.path() : keep;
    QDir().mkpath(dir);
    std::printf("program %s\nsqlite3 %s\n%d runs each, whole processes, the order alternating from run to run\n",
                qPrintable(tools.Binary), qPrintable(tools.Sqlite3), runs);
    int status = 0;
    for (const int rows : sizes)
        for (const TRoad road : roads) {
            const TResult r = RunRoad(road, rows, runs, tools, dir);
            for (const TContenderRuns &runs : r.Runs)
                if (Failed(runs))
                    status = 1;
        }
    SetSessionObjectFactory(nullptr);
    return status;
}
