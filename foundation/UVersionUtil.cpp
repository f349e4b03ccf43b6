/*
 * Reports version texts, real ones for the running program only, and takes them apart at the dots.
 * FileMajorMinorVersion runs through the whole chain, from IsProgramFile to VersionPart.
 */
#include "foundation/UVersionUtil.h"

#include "platform/system/SystemServices.h"

#include <QFileInfo>

bool IsProgramFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QString file = QFileInfo(fileName).canonicalFilePath();
    // Canonical paths make a symbolic link to the program match. They are empty for a missing
    // file, which must not count as a match.
    return !file.isEmpty() && file == QFileInfo(ProgramFilePath()).canonicalFilePath();
}

QString FileVersionText(const QString &fileName)
{
    return IsProgramFile(fileName) ? ProgramVersionText() : QStringLiteral("x.x.x.x");
}

QString VersionPart(QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return QStringLiteral("x");
    const QString part = text.left(dot);
    text.remove(0, dot + 1);
    return part.isEmpty() ? QStringLiteral("x") : part;
}

void SplitVersionText(const QString &versionText, QString &part1, QString &part2, QString &part3, QString &part4)
{
    QString rest = versionText;
    part1 = VersionPart(rest);
    part2 = VersionPart(rest);
    part3 = VersionPart(rest);
    part4 = rest;
}

QString FileMajorMinorVersion(const QString &fileName)
{
    QString a, b, c, d;
    SplitVersionText(FileVersionText(fileName), a, b, c, d);
    return a + QLatin1Char('.') + b;
}
