/*
 * Replaces a file as a whole, so that readers of its name see the old content or the new. The
 * constructor follows links to the real target and creates a temporary file beside it, the writing
 * methods fill that file, and Commit renames it over the target. Copying the old content, setting
 * the mode and keeping a backup belong before Commit. Without a successful Commit the destructor
 * removes the temporary file and the target stays as it was. Failed steps raise EInOutError.
 */
#include "foundation/UWholeFile.h"

#include "platform/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void Refuse(const QString &path, const QString &why)
{
    throw EInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(Shown(path), why));
}

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO (named pipe), not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("it is not a regular file");
}

// A temporary name beside the target that no other file has; the file is
// made with the mode a new file gets under the umask.
int CreateTemporary(const QString &target, QString &name)
{
    const QFileInfo info(target);
    QString base = info.fileName();
    // With the dots, eight hex digits and "tmp", the name has at most 114 characters.
    if (base.size() > 100)
        base = base.left(100);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = info.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                       .arg(base)
                                       .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // O_EXCL makes open fail on a name already in use, so no existing file is overwritten.
        // Only that case tries another name; other errors go straight back to the caller.
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    // The caller builds its message from errno.
    errno = EEXIST;
    return -1;
}

} // namespace

QString WholeFileTarget(const QString &fileName)
{
    QString path = QFileInfo(fileName).absoluteFilePath();
    // The limit ends the walk when links point at each other in a circle.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        // lstat looks at the link itself, where stat would already follow it.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return path;  // a new file (also the missing target of a link)
        if (S_ISLNK(st.st_mode)) {
            path = QFileInfo(path).symLinkTarget();
            if (path.isEmpty())
                Refuse(fileName, QStringLiteral("its symbolic link cannot be read"));
            continue;
        }
        if (!S_ISREG(st.st_mode))
            Refuse(fileName, KindOf(st.st_mode));
        return path;
    }
    Refuse(fileName, QStringLiteral("too many levels of symbolic links"));
}

TWholeFileWriter::TWholeFileWriter(const QString &fileName) : FPath(fileName)
{
    FTarget = WholeFileTarget(fileName);
    const int fd = CreateTemporary(FTarget, FTemporary);
    if (fd < 0)
        Refuse(fileName, ErrnoText(errno));
    struct stat st;
    // An existing target passes its mode on to the new file. Otherwise the temporary file's own
    // mode is taken, 0644 under a umask of 022.
    FTargetExisted = ::stat(QFile::encodeName(FTarget).constData(), &st) == 0;
    if (!FTargetExisted && ::fstat(fd, &st) != 0)
        st.st_mode = 0644;
    FMode = unsigned(st.st_mode) & 07777u;
    FFile = std::make_unique<QFile>();
    // Once opened, the QFile owns the descriptor and closes it; if opening fails, it must be
    // closed here.
    if (!static_cast<QFile *>(FFile.get())->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        // The destructor does not run when a constructor throws, so the temporary file is removed
        // here.
        Discard();
        Refuse(fileName, QStringLiteral("cannot open a temporary file beside it"));
    }
}

TWholeFileWriter::~TWholeFileWriter()
{
    if (!FCommitted)
        Discard();
}

void TWholeFileWriter::Discard()
{
    if (FFile)
        FFile->close();
    if (!FTemporary.isEmpty())
        ::unlink(QFile::encodeName(FTemporary).constData());
}

QFileDevice &TWholeFileWriter::Device()
{
    return *FFile;
}

void TWholeFileWriter::Write(const QByteArray &bytes)
{
    // Bytes may still wait in the QFile buffer, so a full disk can show up only at a later flush.
    if (FFile->write(bytes) != bytes.size())
        Refuse(FPath, FFile->errorString());
}

void TWholeFileWriter::CopyTargetContent()
{
    if (!FTargetExisted)
        return;
    // The old content is read in pieces of up to 1 MiB and added at the current write position, so
    // to append, call this before Write.
    QFile old(FTarget);
    if (!old.open(QIODevice::ReadOnly))
        Refuse(FPath, QStringLiteral("cannot read its present content: ") + old.errorString());
    while (!old.atEnd()) {
        const QByteArray chunk = old.read(1 << 20);
        if (chunk.isEmpty() && old.error() != QFileDevice::NoError)
            Refuse(FPath, QStringLiteral("cannot read its present content: ") + old.errorString());
        Write(chunk);
    }
    if (!FFile->flush())
        Refuse(FPath, FFile->errorString());
}

void TWholeFileWriter::SetMode(unsigned mode)
{
    // Only noted here; Commit applies it.
    FMode = mode & 07777u;
}

void TWholeFileWriter::KeepBackup(const QString &backupFileName, TBackup how)
{
    if (backupFileName.isEmpty() || !FTargetExisted)
        return;
    // An older backup goes first, since neither link nor QFile::copy replaces an existing file.
    const QByteArray backup = QFile::encodeName(backupFileName);
    ::unlink(backup.constData());
    // The hard link keeps the old content because Commit's rename replaces only the target's name.
    // If linking fails, as it does across file systems, a copy is made.
    if (how == TBackup::Link && ::link(QFile::encodeName(FTarget).constData(), backup.constData()) == 0)
        return;
    if (!QFile::copy(FTarget, backupFileName))
        Refuse(FPath, QStringLiteral("cannot keep the present file as \"%1\"").arg(Shown(backupFileName)));
}

void TWholeFileWriter::Commit()
{
    if (FCommitted)
        return;
    // Moves Qt's buffer to the system first, as fsync covers only what the system already has.
    if (!FFile->flush())
        Refuse(FPath, FFile->errorString());
    const int fd = FFile->handle();
    // Set explicitly because the umask limited the mode at creation, and before the rename so that
    // the target's name never shows other permissions.
    if (::fchmod(fd, mode_t(FMode)) != 0)
        Refuse(FPath, ErrnoText(errno));
    // On disk before the rename: after a crash the name holds the old
    // content or the new, never an empty file.
    if (::fsync(fd) != 0)
        Refuse(FPath, ErrnoText(errno));
    FFile->close();
    // Both names are in one folder and so normally on one file system, where rename swaps the file
    // in a single step.
    if (::rename(QFile::encodeName(FTemporary).constData(), QFile::encodeName(FTarget).constData()) != 0)
        Refuse(FPath, ErrnoText(errno));
    // Set last, so that after any failure above the destructor still removes the temporary file.
    FCommitted = true;
}

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    TWholeFileWriter writer(fileName);
    writer.Write(bytes);
    writer.Commit();
}

QString CheckWholeFileWritable(const QString &fileName)
{
    try {
        // Creates a real temporary file and removes it again on return; the target's content is
        // not touched. An empty result means that this worked.
        const TWholeFileWriter probe(fileName);
        return QString();
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
}
