// Every load road of the unattended program against SQLite doing the same
// work, in one run: rows of 8 mixed columns (integer key, text, memo, double,
// currency, date-time, yes/no, long) go from one Access file to another
// through the built program, started with a session file in the form the
// wizard saves it (the selected columns, every target column with its NULL
// text, a date format on the date column); beside each, on the same kind of
// target with the same pragmas and the tables' checks:
//   - Append: INSERT INTO t (named columns) SELECT ... FROM the attached source;
//   - Append with the session as a hand-written one has it (no selected
//     columns, no target field list): the same statement;
//   - Upsert by key, the target holding every other key with other values:
//     INSERT ... SELECT ... ON CONFLICT (id) DO UPDATE SET ...;
//   - Update by key, the target holding every key with other values:
//     UPDATE t SET ... FROM the attached source WHERE the keys match;
//   - Tables to tables, four source tables of a quarter of the rows each:
//     one named INSERT ... SELECT per table, the four times summed.
// Every target is compared with its source row by row (a count and every
// column of every row). The program's time is its whole process (start,
// logon of both sides, session, copy, shut-down), its peak memory the
// process's own (wait4's ru_maxrss): equal peaks at 100,000 and 1,000,000
// rows mean memory does not grow with the row count.
//
//   bench_roads                        100,000 and 1,000,000 rows, every road
//   bench_roads --rows N               one size (repeatable)
//   bench_roads --road NAME            append, plain (append without the
//                                      field list), upsert, update or tables
//                                      (repeatable; default: all)
//   bench_roads --runs R               runs of each (default 3; the best counts)
//   bench_roads --binary PATH          the program (default: ../app/Tarnwick
//                                      beside this benchmark, or $TARNWICK_BINARY)
//   bench_roads --keep DIR             leave the files in DIR
#include "BenchCopySupport.h"
#include "BenchProcess.h"
#include "database/UAccessDBClassInit.h"
#include "platform/dac/AccessUniProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

extern char **environ;

using namespace bench;

namespace {

// The target tables: the source's columns with the key the upsert and the
// update need (SQLite's ON CONFLICT needs it too).
const char *kKeyedDdl = "([id] LONG PRIMARY KEY, [txt] TEXT(50), [memo] MEMO, [dbl] DOUBLE, [cur] CURRENCY, "
                        "[dt] DATETIME, [ok] YESNO, [lng] LONG)";

// The target columns as the wizard's field map saves them: name, type text,
// date format, NULLIF text.
const char *kDestFields = "id;integer;;NULL|txt;varchar(50);;NULL|memo;longchar;;NULL|dbl;double;;NULL|"
                          "cur;currency;;NULL|dt;datetime;yyyy-mm-dd hh:nn:ss;NULL|ok;bit;;NULL|lng;integer;;NULL";

enum class TRoad { Append, Plain, Upsert, Update, Tables };

const char *RoadName(TRoad road)
{
    switch (road) {
    case TRoad::Append: return "append";
    case TRoad::Plain: return "plain";
    case TRoad::Upsert: return "upsert";
    case TRoad::Update: return "update";
    case TRoad::Tables: return "tables";
    }
    return "";
}

const char *PeerName(TRoad road)
{
    switch (road) {
    case TRoad::Append:
    case TRoad::Plain: return "INSERT INTO t (8 named columns) SELECT ...";
    case TRoad::Upsert: return "INSERT ... SELECT ... ON CONFLICT(id) DO UPDATE";
    case TRoad::Update: return "UPDATE t SET ... FROM src.s WHERE t.id = s.id";
    case TRoad::Tables: return "4 named INSERT ... SELECT, summed";
    }
    return "";
}

QString LogonSections(const QString &source, const QString &target)
{
    const QString side = QStringLiteral("SavePassword=0\r\nPasswordEncrypted=1\r\nPassword=\r\nUseUnicode=1\r\n"
                                        "UseSSH=0\r\nDBType=Access\r\nUsername=\r\nDatabase=");
    return QStringLiteral("[SourceDB]\r\n") + side + source + QStringLiteral("\r\n[TargetDB]\r\n") + side + target
           + QStringLiteral("\r\n");
}

// The session as the wizard saves it for the road.
QString SessionText(TRoad road, const QString &source, const QString &target)
{
    QString load;
    if (road == TRoad::Tables) {
        load = QStringLiteral("[Load]\r\nConvertType=TableSetToTableSet\r\nSourceType=TableSet\r\nDestType=TableSet\r\n"
                              "SourceStoreType=\r\nSourceSchema=\r\nShowViews=0\r\nSelectedItems=s1,s2,s3,s4\r\n"
                              "DestSchema=\r\nLoadType=Append\r\nTableMaps=-1;s1;t1|-1;s2;t2|-1;s3;t3|-1;s4;t4\r\n"
                              "FieldsMaps=\r\n");
    } else if (road == TRoad::Plain) {
        load = QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                              "SourceTable=s\r\nDestTable=t\r\nLoadType=0\r\n");
    } else {
        const int loadType = road == TRoad::Append ? 0 : road == TRoad::Update ? 2 : 3;
        load = QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                              "SourceStoreType=\r\nColumns=\r\nSelectedColumnNames=id|txt|memo|dbl|cur|dt|ok|lng\r\n"
                              "MapColumns=0\r\nSourceSchema=\r\nShowViews=0\r\nSourceTable=s\r\nDestSchema=\r\n"
                              "DestTable=t\r\nLoadType=")
               + QString::number(loadType) + QStringLiteral("\r\n");
        if (road != TRoad::Append)
            load += QStringLiteral("UpdateKey=id\r\n");
        load += QStringLiteral("SaveToSqlFile=\r\nSqlToSqlEncoding=\r\nDestFields=") + QString::fromLatin1(kDestFields)
                + QStringLiteral("\r\n");
    }
    load += QStringLiteral("LoadRowsType=\r\nLoadRows=0\r\nSkipRows=0\r\nErrorsToAllow=0\r\nLogFile=\r\n");
    return load + LogonSections(source, target);
}

