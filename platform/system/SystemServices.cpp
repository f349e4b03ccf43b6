/*
 * Tells the program about itself and its surroundings: its file, start name, arguments, version,
 * user folders and operating system. What main() records at the start is kept in function-local
 * statics behind one mutex, and the getters prefer it to what Qt reports. Without a record they
 * fall back to the QCoreApplication, if there is one.
 */
#include "platform/system/SystemServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QSysInfo>

#ifndef TARNWICK_VERSION
#define TARNWICK_VERSION "0.0.0"
#endif

namespace {

QMutex &serviceMutex()
{
    static QMutex m;
    return m;
}

QString &startName()
{
    static QString name;
    return name;
}

// Makes the folder if needed and strips trailing slashes, so "/home/a//" gives "/home/a". The size
// test keeps the root "/" whole.
QString ensured(const QString &path)
{
    if (!path.isEmpty())
        QDir().mkpath(path);
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

} // namespace

QString ProgramFilePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Linux's link to the running executable, which can be resolved before Qt knows the program's
    // path.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

void SetProgramStartName(const QString &argv0)
{
    QMutexLocker lock(&serviceMutex());
    startName() = QFileInfo(argv0).fileName();
}

namespace {

struct RecordedArguments
{
    // Tells a recorded empty list from no record at all, so a run without arguments does not fall
    // back to Qt's list.
    bool recorded = false;
    QStringList list;
};

RecordedArguments &recordedArguments()
{
    static RecordedArguments a;
    return a;
}

} // namespace

void SetProgramArguments(const QStringList &argv)
{
    // Done before the lock below is taken: SetProgramStartName locks the same mutex, which is not
    // recursive, so calling it under the lock would deadlock.
    if (!argv.isEmpty())
        SetProgramStartName(argv.first());
    QMutexLocker lock(&serviceMutex());
    recordedArguments().recorded = true;
    recordedArguments().list = argv.mid(1);
}

QStringList ProgramArguments()
{
    {
        QMutexLocker lock(&serviceMutex());
        if (recordedArguments().recorded)
            return recordedArguments().list;
    }
    return QCoreApplication::instance() ? QCoreApplication::arguments().mid(1) : QStringList();
}

QString ProgramStartName()
{
    {
        QMutexLocker lock(&serviceMutex());
        if (!startName().isEmpty())
            return startName();
    }
    const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    if (!args.isEmpty())
        return QFileInfo(args.first()).fileName();
    return QFileInfo(ProgramFilePath()).fileName();
}

void ProgramVersionParts(int &major, int &minor, int &release, int &build)
{
    const QStringList parts = QStringLiteral(TARNWICK_VERSION).split(QLatin1Char('.'));
    // Missing parts stay 0 and parts after the fourth are ignored: "1.2" gives 1, 2, 0, 0.
    int values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        values[i] = parts.at(i).toInt();
    major = values[0];
    minor = values[1];
    release = values[2];
    build = values[3];
}

QString ProgramVersionText()
{
    int a, b, c, d;
    ProgramVersionParts(a, b, c, d);
    return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
}

QString UserDataLocation()
{
    return ensured(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString UserDocumentsLocation()
{
    return ensured(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

TOSDescription OSDescription()
{
    TOSDescription d;
    d.Name = QSysInfo::prettyProductName();
    const QStringList kernel = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    auto part = [&](int i) {
        if (i >= kernel.size())
            return 0;
        // Only the leading digits count: a kernel "6.1.0-18-amd64" splits into "6", "1" and
        // "0-18-amd64", which give 6, 1 and 0.
        QString digits;
        for (QChar c : kernel.at(i)) {
            if (!c.isDigit())
                break;
            digits += c;
        }
        return digits.toInt();
    };
    d.Major = part(0);
    d.Minor = part(1);
    d.Build = part(2);
    d.Is64Bit = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
    return d;
}
