#include "database/UDBConvertCmdLineProcessor.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UConvertSessionCmdHandler.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "database/UDBCmdLineArguments.h"
#include "database/UDBLogon.h"
#include "database/UDBLogonOption.h"
#include "database/UDBObjectFactory.h"
#include "database/USessionSidesNote.h"
#include "foundation/UCryptUtil.h"
#include "foundation/UFileUtil.h"
#include "foundation/ULog.h"
#include "foundation/UMyIniFile.h"
#include "database/UUniSqlExecutor.h"
#include "platform/dac/Uni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString SourceDBSection = QStringLiteral("SourceDB");
const QString TargetDBSection = QStringLiteral("TargetDB");

// Error lines of "cmdline" also go to standard error: without "logfile" they
// would be written nowhere, and a scheduled job's owner reads its output.
class TStdErrLogAppender : public TLogAppender
{
public:
    TStdErrLogAppender() { SetErrorLevel(); }
    void Append(const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
    }
};

// A script's text exactly as its file holds it: a line break inside a
// quoted value is data, and the statements would change with it.
QString ReadScriptFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    return DecodeTextBytes(f.readAll());
}

bool ContainsSection(const QStringList &sections, const QString &name)
{
    for (const QString &section : sections)
        if (SameText(section, name))
            return true;
    return false;
}

// Why a side has no logon, and only the advice that runs the session as it
// was made: access_database= logs both sides on to one file, so it is
// advised as such only for a session that recorded one file; a two-file
// session needs its logon sections ("Save & Make Batch File").
QString NoLogonText(const QString &side, const QStringList &sections, const QString &sessionFile)
{
    QString text = QStringLiteral("Can not logon ") + side + QStringLiteral(" DB, no cmd params, no ini values. ");
    if (sessionFile.isEmpty())
        text += QStringLiteral("No session file gives the logon");
    else
        text += QStringLiteral("The session file \"") + sessionFile + QStringLiteral("\" has no [") +
                sections.join(QStringLiteral("] or [")) +
                QStringLiteral("] section (a session saved with OK holds no logon)");
    const QString batch = QStringLiteral("save the session with \"Save & Make Batch File\", which writes the logon "
                                         "into it");
    switch (TSessionSidesNote::Read(sessionFile)) {
    case TSessionSides::OneFile:
        return text + QStringLiteral(": its source and target were one file, so give that file on the command line "
                                     "as access_database=FILE, or ") + batch + QLatin1Char('.');
    case TSessionSides::TwoFiles:
        return text + QStringLiteral(": its source and target were two files, which access_database= cannot give "
                                     "(it logs both sides on to one file): ") + batch + QLatin1Char('.');
    case TSessionSides::Unknown:
        break;
    }
    return text + QStringLiteral(": ") + batch + QStringLiteral(". Only when the source and the target are one file, "
                                                               "access_database=FILE gives it on the command line "
                                                               "(it logs both sides on to that file).");
}

} // namespace

TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor() : FErrorEcho(std::make_unique<TStdErrLogAppender>())
{
    CmdLineLogger()->AddAppender(FErrorEcho.get());
}

TDBConvertCmdLineProcessor::~TDBConvertCmdLineProcessor()
{
    CmdLineLogger()->RemoveAppender(FErrorEcho.get());
}

bool TDBConvertCmdLineProcessor::HasDBParams() const
{
    for (const QString &name : ParamNames())
        if (TDBCmdLineArguments::IsLogonName(name))
            return true;
    return false;
}

int TDBConvertCmdLineProcessor::ExitCode() const
{
    if (FArgumentsExitCode >= 0)
        return FArgumentsExitCode;
    return FFailures.isEmpty() ? 0 : 2;
}