void WriteFile(const QString &file, const QString &text)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(3);
    }
    f.write(text.toUtf8());
}

void Exec(sqlite3 *db, const QByteArray &sql)
{
    Check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, sql.constData());
}

// A fresh target as the road finds it: empty tables for Append and the many
// tables, the source's keys (every other one for Upsert) with other values
// for the keyed roads.
void MakeTarget(TRoad road, const QString &source, const QString &target, int rows)
{
    RemoveDatabase(target);
    dac::CreateAccessDatabase(target, QString());
    {
        auto c = ConnectLayer(target);
        if (road == TRoad::Tables) {
            for (int k = 1; k <= 4; ++k)
                c->ExecSQL(QStringLiteral("create table [t%1] ").arg(k) + QString::fromLatin1(kTableDdl));
            return;
        }
        c->ExecSQL(QStringLiteral("create table [t] ") + QString::fromLatin1(kKeyedDdl));
    }
    if (road == TRoad::Append || road == TRoad::Plain)
        return;
    Q_UNUSED(rows);
    sqlite3 *db = OpenRaw(target);
    Exec(db, "ATTACH DATABASE '" + source.toUtf8() + "' AS src");
    Exec(db, QByteArray("INSERT INTO t (") + kSqliteColumns
                 + ") SELECT id, 'old ' || id, 'old notes', -1.5, 7, '2001-02-03 04:05:06', 0, -id FROM src.s"
                 + (road == TRoad::Upsert ? " WHERE id % 2 = 0" : ""));
    sqlite3_close(db);
}

const char *kSet = "\"txt\"=s.\"txt\", \"memo\"=s.\"memo\", \"dbl\"=s.\"dbl\", \"cur\"=s.\"cur\", \"dt\"=s.\"dt\", "
                   "\"ok\"=s.\"ok\", \"lng\"=s.\"lng\"";
const char *kExcluded = "\"txt\"=excluded.\"txt\", \"memo\"=excluded.\"memo\", \"dbl\"=excluded.\"dbl\", "
                        "\"cur\"=excluded.\"cur\", \"dt\"=excluded.\"dt\", \"ok\"=excluded.\"ok\", "
                        "\"lng\"=excluded.\"lng\"";

