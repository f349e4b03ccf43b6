// The checks the Access logon form makes before it connects: whether an
// ODBC driver for the file's extension is installed, and the creation of a
// new empty Access file.
#pragma once

#include <QString>

// True when an installed ODBC driver's name (the machine's driver list)
// contains the file's extension (from its last dot, dot included), ignoring
// case. A name without an extension never matches.
bool HasODBCDriverFor(const QString &fileName);

// Creates an empty Access database at the path through TAccessCreator;
// returns true, errors pass through.
bool CreateAccessFile(const QString &fileName, const QString &userName, const QString &password);
