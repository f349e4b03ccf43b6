// The database fixtures the test folders share: a real Access file of the
// data-access layer made in a private folder, and a connection to it. Rows
// are read back with DacRows.h, texts of exceptions with ExceptionText.h.
#pragma once

#include "platform/dac/Uni.h"

#include <QString>

#include <memory>

namespace testsupport {

// Makes the data-access layer's "Access" provider available (once).
void EnsureAccessProvider();

// A new empty Access file named `name` in a fresh private folder whose name
// starts with `hint`.
QString NewAccessFile(const QString &hint = QStringLiteral("db"), const QString &name = QStringLiteral("db.mdb"),
                      const QString &password = QString());

// A connection to the file, set up (provider, file, password, no login
// prompt) but not connected: for tests that set options first.
std::unique_ptr<TUniConnection> AccessConnection(const QString &file, const QString &password = QString());

// The same, connected.
std::unique_ptr<TUniConnection> ConnectAccess(const QString &file, const QString &password = QString());

} // namespace testsupport
