// Genuine Jet/ACE files as sources of an Access connection. Each user table
// of the file becomes a read-only SQLite virtual table (module "tw_genuine")
// backed by MDB Tools in the connection's in-memory database, so every
// statement the program or a user writes, translated from Access SQL as for
// the program's own files, runs unchanged and streams the rows from the file
// without importing it. Writing is refused before anything is written.
#pragma once

#include "platform/dac/AccessEngine.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace dac {

// Installs the reader of genuine files into the Access engine (the opener
// that connections call for a genuine header, and the description of each
// table's keys, indexes and defaults). Called from the layer's explicit
// initialisation; safe to call again. Without MDB Tools in the build it
// installs nothing and connecting to a genuine file keeps failing clearly.
void RegisterGenuineAccessReader();

// Makes the tables of the genuine file available in an empty database
// (the opener; raises with a message naming the file).
void OpenGenuineAccessFile(sqlite3 *db, const QString &fileName, TDatabaseFileKind kind);

// What the readers of the genuine file behind db could not read (rows of a
// damaged file, a table cut short; see TGenuineFaultLog): the number of such
// faults so far, or -1 when db reads no genuine file, and their texts from a
// number on. A reader of rows takes the faults that its own steps added.
qint64 GenuineReadFaultCount(sqlite3 *db);
QStringList GenuineReadFaultsSince(sqlite3 *db, qint64 count);

// "The genuine Microsoft Access database '<file>' (Jet 4) is read-only here:
// it can be read but cannot be written."
QString GenuineWriteRefusalText(const QString &fileName, TDatabaseFileKind kind);

}  // namespace dac
