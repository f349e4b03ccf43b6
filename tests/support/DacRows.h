// Reading rows back through the data-access layer, for tests that compare
// what a run wrote: each row's values joined by "|", a null as <null>.
#pragma once

#include "platform/dac/DacEngine.h"
#include "platform/dac/Uni.h"

#include <sqlite3.h>

#include <QStringList>

namespace testsupport {

inline QStringList RowsOf(TUniConnection &connection, const QString &sql)
{
    TUniQuery q(&connection);
    q.SetSQL(sql);
    q.Open();
    QStringList out;
    while (!q.Eof()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << (q.Fields(i)->IsNull() ? QStringLiteral("<null>") : q.Fields(i)->AsString());
        out << values.join(QLatin1Char('|'));
        q.Next();
    }
    return out;
}

// The file's pages the connection has read so far (from SQLite's cache or
// the file), for tests that show a read touches only the pages it needs.
inline int PagesRead(TUniConnection &connection)
{
    sqlite3 *db = connection.Engine()->Db();
    int hits = 0;
    int misses = 0;
    int highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_HIT, &hits, &highest, 0);
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
    return hits + misses;
}

} // namespace testsupport
