// Files whose content a process keeps in memory (the registry's store
// files, the INI files): the stamp that identifies one version of a file on
// disk, and the cached state that decides when the copy in memory must be
// read again because another process (or another object) changed the file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct TFileStamp
{
    bool Exists = false;
    qint64 Size = 0;
    qint64 MTimeNs = 0;
    quint64 Inode = 0;

    bool operator==(const TFileStamp &o) const
    {
        return Exists == o.Exists && Size == o.Size && MTimeNs == o.MTimeNs && Inode == o.Inode;
    }
};

// The file's stamp now; a missing file gives Exists false.
TFileStamp FileStampOf(const QString &fileName);

// The state of one file's copy in memory. The owner holds its own lock
// around every call.
struct TFileCache
{
    enum class TRefresh {
        Current,     // the copy in memory is still the file's: keep it
        Missing,     // no file: the copy starts empty (or seeded)
        Unreadable,  // the file exists but cannot be read
        Read         // the file changed and was read into the bytes
    };

    TFileStamp Stamp;
    bool Loaded = false;
    // Exists but could not be read: never overwrite it.
    bool Unreadable = false;

    // Compares the file's stamp with the one of the last read and reads the
    // file again when they differ (or nothing was read yet).
    TRefresh Refresh(const QString &fileName, QByteArray &bytes);
    // After the owner wrote the file: its own write is no change to read.
    void Written(const QString &fileName) { Stamp = FileStampOf(fileName); }
    // The copy in memory is ahead of the file (a failed write): read it
    // again next time.
    void Forget() { Loaded = false; }
};
