#include "UReportServices.h"

#include "UApp.h"
#include "UAppSettings.h"
#include "UConvertSessionExecutor.h"
#include "UDebugHelper.h"
#include "UExceptionReportDlg.h"
#include "UExceptionStat.h"
#include "ULog.h"
#include "UNotifyUpdateDlg.h"
#include "UWebSettings.h"

#include <exception>

void InitReportServices()
{
    TDebugHelper::Init();
    try {
        TWebSettings::Load();
    } catch (const std::exception &e) {
        TLog::Global()->Log(llWarn, QStringLiteral("Web settings: ") + QString::fromUtf8(e.what()));
    }
    TAppSettings::Load();

    TAppServices &services = TApp::Services();
    services.CheckUpdate = [] { TNotifyUpdateDlg::NotifyUpdate(); };
    services.ShowExceptionReport = [](const QString &message) { ReportException(message); };
    services.ExceptionStatInit = [] { TExceptionStat::Init(); };
    services.ExceptionStatDone = [] { TExceptionStat::Done(); };
    services.ExceptionStatClear = [] { TExceptionStat::Clear(); };
    TConvertSessionExecutor::SetErrorReportHook([](const QString &title) { TExceptionStat::ReportIfErrors(title); });
}

void DoneReportServices()
{
    TNotifyUpdateDlg::Shutdown();
    TConvertSessionExecutor::SetErrorReportHook(nullptr);
    TApp::Services() = TAppServices();
    TExceptionStat::Done();
    TDebugHelper::Done();
}
