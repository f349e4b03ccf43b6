// The program's comparison of texts as a loadable SQLite extension, for the
// SQLite tools users already have (the sqlite3 shell, DB Browser for SQLite):
// with it loaded they compare, index and check the program's files exactly
// as the program does.
//
//   sqlite3:   .load /path/to/tarnwick_sqlite
//
// It installs NOCASE (the files' text columns; SQLite's own compares ASCII
// only), TWNOCASE and tw_isdate (what files made by earlier versions name),
// and the currency and decimal functions the program's statements compare,
// sort and sum exact numbers with (tw_curkey, tw_cursum ..., tw_deckey,
// tw_decsum ...), so that a statement the program ran gives the same rows in
// the tool.
// Every SQLite call goes through the routines the loading tool hands over,
// never through a library of its own, so the tool's SQLite is the only one.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/dac/AccessTypes.h"
#include "platform/dac/DecimalSqlFunctions.h"
#include "platform/dac/NoCaseCollation.h"

namespace {

void isStoredDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const bool ok = sqlite3_value_type(argv[0]) == SQLITE_TEXT &&
                    dac::IsStoredDateTimeChars(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(ctx, ok ? 1 : 0);
}

int install(sqlite3 *db, char **error)
{
    for (const char *name : {"NOCASE", "TWNOCASE"}) {
        const int rc = sqlite3_create_collation_v2(db, name, SQLITE_UTF8, nullptr, dac::CollateNoCase, nullptr);
        if (rc != SQLITE_OK) {
            *error = sqlite3_mprintf("cannot install the collation %s: %s", name, sqlite3_errmsg(db));
            return rc;
        }
    }
    int rc = sqlite3_create_function_v2(db, "tw_isdate", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        isStoredDate, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("cannot install tw_isdate: %s", sqlite3_errmsg(db));
        return rc;
    }
    rc = dac::RegisterCurrencyFunctions(db);
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("cannot install the currency functions: %s", sqlite3_errmsg(db));
        return rc;
    }
    rc = dac::RegisterDecimalFunctions(db);
    if (rc != SQLITE_OK)
        *error = sqlite3_mprintf("cannot install the decimal functions: %s", sqlite3_errmsg(db));
    return rc;
}

}  // namespace

extern "C" {

// The entry point SQLite derives from the file name "tarnwick_sqlite".
__attribute__((visibility("default"))) int sqlite3_tarnwicksqlite_init(sqlite3 *db, char **error,
                                                                        const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    return install(db, error);
}

// The generic name, for tools that ask for it.
__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3 *db, char **error,
                                                                   const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    return install(db, error);
}
}
