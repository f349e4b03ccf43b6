#include "UExceptionStat.h"

#include "UExceptionReportDlg.h"
#include "ULog.h"

#include <memory>

namespace {

std::unique_ptr<TMemoryLogAppender> &appender()
{
    static std::unique_ptr<TMemoryLogAppender> log;
    return log;
}

} // namespace

void TExceptionStat::Init()
{
    if (appender())
        return;
    appender() = std::make_unique<TMemoryLogAppender>();
    appender()->SetErrorLevel();
    appender()->MaxLength = 1024;
    TLog::Global()->AddAppender(appender().get());
}

void TExceptionStat::Done()
{
    if (!appender())
        return;
    TLog::Global()->RemoveAppender(appender().get());
    appender().reset();
}

bool TExceptionStat::HasErrors()
{
    return appender() && !appender()->GetText().isEmpty();
}

void TExceptionStat::Clear()
{
    if (appender())
        appender()->Clear();
}

void TExceptionStat::ReportIfErrors(const QString &message)
{
    if (!HasErrors())
        return;
    ShowExceptionReport(message);
    Clear();
}
