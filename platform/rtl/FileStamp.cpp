/*
 * Identifies a version of a file by its size, time and inode, and reads the file again only when
 * that stamp has changed.
 */
#include "platform/rtl/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

TFileStamp FileStampOf(const QString &fileName)
{
    TFileStamp s;
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) == 0) {
        s.Exists = true;
        s.Size = st.st_size;
        s.MTimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        s.Inode = st.st_ino;
    }
    return s;
}

TFileCache::TRefresh TFileCache::Refresh(const QString &fileName, QByteArray &bytes)
{
    const TFileStamp now = FileStampOf(fileName);
    if (Loaded && Stamp == now)
        return TRefresh::Current;
    // The stamp is taken before the read, so a change made during it shows as a new stamp next
    // time. Missing and unreadable files are remembered too.
    Stamp = now;
    Loaded = true;
    Unreadable = false;
    if (!now.Exists)
        return TRefresh::Missing;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        Unreadable = true;
        return TRefresh::Unreadable;
    }
    bytes = f.readAll();
    return TRefresh::Read;
}
