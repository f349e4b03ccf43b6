/*
 * Runs a program from start to exit code, on either a command-line road or a GUI road, and reports
 * the exceptions met on the way. Run picks the road, and the GUI road brackets RunGUI between
 * StartLogs and StopLogs. The static members share one registered application pointer and one set
 * of plugged-in callbacks, whose members are tested before each call because they may be empty.
 */
#include "convert/UApp.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/UserFailure.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/SystemServices.h"
#include "foundation/ULog.h"
#include "foundation/USystemUtil.h"

#include <cstdio>

namespace {

// Returns the pointer by reference, so reads and writes reach the same variable. It does not own
// the object.
TApp *&instanceSlot()
{
    static TApp *app = nullptr;
    return app;
}

} // namespace

TApp::TApp() : m_applicationName(ApplicationNameOf(ProgramStartName())) {}

TApp::~TApp()
{
    // Covers exits where Run did not reach its own StopLogs; after a normal run this call finds
    // nothing left to do.
    StopLogs();
    ClearInstance();
}

QString TApp::ApplicationNameOf(const QString &executableFileName)
{
    QString name = ExtractFileName(executableFileName);
    const qsizetype exe = name.indexOf(QLatin1String(".exe"));
    // Only the first match goes, wherever it stands: "a.exe.bak" becomes "a.bak".
    if (exe >= 0)
        name.remove(exe, 4);
    return name;
}

TApp *TApp::CurrentInstance()
{
    return instanceSlot();
}

TApp *TApp::Instance()
{
    if (!instanceSlot())
        throw Exception(QStringLiteral("TApp not create."));
    return instanceSlot();
}

void TApp::SetInstance(TApp *app)
{
    instanceSlot() = app;
}

void TApp::ClearInstance()
{
    if (instanceSlot() == this)
        instanceSlot() = nullptr;
}

bool TApp::IsGUI()
{
    return instanceSlot() && instanceSlot()->m_gui;
}

TAppServices &TApp::Services()
{
    static TAppServices services;
    return services;
}

QStringList TApp::Arguments() const
{
    return ProgramArguments();
}

bool TApp::IsCommandLine() const
{
    return !Arguments().isEmpty();
}

void TApp::ReportException(const QString &message, bool gui)
{
    if (gui && Services().ShowExceptionReport) {
        Services().ShowExceptionReport(message);
        return;
    }
    TLog::Global()->Error(message);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

void TApp::AppException(const std::exception &e)
{
    if (dynamic_cast<const EAbort *>(&e))
        return;
    const QString message = ExceptionMessage(e);
    TLog::Global()->Error(message);
    // Without a ShowUserFailure callback, such a failure falls through to the GUI branch; off the
    // GUI road it is then only logged.
    if (dynamic_cast<const EUserFailure *>(&e) && Services().ShowUserFailure)
        Services().ShowUserFailure(message);
    else if (IsGUI()) {
        if (Services().ShowExceptionReport)
            Services().ShowExceptionReport(message);
        else {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
            std::fflush(stderr);
        }
    }
    if (Services().ExceptionStatClear)
        Services().ExceptionStatClear();
}

int TApp::Run()
{
    TLog::Global()->Debug(QStringLiteral("Start ") + m_applicationName);
    if (IsCommandLine()) {
        try {
            // The returned bool is ignored; the exit code comes from m_exitCode, which a throw
            // overwrites with 2.
            RunCommandLine();
        } catch (const std::exception &e) {
            // Kept in the debug log with the run's other lines, and also said
            // where an unattended run's owner sees it, with a failing exit code.
            const QString message = ExceptionMessage(e);
            TLog::Global()->Debug(message);
            TLog::GetLogger(QStringLiteral("cmdline"))->Error(message);
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
            std::fflush(stderr);
            // The run failed, as a failed session does; 1 is for a start
            // that failed.
            m_exitCode = 2;
        }
        return m_exitCode;
    }
    CheckUpdate();
    // Set only after the update check, so IsGUI is still false while that check runs.
    m_gui = true;
    StartLogs();
    try {
        RunGUI();
    } catch (...) {
        StopLogs();
        throw;
    }
    StopLogs();
    return m_exitCode;
}

bool TApp::RunCommandLine()
{
    return false;
}

QString TApp::GetSystemInfo() const
{
    return OSVersionText() + QStringLiteral("\r\n") + QStringLiteral("System Language: ") + SystemLanguageName()
           + QStringLiteral("\r\n") + QStringLiteral("System Decimal Separator: ") + SystemDecimalSeparator();
}

void TApp::CheckUpdate()
{
    if (Services().CheckUpdate)
        Services().CheckUpdate();
}

void TApp::StartExceptionLog()
{
    try {
        m_exceptionLog = std::make_unique<TFileLogAppender>(ExceptionLogFile(m_applicationName));
    } catch (const std::exception &e) {
        // Without its folder the run goes on without an exception log.
        std::fprintf(stderr, "%s\n", ExceptionMessage(e).toLocal8Bit().constData());
        return;
    }
    // Set before attaching, so the appender never receives lines at its initial level.
    m_exceptionLog->SetErrorLevel();
    TLog::Global()->AddAppender(m_exceptionLog.get());
}

void TApp::StartLogs()
{
    // Set first, so that StopLogs still calls ExceptionStatDone if a later step here throws.
    m_logsStarted = true;
    StartExceptionLog();
    if (Services().ExceptionStatInit)
        Services().ExceptionStatInit();
}

void TApp::StopLogs()
{
    if (m_exceptionLog) {
        // The log was given a raw pointer, so it must drop it before reset destroys the appender.
        TLog::Global()->RemoveAppender(m_exceptionLog.get());
        m_exceptionLog.reset();
    }
    if (m_logsStarted) {
        // Cleared before the callback, so a repeated call cannot run ExceptionStatDone twice for
        // one start.
        m_logsStarted = false;
        if (Services().ExceptionStatDone)
            Services().ExceptionStatDone();
    }
}
