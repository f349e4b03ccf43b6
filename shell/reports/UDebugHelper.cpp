/*
 * Forwards the debug-log calls to one shared TGlobalMemoryLog, which is built when the first of
 * them is made.
 */
#include "shell/reports/UDebugHelper.h"

#include "shell/reports/UGlobalMemoryLog.h"

namespace {

TGlobalMemoryLog &debugLog()
{
    static TGlobalMemoryLog log(llDebug, 524288);
    return log;
}

} // namespace

void TDebugHelper::Init()
{
    debugLog().Init();
}

void TDebugHelper::Done()
{
    debugLog().Done();
}

QString TDebugHelper::GetLogText()
{
    return debugLog().Text();
}

void TDebugHelper::Clear()
{
    debugLog().Clear();
}
