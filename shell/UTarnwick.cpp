#include "shell/UTarnwick.h"

#include "platform/rtl/Exception.h"
#include "platform/system/SystemServices.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/UAccessDBClassInit.h"
#include "shell/tables/UCreateTableCommand.h"
#include "database/UDBImportSettings.h"
#include "database/UDBReadSettings.h"
#include "shell/reports/UDebugHelper.h"
#include "foundation/UCryptUtil.h"
#include "foundation/ULog.h"
#include "shell/logon/ULogonFormClassInit.h"
#include "shell/reports/UReportServices.h"
#include "shell/objects/UShellDataViews.h"
#include "wizards/variants/UWizardFrameClassInit.h"
#include "wizards/filedest/UFileDestClassInit.h"
#include "wizards/models/UWizardModelClassInit.h"

#include <memory>

TTarnwick *TTarnwick::Instance()
{
    if (!CurrentInstance())
        TConvertApp::Create(std::make_unique<TTarnwick>());
    auto *app = dynamic_cast<TTarnwick *>(CurrentInstance());
    if (!app)
        throw Exception(QStringLiteral("TApp not create."));
    return app;
}

namespace {

bool deliver(const std::function<bool()> &call)
{
    try {
        return call();
    } catch (const std::exception &e) {
        TApp::AppException(e);
    } catch (...) {
        TApp::AppException(Exception(QStringLiteral("Unknown exception")));
    }
    return false;
}

} // namespace

bool TTarnwickCoreApplication::notify(QObject *receiver, QEvent *event)
{
    return deliver([&] { return QCoreApplication::notify(receiver, event); });
}

bool TTarnwickGuiApplication::notify(QObject *receiver, QEvent *event)
{
    return deliver([&] { return QApplication::notify(receiver, event); });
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
    // "config.ini": the readers' fetch size and the default field type.
    TDBReadSettings::Load();
    TDBImportSettings::Load();
    // The key the stored passwords are scrambled with ([Security]
    // PasswordKeyText), so a site can set its own instead of the default.
    LoadPasswordKeyText();
    // The Access classes, found by name when the database sides are made.
    AccessDBClassInit();
    AccessConvertClassInit();
    // The logon forms, made by name when the GUI first asks a logon for one.
    LogonFormClassInit();
    // The session models of the copy kinds, made by name for every session.
    WizardModelClassInit();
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
}

void FinalizeUnits()
{
    TDBImportSettings::Clear();
    DoneReportServices();
    TLog::Done();
}

int RunProgram(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    SetProgramArguments(arguments);

    // Decided before any Qt application exists: QApplication needs a display
    // and would take options such as "-platform" out of the arguments.
    std::unique_ptr<QCoreApplication> qtApp;
    if (argc > 1)
        qtApp = std::make_unique<TTarnwickCoreApplication>(argc, argv);
    else
        qtApp = std::make_unique<TTarnwickGuiApplication>(argc, argv);

    int exitCode = 0;
    try {
        // Inside the handler: the units' start-up reads and makes the data
        // folder, which a locked-down home may refuse.
        InitializeUnits();
        exitCode = TTarnwick::Instance()->Run();
    } catch (const EAbort &) {
        exitCode = 1;  // a refused or failed start, already reported
    } catch (const std::exception &e) {
        TApp::ReportException(ExceptionMessage(e), argc <= 1);
        exitCode = 1;
    }
    TConvertApp::FreeInstance();
    FinalizeUnits();
    return exitCode;
}
