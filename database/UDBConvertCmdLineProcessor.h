// What the program does when started with arguments: log on to the source and
// the target database (from the command line, or from the "SourceDB" and
// "TargetDB" sections of the session file), then run a workspace (a list of
// session files), one session file, or one SQL script on one of the two
// databases. Every reason a run went wrong is logged on "cmdline" (so in the
// log file) and on standard error, and makes the run's exit code 2. "--help"
// prints how to run the program; an argument whose name it does not know is
// refused with that text and exit code 1, before anything runs.
#pragma once

#include "convert/UCmdLineProcessor.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDBConvertObjectFactory;
class TDBObjectFactory;
class TLogAppender;
class TStringList;

class TDBConvertCmdLineProcessor : public TCmdLineProcessor
{
public:
    TDBConvertCmdLineProcessor();
    ~TDBConvertCmdLineProcessor() override;

    void SetSourceSide(TDBObjectFactory *side) { FSourceSide = side; }
    void SetTargetSide(TDBObjectFactory *side) { FTargetSide = side; }
    void SetSourceConvertFactory(TDBConvertObjectFactory *factory) { FSourceConvertFactory = factory; }
    void SetTargetConvertFactory(TDBConvertObjectFactory *factory) { FTargetConvertFactory = factory; }

    // Some parameter's ASCII-lower-cased name contains "database" or "server".
    bool HasDBParams() const;

    // What went wrong in the last Execute, in order; empty when every logon,
    // file, session item and script went well.
    const QStringList &Failures() const { return FFailures; }
    // 0 when the last Execute ran everything well (or showed the help), 1
    // when an argument was unknown, else 2.
    int ExitCode() const;

    QString WorkspaceFileName() const { return FWorkspaceFileName; }
    QString SessionFileName() const { return FSessionFileName; }
    QString SqlFileName() const { return FSqlFileName; }
    QString SqlSide() const { return FSqlSide; }

protected:
    // Logon, then the workspace, the session or one SQL file. Returns the
    // logon's result.
    bool Process() override;

    bool Logon();
    void RunWorkspace();
    void RunSession();
    void RunSqlFile();

private:
    bool LogonSide(TDBObjectFactory *side, const QStringList &sections, const QString &noLogonText,
                   const TStringList &params, bool fromCmdLine);
    // A log this run makes is owner-only when the source database file is not
    // readable by others.
    void ProtectLogLikeSource() const;
    bool SessionHasSection(const QString &section) const;
    // Can the log file take lines? The run's first info line is written into
    // it, since a file that opens may still refuse writing (a full disk,
    // /dev/full, /proc).
    bool CheckLogFile(const QString &firstLine, QString &why);
    // "--help" prints how to run the program; an unknown argument is
    // refused with that text. True when either happened: nothing else runs.
    bool AnswerArguments();
    // The run's first log line, before the logon; false (the failure
    // recorded) when the log cannot take it.
    bool WriteOpeningLine();
    // True, once, when Line is the opening line already written.
    bool TakeOpeningLine(const QString &line);
    // Is the file a session this program can run? Says what is wrong with it
    // (missing, a folder, no session's extension; with contents also no
    // [Load] section or unknown types).
    bool CheckSessionFile(const QString &name, bool contents, QString &why) const;
    void Failed(const QString &reason);

    QString FWorkspaceFileName;
    QString FSessionFileName;
    QString FSqlFileName;
    QString FSqlSide;
    TDBObjectFactory *FSourceSide = nullptr;
    TDBObjectFactory *FTargetSide = nullptr;
    TDBConvertObjectFactory *FSourceConvertFactory = nullptr;
    TDBConvertObjectFactory *FTargetConvertFactory = nullptr;
    QStringList FFailures;
    int FArgumentsExitCode = -1;
    QString FOpeningLine;
    bool FLogMadeByRun = false;
    QStringList FSessionSections;
    std::unique_ptr<TLogAppender> FErrorEcho;
};
