#include "TestSupport.h"

#include <QDir>
#include <QUuid>

namespace testsupport {

QString homeDir()
{
    return QString::fromLocal8Bit(qgetenv("HOME"));
}

QString freshDir(const QString &hint)
{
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

} // namespace testsupport