bool TDBConvertCmdLineProcessor::AnswerArguments()
{
    QStringList logonKeys;
    for (TDBObjectFactory *side : {FSourceSide, FTargetSide})
        if (side && side->GetDBLogon() && side->GetDBLogon()->GetDBLogonOption())
            logonKeys += side->GetDBLogon()->GetDBLogonOption()->CmdLineKeys();
    TDBCmdLineArguments arguments(logonKeys);
    switch (arguments.Judge(Params())) {
    case TDBCmdLineArguments::TVerdict::Run:
        return false;
    case TDBCmdLineArguments::TVerdict::Help:
        std::fputs(TDBCmdLineArguments::UsageText().toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        FArgumentsExitCode = 0;
        return true;
    case TDBCmdLineArguments::TVerdict::Unknown:
        break;
    }
    // Nothing runs, not even the logon: a misspelt name must not make a run
    // that does something other than what was asked.
    CmdLineLogger()->Error(arguments.UnknownText());
    std::fputs(TDBCmdLineArguments::UsageText().toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    FArgumentsExitCode = 1;
    return true;
}

void TDBConvertCmdLineProcessor::Failed(const QString &reason)
{
    FFailures.append(reason);
}

bool TDBConvertCmdLineProcessor::Process()
{
    FFailures.clear();
    FArgumentsExitCode = -1;
    FOpeningLine.clear();
    if (AnswerArguments())
        return FArgumentsExitCode == 0;
    FLogMadeByRun = !LogFileName().isEmpty() && !QFileInfo::exists(LogFileName());
    bool logon = false;
    try {
        FSessionFileName = ParamValue(QStringLiteral("session"));
        // The session names the logons: a file that cannot be a session is
        // reported as what it is before any logon is tried.
        QString why;
        // With a workspace the session file gives only the logon sections.
        const bool logonOnly = !ParamValue(QStringLiteral("workspace")).isEmpty();
        const bool usable = FSessionFileName.isEmpty() || CheckSessionFile(FSessionFileName, !logonOnly, why);
        bool logged = false;
        if (!usable) {
            CmdLineLogger()->Error(why);
            Failed(why);
        } else if ((logged = WriteOpeningLine())) {
            logon = Logon();
        }
        if (usable && logged && !logon) {
            Failed(QStringLiteral("logon failed"));
        } else if (logon) {
            ProtectLogLikeSource();
            FWorkspaceFileName = ParamValue(QStringLiteral("workspace"));
            const QString sourceSql = ParamValue(QStringLiteral("source_sql"));
            const QString destSql = ParamValue(QStringLiteral("dest_sql"));
            const QString sql = ParamValue(QStringLiteral("sql"));
            if (!FWorkspaceFileName.isEmpty()) {
                RunWorkspace();
            } else if (!FSessionFileName.isEmpty()) {
                RunSession();
            } else if (!sourceSql.isEmpty()) {
                FSqlFileName = sourceSql;
                FSqlSide = QStringLiteral("source");
                RunSqlFile();
            } else if (!destSql.isEmpty()) {
                FSqlFileName = destSql;
                FSqlSide = QStringLiteral("dest");
                RunSqlFile();
            } else if (!sql.isEmpty()) {
                FSqlFileName = sql;
                FSqlSide = QStringLiteral("check");
                RunSqlFile();
            }
        }
    } catch (const std::exception &e) {
        // A session that cannot be loaded or prepared ends the processing
        // (the rest of a workspace does not run).
        const QString message = ExceptionMessage(e);
        CmdLineLogger()->Error(message);
        Failed(message);
        logon = false;
    }
    if (!FFailures.isEmpty())
        CmdLineLogger()->Error(QStringLiteral("Run ended with exit code 2: ") + FFailures.join(QStringLiteral("; ")));
    return logon;
}

bool TDBConvertCmdLineProcessor::WriteOpeningLine()
{
    // The file the run runs, named before the logon opens any database: a
    // source whose opening never ends still leaves its run in the log. A
    // workspace or session begins with that line anyway; it is then not
    // written twice.
    const QString workspace = ParamValue(QStringLiteral("workspace"));
    QString line;
    QString what;
    if (!workspace.isEmpty()) {
        line = workspace;
        what = QStringLiteral("workspace file: ") + workspace;
    } else if (!FSessionFileName.isEmpty()) {
        line = FSessionFileName;
        what = QStringLiteral("session file: ") + FSessionFileName;
    } else {
        for (const char *key : {"source_sql", "dest_sql", "sql"}) {
            const QString script = ParamValue(QLatin1String(key));
            if (!script.isEmpty()) {
                line = script;
                what = QStringLiteral("sql file: ") + script;
                break;
            }
        }
    }
    if (line.isEmpty()) {
        line = QStringLiteral("logon only: no workspace, session or sql file to run.");
        what = QStringLiteral("logon");
    }
    FOpeningLine.clear();
    QString why;
    if (CheckLogFile(line, why)) {
        FOpeningLine = line;
        return true;
    }
    const QString text = what + QStringLiteral(" not run: ") + why;
    CmdLineLogger()->Error(text);
    Failed(text);
    return false;
}

bool TDBConvertCmdLineProcessor::TakeOpeningLine(const QString &line)
{
    if (FOpeningLine.isEmpty() || line != FOpeningLine)
        return false;
    FOpeningLine.clear();
    return true;
}

void TDBConvertCmdLineProcessor::ProtectLogLikeSource() const
{
    if (!FLogMadeByRun || !FSourceSide)
        return;
    const TUniConnection *connection = FSourceSide->GetDBLogon()->GetConnection();
    if (!connection || IsReadableByOthers(connection->Database()))
        return;
    // The log will hold row values (the bad rows' messages) of a source
    // others may not read: a log this run makes is its owner's only.
    try {
        MakeFileUserOnly(LogFileName());
    } catch (const std::exception &) {
        // The log's own first line reports a file that cannot be written.
    }
}

bool TDBConvertCmdLineProcessor::SessionHasSection(const QString &section) const
{
    return ContainsSection(FSessionSections, section);
}

bool TDBConvertCmdLineProcessor::LogonSide(TDBObjectFactory *side, const QStringList &sections,
                                           const QString &noLogonText, const TStringList &params, bool fromCmdLine)
{
    if (fromCmdLine)
        return side->GetDBLogon()->LogonFromCmdLine(params);
    for (const QString &section : sections)
        if (SessionHasSection(section))
            return side->GetDBLogon()->LogonFromIni(FSessionFileName, section);
    CmdLineLogger()->Error(noLogonText);
    return false;
}

bool TDBConvertCmdLineProcessor::Logon()
{
    if (!FSourceSide && !FTargetSide)
        return true;
    try {
        const bool fromCmdLine = HasDBParams();
        const TStringList params(Params());
        FSessionSections.clear();
        if (!FSessionFileName.isEmpty() && FileExists(FSessionFileName))
            FSessionSections = TMyIniFile(FSessionFileName).ReadSections();
        const bool oneDatabase = FSourceSide && FSourceSide == FTargetSide;

        bool result = false;
        if (FSourceSide) {
            QStringList sections{SourceDBSection};
            if (oneDatabase)
                sections << TargetDBSection;
            result = LogonSide(FSourceSide, sections, NoLogonText(QStringLiteral("Source"), sections, FSessionFileName),
                               params, fromCmdLine);
            if (!result)
                return false;
        }
        if (FTargetSide && !oneDatabase)
            return LogonSide(FTargetSide, {TargetDBSection},
                             NoLogonText(QStringLiteral("Target"), {TargetDBSection}, FSessionFileName), params,
                             fromCmdLine);
        return FSourceSide ? result : false;
    } catch (const std::exception &e) {
        CmdLineLogger()->Error(ExceptionMessage(e));
        return false;
    }
}

void TDBConvertCmdLineProcessor::RunWorkspace()
{
    if (!FileExists(FWorkspaceFileName)) {
        const QString text = QStringLiteral("workspace file: ") + FWorkspaceFileName + QStringLiteral(" not exists.");
        CmdLineLogger()->Error(text);
        Failed(text);
        return;
    }
    if (!TakeOpeningLine(FWorkspaceFileName))
        CmdLineLogger()->Info(FWorkspaceFileName);
    TStringList lines;
    lines.LoadFromFile(FWorkspaceFileName);
    for (int i = 0; i < lines.Count(); ++i) {
        FSessionFileName = lines[i];
        RunSession();
    }
}

bool TDBConvertCmdLineProcessor::CheckLogFile(const QString &firstLine, QString &why)
{
    // The run's opening line was this one, written moments ago.
    if (TakeOpeningLine(firstLine))
        return true;
    if (LogFileName().isEmpty()) {
        CmdLineLogger()->Info(firstLine);
        return true;
    }
    // The run's first info line is written straight into the file (the
    // file's appender would drop a failure quietly); appended to, so the
    // lines of earlier runs stay.
    try {
        AppendLogLine(LogFileName(), TLogger::FormatLogText(llInfo, firstLine));
        return true;
    } catch (const std::exception &e) {
        why = QStringLiteral("cannot write log file \"") + QDir::toNativeSeparators(LogFileName()) +
              QStringLiteral("\": ") + ExceptionMessage(e);
        return false;
    }
}

bool TDBConvertCmdLineProcessor::CheckSessionFile(const QString &name, bool contents, QString &why) const
{
    try {
        TConvertSessionObjectFactory *factory = SessionObjectFactory();
        if (!factory)
            throw Exception(QStringLiteral("invalid session file: ") + name);
        factory->CheckSessionFile(name, false);
        if (!factory->IsSessionFile(name))
            throw Exception(QStringLiteral("invalid session file: ") + name);
        if (contents)
            factory->CheckSessionFile(name, true);
        return true;
    } catch (const std::exception &e) {
        why = ExceptionMessage(e);
        return false;
    }
}

void TDBConvertCmdLineProcessor::RunSession()
{
    const QString name = FSessionFileName;
    TConvertSessionObjectFactory *factory = SessionObjectFactory();
    const auto refuse = [this](const QString &text) {
        CmdLineLogger()->Error(text);
        Failed(text);
    };
    try {
        // What the file holds is checked when it loads: a session that
        // cannot be loaded ends the workspace.
        if (factory)
            factory->CheckSessionFile(name, false);
        else if (!FileExists(name))
            throw Exception(QStringLiteral("session file: ") + name + QStringLiteral(" not exists."));
    } catch (const std::exception &e) {
        refuse(ExceptionMessage(e));
        return;
    }
    QString why;
    if (!CheckLogFile(name, why)) {
        // The run would leave no record: it does not start.
        refuse(QStringLiteral("session file: ") + name + QStringLiteral(" not run: ") + why);
        return;
    }
    if (!factory || !factory->IsSessionFile(name)) {
        refuse(QStringLiteral("invalid session file: ") + name);
        return;
    }
    TConvertSessionCmdHandler handler(factory);
    if (handler.Run(name, LogFileName()))
        return;
    QString text = QStringLiteral("session file: ") + name;
    if (!handler.FailedItems().isEmpty())
        text += QStringLiteral(": items failed or copied in part: ") + handler.FailedItems().join(QStringLiteral(", "));
    else
        text += QStringLiteral(": the run did not finish");
    if (handler.LogWriteFailed())
        text += QStringLiteral("; the log file lost lines");
    Failed(text);
}

void TDBConvertCmdLineProcessor::RunSqlFile()
{
    TDBObjectFactory *side = nullptr;
    if (FSqlSide == QLatin1String("source"))
        side = FSourceSide;
    else if (FSqlSide == QLatin1String("check"))
        side = FSourceSide ? FSourceSide : FTargetSide;
    else if (FSqlSide == QLatin1String("dest"))
        side = FTargetSide;
    if (!side) {
        const QString text = QStringLiteral("can not execute sql file, check your parameter sql/source_sql/dest_sql.");
        CmdLineLogger()->Error(text);
        Failed(text);
        return;
    }
    QString why;
    if (!CheckLogFile(QStringLiteral("start execute sql."), why)) {
        const QString text = QStringLiteral("sql file: ") + FSqlFileName + QStringLiteral(" not run: ") + why;
        CmdLineLogger()->Error(text);
        Failed(text);
        return;
    }
    try {
        TUniSqlExecutor executor(side->GetConnection());
        const QString text = ReadScriptFile(FSqlFileName);
        CmdLineLogger()->Info(text);
        executor.ExecSql(text);
    } catch (const std::exception &e) {
        const QString message = ExceptionMessage(e);
        CmdLineLogger()->Error(QStringLiteral("exception: ") + message);
        Failed(QStringLiteral("sql file: ") + FSqlFileName + QStringLiteral(": ") + message);
    }
    CmdLineLogger()->Info(QStringLiteral("end execute sql."));
}
