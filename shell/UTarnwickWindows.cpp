#include "shell/UTarnwickWindows.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Forms.h"
#include "platform/gui/DialogServices.h"
#include "platform/system/SystemServices.h"
#include "database/UDBLogon.h"
#include "database/USSHConnection.h"
#include "foundation/ULog.h"
#include "shell/logon/ULogonFormClassInit.h"
#include "shell/main/UMainForm.h"
#include "shell/main/UShellUtil.h"
#include "shell/objects/UShellDataViews.h"
#include "shell/reports/UDebugHelper.h"
#include "shell/reports/UReportServices.h"
#include "shell/tables/UCreateTableCommand.h"
#include "wizards/filedest/UFileDestClassInit.h"
#include "wizards/sessions/USessionManager.h"
#include "wizards/variants/UWizardFrameClassInit.h"

#include <QFileInfo>
#include <QStyleFactory>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

bool TTarnwickGuiApplication::notify(QObject *receiver, QEvent *event)
{
    return DeliverCatching([&] { return QApplication::notify(receiver, event); });
}

namespace {

// What the GUI road plugs into the layers below for its lifetime: the
// question for an unknown SSH host key and the box for a logon's connection
// error, both through the dialog services; and, until the exception report
// exists, an error box for what reaches the application-wide handler.
class TGuiHooks
{
public:
    TGuiHooks()
    {
        SetSSHHostKeyPrompt([](const QString &question) { return AskYesNo(question); });
        SetDBLogonMessageHandler([](const QString &message) { ShowError(message); });
        if (!TApp::Services().ShowExceptionReport) {
            TApp::Services().ShowExceptionReport = [](const QString &message) { ShowError(message); };
            FOwnReport = true;
        }
    }
    ~TGuiHooks()
    {
        if (FOwnReport)
            TApp::Services().ShowExceptionReport = nullptr;
        SetDBLogonMessageHandler(nullptr);
        SetSSHHostKeyPrompt(nullptr);
    }
    TGuiHooks(const TGuiHooks &) = delete;
    TGuiHooks &operator=(const TGuiHooks &) = delete;

private:
    bool FOwnReport = false;
};

} // namespace

void RunWindowRoad()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("The interactive run needs a display."));
    SetApplicationTitle(QStringLiteral("Tarnwick"));
    // Every window without an icon of its own shows the program's.
    QApplication::setWindowIcon(ProgramIcon());
    // One look on every desktop, whatever the platform's default.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    TGuiHooks hooks;
    // The window goes when the loop ends, before the application object's
    // sides and factories, which the window, its child windows and its
    // views use: nothing touches a freed connection.
    auto mainForm = std::make_unique<TMainForm>();
    mainForm->show();
    QApplication::exec();
    mainForm.reset();
}

QString DebugLogText()
{
    return TDebugHelper::GetLogText();
}

void InitializeUnits()
{
    TLog::Init();
    // The run's debug log, the exception reports, the update check and the
    // start dialog's setting.
    InitReportServices();
    // What every road needs: "config.ini", the password key, the Access
    // classes and the session models.
    InitializeProductUnits();
    // The logon forms, made by name when the GUI first asks a logon for one.
    LogonFormClassInit();
    // The wizard frame's page forms and packages, made by name for every wizard.
    WizardFrameClassInit();
    // The file and folder destination parts, for formats that register them.
    FileDestClassInit();
    // The create-table dialog, which the database layer's destination-table
    // creator opens through its hook (made only when a window asks for it).
    ShellTablesInit();
    // The query windows and the data view, which the wizard pages open
    // through their hook.
    ShellDataViewsInit();
    // What TPlintford.RunGUI runs.
    TPlintford::SetWindowRoad(RunWindowRoad);
    // What the application object makes the session manager and the
    // batch-file creator with.
    TPlintford::SetSessionMakers({&NewLogonBatchFileCreator, &NewSessionManager});
}

void FinalizeUnits()
{
    TPlintford::SetWindowRoad(nullptr);
    TPlintford::SetSessionMakers({});
    FinalizeProductUnits();
    DoneReportServices();
    TLog::Done();
}

#ifndef TARNWICK_UNATTENDED_FROM_BIN
#define TARNWICK_UNATTENDED_FROM_BIN "../libexec/tarnwick"
#endif

QString UnattendedProgramFile()
{
    const QString folder = QFileInfo(ProgramFilePath()).absolutePath();
    const QString name = QStringLiteral("tarnwick-unattended");
    const QFileInfo installed(folder + QLatin1Char('/') + QStringLiteral(TARNWICK_UNATTENDED_FROM_BIN)
                              + QLatin1Char('/') + name);
    if (installed.isFile() && installed.isExecutable())
        return installed.absoluteFilePath();
    return folder + QLatin1Char('/') + name;
}

namespace {

// Replaces this process with the unattended program; returns only when that
// program cannot be started.
int HandOverToUnattendedProgram(char **argv)
{
    const QByteArray program = UnattendedProgramFile().toLocal8Bit();
    ::execv(program.constData(), argv);
    const int error = errno;
    std::fprintf(stderr, "Cannot start %s: %s\n", program.constData(), std::strerror(error));
    std::fflush(stderr);
    return 1;
}

} // namespace

int RunProgram(int argc, char **argv)
{
    // Decided before any Qt application exists: QApplication needs a display
    // and would take options such as "-platform" out of the arguments. The
    // command line runs in a program without any window code.
    if (argc > 1)
        return HandOverToUnattendedProgram(argv);
    return RunProgramRoad(argc, argv, TProgramRoad::Of<TTarnwickGuiApplication>(InitializeUnits, FinalizeUnits));
}
