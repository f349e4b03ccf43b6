#include "UDebugHelper.h"

#include "ULog.h"

#include <memory>

namespace {

std::unique_ptr<TMemoryLogAppender> &appender()
{
    static std::unique_ptr<TMemoryLogAppender> log;
    return log;
}

} // namespace

void TDebugHelper::Init()
{
    if (appender())
        return;
    appender() = std::make_unique<TMemoryLogAppender>();
    appender()->Clear();
    appender()->MaxLength = 524288;
    appender()->SetDebugLevel();
    TLog::Global()->AddAppender(appender().get());
}

void TDebugHelper::Done()
{
    if (!appender())
        return;
    TLog::Global()->RemoveAppender(appender().get());
    appender().reset();
}

QString TDebugHelper::GetLogText()
{
    return appender() ? appender()->GetText() : QString();
}

void TDebugHelper::Clear()
{
    if (appender())
        appender()->Clear();
}
