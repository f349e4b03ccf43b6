// The floor of the one-by-one Append: a small program on SQLite's C
// interface alone that copies the bench's 8-column table "s" of one file
// into the table "t" of another by the design the program's writer follows,
// as a whole process of its own: both files opened as the engine opens them,
// each connection with the program's SQLite extension and the pragmas the
// engine sets, the tables' checks left out on the target (the writer
// converts and checks every value before binding it, and runs its inserts
// without them), one prepared insert with the 8 values bound from the read
// row, a commit every 1,000 rows, the last commit, the log checkpointed into
// the file and both files closed.
//
// Built twice: bench_roads_floor links the shared SQLite; its twin
// (TARNWICK_FLOOR_AS_PROGRAM) links SQLite as the program does and gives it
// the program's allocator, so that it runs the very SQLite the program runs.
//
//   bench_roads_floor SOURCE TARGET EXTENSION
#include <sqlite3.h>
#ifdef TARNWICK_FLOOR_AS_PROGRAM
#include "platform/dac/EngineMemory.h"
#endif

#include <cstdio>
#include <cstdlib>

namespace {

const char *kColumns = "\"id\",\"txt\",\"memo\",\"dbl\",\"cur\",\"dt\",\"ok\",\"lng\"";
const int kColumnCount = 8;
const long long kCommitInterval = 1000;

void Check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        std::exit(3);
    }
}

void Exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        std::exit(3);
    }
}

// A connection as the engine opens one (without SQLite's own mutexes, on
// the library without its memory statistics): the extension's functions and
// collation, the log mode's pragmas.
sqlite3 *Open(const char *file, const char *extension)
{
    sqlite3 *db = nullptr;
    Check(sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), db, file);
    Check(sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr), db, "enable extension");
    char *error = nullptr;
    if (sqlite3_load_extension(db, extension, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "cannot load %s: %s\n", extension, error ? error : "?");
        std::exit(3);
    }
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "PRAGMA foreign_keys=ON");
    Exec(db, "PRAGMA cache_size=-16384");
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE TARGET EXTENSION\n", argv[0]);
        return 2;
    }
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
#ifdef TARNWICK_FLOOR_AS_PROGRAM
    dac::InstallEngineMemory();
#endif
    sqlite3 *source = Open(argv[1], argv[3]);
    sqlite3 *target = Open(argv[2], argv[3]);
    Exec(target, "PRAGMA ignore_check_constraints=ON");
    char select[256];
    char insert[256];
    std::snprintf(select, sizeof select, "SELECT %s FROM \"s\"", kColumns);
    std::snprintf(insert, sizeof insert, "INSERT INTO \"t\" (%s) VALUES (?,?,?,?,?,?,?,?)", kColumns);
    sqlite3_stmt *read = nullptr;
    sqlite3_stmt *write = nullptr;
    Check(sqlite3_prepare_v2(source, select, -1, &read, nullptr), source, "prepare select");
    Check(sqlite3_prepare_v2(target, insert, -1, &write, nullptr), target, "prepare insert");
    Exec(target, "BEGIN");
    long long rows = 0;
    int rc = 0;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        for (int c = 0; c < kColumnCount; ++c)
            sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
        Check(sqlite3_step(write), target, "insert");
        sqlite3_reset(write);
        if (++rows % kCommitInterval == 0) {
            Exec(target, "COMMIT");
            Exec(target, "BEGIN");
        }
    }
    Check(rc, source, "read");
    Exec(target, "COMMIT");
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    Exec(target, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(source);
    sqlite3_close(target);
    return 0;
}
