/*
 * Error memory behind the report offered after a run: one shared log collects error-level
 * messages, and its text being non-empty means errors occurred.
 */
#include "shell/reports/UExceptionStat.h"

#include "shell/reports/UExceptionReportDlg.h"
#include "shell/reports/UGlobalMemoryLog.h"

namespace {

TGlobalMemoryLog &errorLog()
{
    static TGlobalMemoryLog log(llError, 1024);
    return log;
}

} // namespace

void TExceptionStat::Init()
{
    errorLog().Init();
}

void TExceptionStat::Done()
{
    errorLog().Done();
}

bool TExceptionStat::HasErrors()
{
    return !errorLog().Text().isEmpty();
}

void TExceptionStat::Clear()
{
    errorLog().Clear();
}

void TExceptionStat::ReportIfErrors(const QString &message)
{
    if (!HasErrors())
        return;
    ShowExceptionReport(message);
    // Clearing after the report also drops errors logged while it was open.
    Clear();
}
