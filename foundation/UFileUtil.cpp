/*
 * Writes and reads text files, creates folder paths, tests and narrows file permissions, and takes
 * file names apart or joins them. Writing goes through WriteTextFile, which TryCreateFile reuses
 * with an empty text to turn a raised error into a message. The functions share no state, so each
 * depends only on its arguments and the file system.
 */
#include "foundation/UFileUtil.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UStringUtil.h"
#include "foundation/UWholeFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

void WriteTextFile(const QString &text, const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    WriteWholeFile(fileName, (text + QStringLiteral("\r\n")).toUtf8());
}

QString TryCreateFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    try {
        WriteTextFile(QString(), fileName);
        return QString();
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
}

QString ReadTextFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    TStringList lines;
    lines.SetText(DecodeTextBytes(f.readAll()));
    return lines.Text();
}

void ForceDirectoryPath(const QString &path)
{
    const QStringList pieces = SplitText(path, QLatin1Char('/'));
    QString prefix;
    // The prefix grows by one piece per round: "/a/b" gives "", "/a" and "/a/b", and the empty one
    // before the leading slash is skipped.
    for (int i = 0; i < pieces.size(); ++i) {
        prefix = i == 0 ? pieces.at(0) : prefix + QLatin1Char('/') + pieces.at(i);
        if (!prefix.isEmpty() && !DirectoryExists(prefix))
            QDir().mkdir(prefix);
    }
}

void ForceOwnerOnlyFolders(const QString &path)
{
    const QStringList pieces = SplitText(path, QLatin1Char('/'));
    QString prefix;
    for (int i = 0; i < pieces.size(); ++i) {
        prefix = i == 0 ? pieces.at(0) : prefix + QLatin1Char('/') + pieces.at(i);
        // The mode is set as the folder is made, so there is no moment at which others could enter
        // it; folders already there keep their mode.
        if (!prefix.isEmpty() && !DirectoryExists(prefix))
            ::mkdir(QFile::encodeName(prefix).constData(), 0700);
    }
}

bool IsReadableByOthers(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    struct stat st;
    // Only a missing file counts as readable here; another failure, such as a folder that may not
    // be searched, gives false.
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return errno == ENOENT;
    return (st.st_mode & S_IROTH) != 0;
}

bool MakeOwnerOnly(const QString &fileName)
{
    return ::chmod(QFile::encodeName(fileName).constData(), 0600) == 0;
}

QString RemoveFileExt(const QString &fileName)
{
    const QString ext = ExtractFileExt(fileName);
    return ext.isEmpty() ? fileName : fileName.left(fileName.size() - ext.size());
}

QString FileBaseName(const QString &path)
{
    return RemoveFileExt(ExtractFileName(path));
}

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    QString f = folder;
    // The size test keeps the root folder: "/" and "a" give "/a", while "tmp//" and "/a" give
    // "tmp/a".
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    QString n = name;
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    return f.endsWith(QLatin1Char('/')) ? f + n : f + QLatin1Char('/') + n;
}
