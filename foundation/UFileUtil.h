// Text files, folders and file names. Text files are written as the system's
// 8-bit text, which here is UTF-8 without a byte-order mark.
#pragma once

#include <QString>

// Creates or replaces the file with the text and CR LF, whole (see
// WriteWholeFile). An empty name does nothing; a file that cannot be written
// raises EInOutError.
void WriteTextFile(const QString &text, const QString &fileName);
// Creates or truncates the file (it then holds one empty line); "" on
// success, else the error's message naming the file. An empty name gives "".
QString TryCreateFile(const QString &fileName);
// The file's lines, each followed by CR LF (a byte-order mark selects UTF-8
// or UTF-16); raises EInOutError when it cannot be read.
QString ReadTextFile(const QString &fileName);
// Creates every missing folder of the path, one level at a time; failures
// are ignored.
void ForceDirectoryPath(const QString &path);
// Like ForceDirectoryPath, but each folder it makes is owner-only (0700):
// the folders of files that hold values others may not read.
void ForceOwnerOnlyFolders(const QString &path);
// False when the file exists and others (not its owner nor its group) may
// not read it, or when it cannot be looked at; an empty name or a missing
// file counts as readable, as there is nothing to protect.
bool IsReadableByOthers(const QString &fileName);
// Makes an existing file owner-only (0600); false when it cannot.
bool MakeOwnerOnly(const QString &fileName);

// The file name part without its extension.
QString FileBaseName(const QString &path);
// The name without the extension of its file-name part ("report.csv_old.csv"
// gives "report.csv_old", a dot in a folder name is left alone).
QString RemoveFileExt(const QString &fileName);
// folder + "/" + name with exactly one "/" between them.
QString JoinPath(const QString &folder, const QString &name);
