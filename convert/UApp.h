// The top of the application class chain: the single application object, the
// application name, the application-wide exception handler and the choice
// between the command-line run and the GUI run.
//
// The higher layers (update check, exception reports and their statistics)
// sit above this unit; they plug in through TAppServices, set by the
// program's start-up code.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class TFileLogAppender;

// What the application reaches in the layers above it. Every member may stay
// empty: then the step does nothing, and a report goes to the log and to
// standard error.
struct TAppServices
{
    // Starts the automatic update check (on the GUI road only).
    std::function<void()> CheckUpdate;
    // Shows the exception report dialog with a message.
    std::function<void(const QString &message)> ShowExceptionReport;
    // Shows a failure the user can put right (EUserFailure) in a plain
    // error box.
    std::function<void(const QString &message)> ShowUserFailure;
    // The error statistics of the exception reports.
    std::function<void()> ExceptionStatInit;
    std::function<void()> ExceptionStatDone;
    std::function<void()> ExceptionStatClear;
};

class TApp : public TObject
{
public:
    ~TApp() override;
    TApp(const TApp &) = delete;
    TApp &operator=(const TApp &) = delete;

    // The application object; raises "TApp not create." when none exists.
    static TApp *Instance();
    // The application object or nullptr.
    static TApp *CurrentInstance();
    // True when the application object exists and runs the GUI road.
    static bool IsGUI();

    static TAppServices &Services();

    // Every exception that reaches the event loop ends here: logged at error
    // level on "Global", shown in the exception report on the GUI road, and
    // taken out of the error statistics so that the end-of-run check does
    // not report it again. EAbort passes silently; a failure the user can
    // put right (EUserFailure) is shown in a plain error box instead.
    static void AppException(const std::exception &e);
    // Reports a message the way a failed start does: the exception report on
    // the GUI road (when one is plugged in), else the log and standard error.
    static void ReportException(const QString &message, bool gui);

    // At least one command-line argument.
    virtual bool IsCommandLine() const;
    // Logs "Start <name>", then the command-line road or the GUI road.
    // Returns the process exit code.
    virtual int Run();
    // The command-line road; this level has nothing to run.
    virtual bool RunCommandLine();
    // The GUI road: the main window and its event loop.
    virtual void RunGUI() = 0;
    // OS description, "System Language: ", "System Decimal Separator: ",
    // separated by CR LF.
    virtual QString GetSystemInfo() const;

    const QString &ApplicationName() const { return m_applicationName; }
    bool GUI() const { return m_gui; }
    // The command-line arguments (after the program name).
    QStringList Arguments() const;

    // The process exit code the run ends with; the command-line processor
    // sets it to tell failures from success.
    int ExitCode() const { return m_exitCode; }
    void SetExitCode(int code) { m_exitCode = code; }

    // The application name of an executable file name: the first ".exe"
    // removed, case-sensitively ("Other.exe" -> "Other", "A.EXE" stays).
    static QString ApplicationNameOf(const QString &executableFileName);

protected:
    TApp();

    virtual void CheckUpdate();
    void StartLogs();
    void StopLogs();
    void StartExceptionLog();

    // The process-wide application object.
    static void SetInstance(TApp *app);
    // Clears it only when it is this object, so that a refused second object
    // never unregisters the first.
    void ClearInstance();

private:
    bool m_gui = false;
    bool m_logsStarted = false;
    std::unique_ptr<TFileLogAppender> m_exceptionLog;
    QString m_applicationName;
    int m_exitCode = 0;
};
