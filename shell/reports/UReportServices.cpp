/*
 * Connects the application's hooks to the reports, error statistics and update check, so that the
 * converting code calls them without knowing the dialogs. Start-up loads the settings before it
 * sets the hooks; shut-down stops the update check before it clears them, and frees the logs last.
 */
#include "shell/reports/UReportServices.h"

#include "convert/UApp.h"
#include "shell/dialogs/UAppSettings.h"
#include "convert/UConvertSessionExecutor.h"
#include "shell/reports/UDebugHelper.h"
#include "shell/reports/UExceptionReportDlg.h"
#include "shell/reports/UExceptionStat.h"
#include "foundation/ULog.h"
#include "shell/update/UNotifyUpdateDlg.h"
#include "shell/update/UWebSettings.h"

#include <exception>

void InitReportServices()
{
    TDebugHelper::Init();
    try {
        TWebSettings::Load();
    } catch (const std::exception &e) {
        // Web settings that fail to load cost a warning, not the start-up.
        TLog::Global()->Log(llWarn, QStringLiteral("Web settings: ") + QString::fromUtf8(e.what()));
    }
    TAppSettings::Load();

    TAppServices &services = TApp::Services();
    services.CheckUpdate = [] { TNotifyUpdateDlg::NotifyUpdate(); };
    services.ShowExceptionReport = [](const QString &message) { ReportException(message); };
    services.ShowUserFailure = [](const QString &message) { ShowUserFailure(message); };
    services.ExceptionStatInit = [] { TExceptionStat::Init(); };
    services.ExceptionStatDone = [] { TExceptionStat::Done(); };
    services.ExceptionStatClear = [] { TExceptionStat::Clear(); };
    TConvertSessionExecutor::SetErrorReportHook([](const QString &title) { TExceptionStat::ReportIfErrors(title); });
}

void DoneReportServices()
{
    TNotifyUpdateDlg::Shutdown();
    TConvertSessionExecutor::SetErrorReportHook(nullptr);
    // Assigning a fresh object drops every hook at once, including ones added to the struct later.
    TApp::Services() = TAppServices();
    TExceptionStat::Done();
    TDebugHelper::Done();
}
