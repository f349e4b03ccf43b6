/*
 * Opens a path or web address, through a handler installed by SetShellHandler if there is one and
 * otherwise through Qt's desktop services.
 */
#include "platform/gui/ShellOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &handlerMutex()
{
    static QMutex m;
    return m;
}

TShellHandler &shellHandler()
{
    static TShellHandler handler;
    return handler;
}

} // namespace

void SetShellHandler(TShellHandler handler)
{
    QMutexLocker lock(&handlerMutex());
    shellHandler() = std::move(handler);
}

bool ShellOpen(const QString &fileOrUrl)
{
    if (fileOrUrl.isEmpty())
        return false;
    const QUrl parsed(fileOrUrl);
    // A one-letter scheme is a drive: "C:/a.sql" parses with scheme "c", size 1, and is taken as a
    // local path.
    const bool isUrl = parsed.isValid() && parsed.scheme().size() > 1;
    const QUrl url = isUrl ? parsed : QUrl::fromLocalFile(fileOrUrl);
    TShellHandler handler;
    {
        // Copied under the lock but called outside it, so a handler may itself call
        // SetShellHandler without deadlock.
        QMutexLocker lock(&handlerMutex());
        handler = shellHandler();
    }
    if (handler)
        return handler(url);
    // The desktop services need a GUI application; without one nothing is
    // opened.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}
