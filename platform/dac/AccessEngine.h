// Access database files of this program: recognising a file by its header,
// writing a new empty database, and the hook through which a reader of
// genuine Jet/ACE files plugs into connections.
#pragma once

#include <QString>
#include <functional>

struct sqlite3;

namespace dac {

enum class TDatabaseFileKind {
    Missing,      // no such file
    Empty,        // 0 bytes: not a database of this program
    SQLite,       // an Access database of this program (an SQLite file)
    GenuineJet3,  // a genuine Access 97 file
    GenuineJet4,  // a genuine Access 2000-2003 file
    GenuineAce,   // a genuine Access 2007+ file
    Unknown       // anything else
};
TDatabaseFileKind DetectDatabaseFile(const QString &fileName);
QString DatabaseFileKindName(TDatabaseFileKind kind);  // "Jet 4" ...

// Writes a new, empty Access database at the path (never over an existing
// file). A non-empty password is kept as a salted hash that every connect
// checks; the data itself is not encrypted. Raises with the reason.
void CreateAccessDatabase(const QString &fileName, const QString &password);
// Sets the engine library up for the program before its first database:
// no memory statistics (which take a lock for every allocation, several
// per copied row, and which nothing reads), and small blocks kept per
// thread for the next request (EngineMemory.h). Later calls do nothing.
void ConfigureEngineLibrary();

// Readers of genuine Jet/ACE files. The opener gets an empty in-memory SQLite
// database and the file, and makes the file's tables available in it (for
// example as virtual tables of its own module); the connection then reads
// them as any other table, read-only. Without an opener, connecting to such a
// file fails with a message naming it.
using TGenuineFileOpener = std::function<void(sqlite3 *db, const QString &fileName, TDatabaseFileKind kind)>;
void SetGenuineFileOpener(TGenuineFileOpener opener);
bool HasGenuineFileOpener();

void RegisterAccessOdbcDriver();

}  // namespace dac
