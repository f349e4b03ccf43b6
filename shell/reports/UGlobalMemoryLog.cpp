/*
 * Owns the appender while the logger holds a plain pointer to it, so it is taken off the logger
 * before it is freed.
 */
#include "shell/reports/UGlobalMemoryLog.h"

void TGlobalMemoryLog::Init()
{
    if (FAppender)
        return;
    FAppender = std::make_unique<TMemoryLogAppender>();
    // Set before registration, so no message arrives under default limits.
    FAppender->Level = FLevel;
    FAppender->MaxLength = FMaxLength;
    TLog::Global()->AddAppender(FAppender.get());
}

void TGlobalMemoryLog::Done()
{
    if (!FAppender)
        return;
    TLog::Global()->RemoveAppender(FAppender.get());
    FAppender.reset();
}

QString TGlobalMemoryLog::Text() const
{
    return FAppender ? FAppender->GetText() : QString();
}

void TGlobalMemoryLog::Clear()
{
    if (FAppender)
        FAppender->Clear();
}