// SQLite's own statement for the road on the prepared target, in one
// transaction; its time in milliseconds.
double PeerMs(TRoad road, const QString &source, const QString &target)
{
    sqlite3 *db = OpenRaw(target);
    Exec(db, "ATTACH DATABASE '" + source.toUtf8() + "' AS src");
    std::vector<QByteArray> statements;
    const QByteArray columns = kSqliteColumns;
    switch (road) {
    case TRoad::Append:
    case TRoad::Plain:
        statements.push_back("INSERT INTO t (" + columns + ") SELECT " + columns + " FROM src.s");
        break;
    case TRoad::Upsert:
        // "WHERE true" keeps the ON of the upsert apart from a join's.
        statements.push_back("INSERT INTO t (" + columns + ") SELECT " + columns
                             + " FROM src.s WHERE true ON CONFLICT(\"id\") DO UPDATE SET " + kExcluded);
        break;
    case TRoad::Update:
        statements.push_back(QByteArray("UPDATE t SET ") + kSet + " FROM src.s AS s WHERE t.\"id\" = s.\"id\"");
        break;
    case TRoad::Tables:
        for (int k = 1; k <= 4; ++k)
            statements.push_back("INSERT INTO t" + QByteArray::number(k) + " (" + columns + ") SELECT " + columns
                                 + " FROM src.s" + QByteArray::number(k));
        break;
    }
    QElapsedTimer t;
    t.start();
    for (const QByteArray &sql : statements) {
        Exec(db, "BEGIN");
        Exec(db, sql);
        Exec(db, "COMMIT");
    }
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

long long TargetDifferences(TRoad road, const QString &source, const QString &target)
{
    if (road != TRoad::Tables)
        return Differences(source, target);
    long long d = 0;
    for (int k = 1; k <= 4; ++k)
        d += Differences(source, target, "s" + QByteArray::number(k), "t" + QByteArray::number(k));
    return d;
}


struct TResult
{
    TRoad Road;
    int Rows = 0;
    double ProgramMs = 1e300;
    double PeerMs = 1e300;
    long PeakKb = 0;
    int ExitCode = 0;
    long long ProgramDifferences = 0;
    long long PeerDifferences = 0;
};

TResult RunRoad(TRoad road, int rows, int runs, const QString &binary, const QString &dir)
{
    const QString source = dir + QStringLiteral("/source.mdb");
    const QString ours = dir + QStringLiteral("/target_program.mdb");
    const QString theirs = dir + QStringLiteral("/target_sqlite.mdb");
    const QString session = dir + QStringLiteral("/") + QString::fromLatin1(RoadName(road))
                            + (road == TRoad::Tables ? QStringLiteral(".ula") : QStringLiteral(".uld"));
    const QString log = dir + QStringLiteral("/run.log");
    RemoveDatabase(source);
    dac::CreateAccessDatabase(source, QString());
    {
        auto c = ConnectLayer(source);
        if (road == TRoad::Tables) {
            for (int k = 1; k <= 4; ++k)
                c->ExecSQL(QStringLiteral("create table [s%1] ").arg(k) + QString::fromLatin1(kTableDdl));
        } else {
            c->ExecSQL(QStringLiteral("create table [s] ") + QString::fromLatin1(kTableDdl));
        }
    }
    if (road == TRoad::Tables) {
        for (int k = 1; k <= 4; ++k)
            FillSource(source, rows / 4, "s" + QByteArray::number(k));
    } else {
        FillSource(source, rows);
    }
    WriteFile(session, SessionText(road, source, ours));

    // The machine may be busy with other work: the two alternate, each on a
    // freshly prepared target, and the fastest run of each counts.
    TResult r;
    r.Road = road;
    r.Rows = rows;
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == (run % 2 == 0)) {
                MakeTarget(road, source, ours, rows);
                QFile::remove(log);
                const TChildRun child =
                    RunProgram(binary, {QStringLiteral("session=") + session, QStringLiteral("logfile=") + log});
                r.ProgramMs = std::min(r.ProgramMs, child.Ms);
                r.PeakKb = std::max(r.PeakKb, child.PeakKb);
                r.ExitCode = std::max(r.ExitCode, child.ExitCode);
            } else {
                MakeTarget(road, source, theirs, rows);
                r.PeerMs = std::min(r.PeerMs, PeerMs(road, source, theirs));
            }
        }
    }
    r.ProgramDifferences = TargetDifferences(road, source, ours);
    r.PeerDifferences = TargetDifferences(road, source, theirs);
    std::printf("  %-7s %9d rows  program %9.1f ms  SQLite %9.1f ms  ratio %6.2f  peak %7ld kB  "
                "exit %d  rows differing %lld / %lld   (%s)\n",
                RoadName(road), rows, r.ProgramMs, r.PeerMs, r.ProgramMs / r.PeerMs, r.PeakKb, r.ExitCode,
                r.ProgramDifferences, r.PeerDifferences, PeerName(road));
    std::fflush(stdout);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QList<int> sizes;
    std::vector<TRoad> roads;
    QString keep;
    QString binary = DefaultBinary(argv[0]);
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc) {
            sizes << std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc) {
            keep = QString::fromLocal8Bit(argv[++i]);
        } else if (!std::strcmp(argv[i], "--binary") && i + 1 < argc) {
            binary = QString::fromLocal8Bit(argv[++i]);
        } else if (!std::strcmp(argv[i], "--road") && i + 1 < argc) {
            const char *name = argv[++i];
            bool known = false;
            for (TRoad r : {TRoad::Append, TRoad::Plain, TRoad::Upsert, TRoad::Update, TRoad::Tables})
                if (!std::strcmp(name, RoadName(r))) {
                    roads.push_back(r);
                    known = true;
                }
            if (!known) {
                std::fprintf(stderr, "unknown road %s (append, plain, upsert, update, tables)\n", name);
                return 2;
            }
        }
    }
    if (!bench::HasProgram(binary))
        return 2;
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    if (roads.empty())
        roads = {TRoad::Append, TRoad::Plain, TRoad::Upsert, TRoad::Update, TRoad::Tables};
    int one = 1;
    char name[] = "bench_roads";
    char *qtArgv[] = {name, nullptr};
    QCoreApplication app(one, qtArgv);
    static TAccessUniProvider provider;
    AccessDBClassInit();

    QTemporaryDir tmp;
    const QString dir = keep.isEmpty() ? tmp.path() : keep;
    QDir().mkpath(dir);
    std::printf("program %s, best of %d runs each, program and SQLite alternating\n", qPrintable(binary), runs);
    int status = 0;
    for (const int rows : sizes)
        for (const TRoad road : roads) {
            const TResult r = RunRoad(road, rows, runs, binary, dir);
            if (r.ExitCode != 0 || r.ProgramDifferences != 0 || r.PeerDifferences != 0)
                status = 1;
        }
    return status;
}
