// What the copy benchmarks share: the 8-column table, raw SQLite access with
// the engine's functions (so the tables' own checks run as for the layer),
// the source rows, and the exact comparison of source and target.
#pragma once

#include "platform/dac/AccessEngine.h"
#include "platform/dac/DacEngine.h"
#include "platform/dac/Uni.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench {

inline const char *kTableDdl =
    "([id] LONG, [txt] TEXT(50), [memo] MEMO, [dbl] DOUBLE, [cur] CURRENCY, [dt] DATETIME, [ok] YESNO, [lng] LONG)";
inline const char *kSqliteColumns = "\"id\",\"txt\",\"memo\",\"dbl\",\"cur\",\"dt\",\"ok\",\"lng\"";

inline void Check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(3);
    }
}

// A raw SQLite connection with the engine's functions and collation, so the
// tables' own checks run exactly as they run for the layer.
inline sqlite3 *OpenRaw(const QString &file)
{
    sqlite3 *db = nullptr;
    Check(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
    dac::RegisterAccessFunctions(db);
    Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-16384", nullptr,
                       nullptr, nullptr),
          db, "pragmas");
    return db;
}

inline std::unique_ptr<TUniConnection> ConnectLayer(const QString &file)
{
    auto c = std::make_unique<TUniConnection>();
    c->SetProviderName(QStringLiteral("Access"));
    c->SetLoginPrompt(false);
    c->SetDatabase(file);
    c->Connect();
    return c;
}

inline void CreateFile(const QString &file, const QString &table)
{
    dac::CreateAccessDatabase(file, QString());
    auto c = ConnectLayer(file);
    c->ExecSQL(QStringLiteral("create table [") + table + QStringLiteral("] ") + QString::fromLatin1(kTableDdl));
}

// The source rows, written straight through SQLite in the form the layer
// stores them (dates as text, Yes/No as -1/0).
inline void FillSource(const QString &file, int rows, const QByteArray &table = "s")
{
    sqlite3 *db = OpenRaw(file);
    sqlite3_stmt *st = nullptr;
    const QByteArray insert = "INSERT INTO " + table + " VALUES (?,?,?,?,?,?,?,?)";
    Check(sqlite3_prepare_v2(db, insert.constData(), -1, &st, nullptr), db, "prepare fill");
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    char text[64];
    char memo[128];
    char date[32];
    for (int i = 1; i <= rows; ++i) {
        std::snprintf(text, sizeof text, "Customer %d", i);
        std::snprintf(memo, sizeof memo, "Notes for order %d: delivered, invoice attached, paid in full.", i);
        std::snprintf(date, sizeof date, "20%02d-%02d-%02d %02d:%02d:%02d", 10 + i % 15, 1 + i % 12, 1 + i % 28,
                      i % 24, i % 60, (i * 7) % 60);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, text, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, memo, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, i * 1.25 + 0.1);
        sqlite3_bind_double(st, 5, (i % 100000) + 0.25);
        sqlite3_bind_text(st, 6, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 7, i % 2 ? -1 : 0);
        sqlite3_bind_int(st, 8, i * 7);
        Check(sqlite3_step(st), db, "fill");
        sqlite3_reset(st);
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Rows of the source that the target does not hold exactly, and rows of the
// target the source does not hold (0 = the same rows).
inline long long Differences(const QString &source, const QString &target, const QByteArray &sourceTable = "s",
                             const QByteArray &targetTable = "t")
{
    sqlite3 *db = OpenRaw(target);
    const QByteArray attach = "ATTACH DATABASE '" + source.toUtf8() + "' AS src";
    Check(sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr), db, "attach");
    // Both ways: a row missing from the target, or one the source does not have.
    const QByteArray s = "src." + sourceTable;
    const QByteArray &t = targetTable;
    const QByteArray sql = QByteArray("SELECT (SELECT count(*) FROM (SELECT ") + kSqliteColumns
        + " FROM " + s + " EXCEPT SELECT " + kSqliteColumns + " FROM " + t + ")) + (SELECT count(*) FROM (SELECT "
        + kSqliteColumns + " FROM " + t + " EXCEPT SELECT " + kSqliteColumns + " FROM " + s
        + ")) + abs((SELECT count(*) FROM " + s + ") - (SELECT count(*) FROM " + t + "))";
    sqlite3_stmt *st = nullptr;
    Check(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db, "compare");
    Check(sqlite3_step(st), db, "compare");
    const long long n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}


// A database file with its WAL and shared-memory files.
inline void RemoveDatabase(const QString &file)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

// SQLite's own copy of the source's rows into a fresh target table "t" of
// the file: INSERT INTO ... SELECT between the attached files, in one
// transaction. Returns its time in milliseconds.
inline double SqliteCopyMs(const QString &source, const QString &target)
{
    RemoveDatabase(target);
    CreateFile(target, QStringLiteral("t"));
    sqlite3 *db = OpenRaw(target);
    const QByteArray attach = "ATTACH DATABASE '" + source.toUtf8() + "' AS src";
    Check(sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr), db, "attach");
    const QByteArray sql =
        QByteArray("INSERT INTO t (") + kSqliteColumns + ") SELECT " + kSqliteColumns + " FROM src.s";
    QElapsedTimer t;
    t.start();
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    Check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, "insert select");
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

// SQLite's copy with no column list: INSERT INTO t SELECT * FROM the attached
// source, in one transaction (same table definitions: SQLite may move the
// records as they are). Returns its time in milliseconds.
inline double SqliteCopyAllColumnsMs(const QString &source, const QString &target)
{
    RemoveDatabase(target);
    CreateFile(target, QStringLiteral("t"));
    sqlite3 *db = OpenRaw(target);
    const QByteArray attach = "ATTACH DATABASE '" + source.toUtf8() + "' AS src";
    Check(sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr), db, "attach");
    QElapsedTimer t;
    t.start();
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    Check(sqlite3_exec(db, "INSERT INTO t SELECT * FROM src.s", nullptr, nullptr, nullptr), db, "insert select *");
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

// A plain C loop over the source's rows: one prepared insert with the 8
// columns bound from the read row's values, a commit every 1,000 rows (as
// the program commits), the tables' checks on. Returns its time in
// milliseconds.
inline double CLoopCopyMs(const QString &source, const QString &target)
{
    RemoveDatabase(target);
    CreateFile(target, QStringLiteral("t"));
    sqlite3 *db = OpenRaw(target);
    const QByteArray attach = "ATTACH DATABASE '" + source.toUtf8() + "' AS src";
    Check(sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr), db, "attach");
    const QByteArray select = QByteArray("SELECT ") + kSqliteColumns + " FROM src.s";
    const QByteArray insert = QByteArray("INSERT INTO t (") + kSqliteColumns + ") VALUES (?,?,?,?,?,?,?,?)";
    sqlite3_stmt *read = nullptr;
    sqlite3_stmt *write = nullptr;
    QElapsedTimer t;
    t.start();
    Check(sqlite3_prepare_v2(db, select.constData(), -1, &read, nullptr), db, "prepare select");
    Check(sqlite3_prepare_v2(db, insert.constData(), -1, &write, nullptr), db, "prepare insert");
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    long long rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < 8; ++c)
            sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
        Check(sqlite3_step(write), db, "insert");
        sqlite3_reset(write);
        if (++rows % 1000 == 0) {
            Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
            Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
        }
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

} // namespace bench
