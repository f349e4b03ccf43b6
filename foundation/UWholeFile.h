// Writing a file whole: the new content goes into a temporary file in the
// target's own folder, which replaces the target by a rename only when all of
// it was written. A failed write (a full disk, a stopped run) leaves the old
// file as it was. Only a regular file is replaced, and it keeps its mode; a
// symbolic link is followed and its target replaced, the link stays. A
// device, FIFO, socket or folder at the path is refused before anything is
// written: renaming over it would destroy it (and a FIFO's reader would get
// nothing).
//
// Every whole-file output of the program goes through here: SQL files and
// other flat outputs, the SQL window's Save, session files and batch files.
// Logs are appended to and do not.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFileDevice;

class TWholeFileWriter
{
public:
    // Checks the path and opens the temporary file; raises EInOutError with
    // a message naming the path when the path cannot be written whole.
    explicit TWholeFileWriter(const QString &fileName);
    // An uncommitted temporary file is removed: the target stays untouched.
    ~TWholeFileWriter();
    TWholeFileWriter(const TWholeFileWriter &) = delete;
    TWholeFileWriter &operator=(const TWholeFileWriter &) = delete;

    // The file that Commit replaces (the symbolic link's target for a link).
    const QString &TargetFileName() const { return FTarget; }
    // The temporary file, for a writer that fills it by name.
    const QString &TemporaryFileName() const { return FTemporary; }
    // The open temporary file.
    QFileDevice &Device();
    bool TargetExisted() const { return FTargetExisted; }

    // Raises EInOutError naming the path when not all was written.
    void Write(const QByteArray &bytes);
    // Starts the temporary file with the target's present content, so a
    // writer that edits in place (an INI file) keeps what it does not touch.
    void CopyTargetContent();

    // The mode the file gets: the replaced file's, else the one a new file
    // gets under the umask. Permission bits only (as chmod takes them).
    unsigned Mode() const { return FMode; }
    void SetMode(unsigned mode);

    // Keeps the file that Commit will replace under this name now, so a
    // backup that cannot be made stops the write before anything is written.
    // Nothing is kept when there is no file to replace. A second link to the
    // file costs nothing; a copy is for a file that others edit in place
    // (an INI file), which would change a linked backup too.
    enum class TBackup { Link, Copy };
    void KeepBackup(const QString &backupFileName, TBackup how = TBackup::Link);

    // Writes the rest to disk and renames the temporary file over the
    // target; raises EInOutError (the target unchanged) when it cannot.
    void Commit();
    bool Committed() const { return FCommitted; }

private:
    void Discard();

    QString FPath;
    QString FTarget;
    QString FTemporary;
    std::unique_ptr<QFileDevice> FFile;
    unsigned FMode = 0;
    bool FTargetExisted = false;
    bool FCommitted = false;
};

// The file whose content a write to the path changes, after following
// symbolic links; raises EInOutError naming the path when it is a device,
// FIFO, socket or folder (or a link loop).
QString WholeFileTarget(const QString &fileName);
// "" when the file can be written whole there (the folder takes a new file,
// the path names no device, FIFO or folder), else why not, naming the path.
// Leaves nothing behind: a file that did not exist still does not.
QString CheckWholeFileWritable(const QString &fileName);
// Writes the bytes as the whole content of the file (see TWholeFileWriter).
void WriteWholeFile(const QString &fileName, const QByteArray &bytes);
