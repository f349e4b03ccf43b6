// The query window as the wizard pages open it: modally, on one database
// side, with a statement that runs as the window opens. The window lives in
// the shell, which this layer must not link, so the shell registers the
// opener at start-up; a program without windows registers none.
#pragma once

#include <QString>

#include <functional>

class TDBObjectFactory;

using TSqlWindowOpener = std::function<void(TDBObjectFactory *Side, const QString &Sql)>;

// An empty opener takes the registered one off.
void SetSqlWindowOpener(TSqlWindowOpener Opener);
bool HasSqlWindowOpener();
// Returns when the window is closed; raises "The SQL window is not
// available." when no opener is registered.
void OpenSqlWindowModal(TDBObjectFactory *Side, const QString &Sql);
