/*
 * Builds the two-line shell script that starts the program with a session and a log file. Validate
 * passes the names or fills ErrorText, BatchLine quotes them and puts them behind the program's
 * path, and WriteBatchFile writes the result. The quoting relies on names that passed
 * IsShellLineSafe, so Validate has to come before writing. A program path set for the whole
 * process replaces that of the running program.
 */
#include "wizards/sessions/UBatchOptions.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UFileUtil.h"
#include "foundation/UWholeFile.h"

#include <QCoreApplication>

namespace {

QString &programOverride()
{
    static QString path;
    return path;
}

// Characters that keep their meaning inside sh's double quotes.
bool NeedsSingleQuotes(const QString &text)
{
    for (QChar c : text)
        if (c == QLatin1Char('"') || c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('\\'))
            return true;
    return false;
}

QString LineBreakText(const QString &what)
{
    return QStringLiteral("The ") + what +
           QStringLiteral(" file name holds a line break, which a batch file can not carry; please choose another name.");
}

} // namespace

QString ShellQuote(const QString &text)
{
    // Double quotes also do for a single quote: bob's becomes "bob's". Inside single quotes
    // nothing is special, so each ' has to close the quotes, add an escaped one and reopen them:
    // it's $5 becomes 'it'\''s $5'.
    if (!NeedsSingleQuotes(text))
        return QLatin1Char('"') + text + QLatin1Char('"');
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool IsShellLineSafe(const QString &text)
{
    // QChar() is the null character, which cannot be part of a program argument.
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) && !text.contains(QChar());
}

void SetBatchProgramFile(const QString &path)
{
    programOverride() = path;
}

QString TBatchOptions::ExeName()
{
    if (!programOverride().isEmpty())
        return programOverride();
    return QCoreApplication::applicationFilePath();
}

bool TBatchOptions::Validate()
{
    // The first failing test sets the message, so empty names are reported before line breaks; on
    // success ErrorText keeps its old value.
    if (SessionFile.isEmpty())
        ErrorText = QStringLiteral("Please enter sessoin file name.");
    else if (LogFile.isEmpty())
        ErrorText = QStringLiteral("Please enter log file name.");
    else if (BatchFile.isEmpty())
        ErrorText = QStringLiteral("Please enter batch file name.");
    else if (!IsShellLineSafe(SessionFile))
        ErrorText = LineBreakText(QStringLiteral("session"));
    else if (!IsShellLineSafe(LogFile))
        ErrorText = LineBreakText(QStringLiteral("log"));
    else if (!IsShellLineSafe(BatchFile))
        ErrorText = LineBreakText(QStringLiteral("batch"));
    else
        return true;
    return false;
}

QString TBatchOptions::BatchLine() const
{
    // The keyword and the quoted name join into one argument, as in session="/h/my run.cfg".
    return ShellQuote(ExeName()) + QStringLiteral("  ") + Keyword + QLatin1Char('=') + ShellQuote(SessionFile) +
           QStringLiteral(" logfile=") + ShellQuote(LogFile);
}

void TBatchOptions::WriteBatchFile() const
{
    // Validate has checked the names; the program's own path is checked here.
    if (!IsShellLineSafe(ExeName()))
        throw Exception(QStringLiteral("The program's path holds a line break: no batch file can start it."));
    // The mode is set before Commit and only gains the owner's execute bit: 0640 becomes 0740.
    TWholeFileWriter batch(BatchFile);
    batch.Write(BatchFileText().toUtf8());
    // Run as it is (by the user or cron): executable by its owner.
    batch.SetMode(batch.Mode() | 0100u);
    batch.Commit();
}

QString TBatchOptions::BatchFileText() const
{
    // Line feeds only: sh would take a carriage return as part of the last word.
    return QStringLiteral("#!/bin/sh\n") + BatchLine() + QLatin1Char('\n');
}

QString DefaultBatchFileName(const QString &fileName)
{
    // An empty name stays empty, so that Validate can ask for one. Dots in directories do not
    // count: "/a.b/run" becomes "/a.b/run.sh".
    if (fileName.isEmpty() || !ExtractFileExt(ExtractFileName(fileName)).isEmpty())
        return fileName;
    return fileName + QStringLiteral(".sh");
}
