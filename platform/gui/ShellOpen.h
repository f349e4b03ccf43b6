// Opening a file, a folder or a web address the way the desktop does. Only
// the window layers use it; the command-line road never opens anything. The
// desktop goes through a replaceable handler so that tests record what would
// have been opened instead of starting a browser.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// False (and nothing happens) when there is no desktop session or it fails.
bool ShellOpen(const QString &fileOrUrl);
using TShellHandler = std::function<bool(const QUrl &)>;
// Replaces the desktop shell (nullptr restores it).
void SetShellHandler(TShellHandler handler);
