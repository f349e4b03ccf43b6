/*
 * Gives a test process, or a program it starts, a home folder of its own. usePrivateHome changes
 * this process's environment, while programEnvironment returns a changed copy; both first have
 * preparePrivateHome lay out folders and settings. freshDir builds on HOME, so its folders land in
 * the private home only after usePrivateHome has run.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace testsupport {

namespace {

// Port 9 (discard) on loopback: nothing listens there in a test, so a
// request is refused at once and never leaves the machine.
const char LoopbackWeb[] = "[Web]\nServiceUrl=http://127.0.0.1:9/\nHomePage=http://127.0.0.1:9/tarnwick/\n";

// Mode 0700, as the XDG rules demand of a runtime folder.
void makeOwnerOnly(const QString &folder)
{
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

void preparePrivateHome(const QString &home)
{
    const QString settings = home + QStringLiteral("/.local/share/Tarnwick");
    QDir().mkpath(home + QStringLiteral("/.config"));
    QDir().mkpath(settings);
    makeOwnerOnly(home + QStringLiteral("/.runtime"));
    QFile config(settings + QStringLiteral("/config.ini"));
    QByteArray text;
    if (config.open(QIODevice::ReadOnly))
        text = config.readAll();
    config.close();
    // A file that already has a [Web] section, in any letter case, is left as it is, so its own
    // addresses win and a repeated call adds nothing.
    if (text.toLower().contains("[web]"))
        return;
    // Without the line break, a last line "a=1" would become "a=1[Web]" and the section header
    // would be lost.
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    if (config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        config.write(text + LoopbackWeb);
}

void usePrivateHome(const QString &home)
{
    preparePrivateHome(home);
    const QByteArray h = home.toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", h + "/Documents");
    qputenv("XDG_RUNTIME_DIR", h + "/.runtime");
}

QProcessEnvironment programEnvironment(const QString &home)
{
    preparePrivateHome(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The copy would otherwise pass on this process's display settings and the documents folder
    // usePrivateHome set, which belongs to another home.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DOCUMENTS_DIR"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/.runtime"));
    return env;
}

QString homeDir()
{
    return QString::fromLocal8Bit(qgetenv("HOME"));
}

// An empty result means an empty file or one that could not be opened.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QString freshDir(const QString &hint)
{
    // Twelve hex digits keep names apart: hint "db" gives "db-" and twelve digits.
    const QString path = homeDir() + QStringLiteral("/") + hint + QStringLiteral("-")
                         + QUuid::createUuid().toString(QUuid::Id128).left(12);
    QDir().mkpath(path);
    return path;
}

QString sourceDir()
{
#ifdef TARNWICK_SOURCE_DIR
    return QStringLiteral(TARNWICK_SOURCE_DIR);
#else
    return QDir::currentPath();
#endif
}

QString genuineFixturesDir()
{
    const QByteArray env = qgetenv("TARNWICK_GENUINE_FIXTURES");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return sourceDir() + QStringLiteral("/../shared/fixtures/genuine");
}

QString genuineFixture(const QString &name)
{
    // The fallback is decided per file, so the chosen folder may hold just some of the fixtures.
    const QString chosen = genuineFixturesDir() + QLatin1Char('/') + name;
    if (QFileInfo::exists(chosen))
        return chosen;
    return sourceDir() + QStringLiteral("/../shared/fixtures/genuine/") + name;
}

} // namespace testsupport
