// What a batch file that runs a saved session unattended is made of: the
// session, log and batch file names and the one line that starts this
// program with them.
//
// The batch file is run by the POSIX shell (directly, or from the user's
// crontab), so every name in the line is quoted for sh: a name may hold
// blanks, quotes, "$" or backquotes and still reaches the program as it was
// typed, never as a command. A line break cannot stand in a one-line batch
// file (nor in a crontab entry), so such a name is refused.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TBatchOptions : public TObject
{
public:
    TBatchOptions() = default;
    ~TBatchOptions() override = default;

    QString Keyword = QStringLiteral("session");
    QString SessionFile;
    QString LogFile;
    QString BatchFile;
    // The last validation message.
    QString ErrorText;

    virtual bool Validate();
    virtual void Write() = 0;

    // The full path of the program the batch line starts.
    static QString ExeName();
    // The batch file's line, without its line end.
    QString BatchLine() const;
    // The whole batch file: a shell script of "#!/bin/sh" and the line.
    QString BatchFileText() const;

protected:
    // Writes BatchFileText whole (an existing file is replaced, keeping its
    // mode), executable by its owner.
    void WriteBatchFile() const;
};

// The batch file's name with ".sh" added when its file-name part has no
// extension.
QString DefaultBatchFileName(const QString &fileName);
// The text as one word of a sh command line: in double quotes when nothing
// in it is special there, else in single quotes (a single quote as '\'').
QString ShellQuote(const QString &text);
// True when the text can be quoted into a one-line command (no line break).
bool IsShellLineSafe(const QString &text);
// The program the batch line starts instead of the running one (a test runs
// the written line against a stand-in); empty restores the running program.
void SetBatchProgramFile(const QString &path);
