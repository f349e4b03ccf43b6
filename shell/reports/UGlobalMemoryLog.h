// A memory appender on the "Global" logger that lives between Init and Done:
// the common ground of the run's debug log and the error statistics.
#pragma once

#include "foundation/ULog.h"

#include <QString>

#include <memory>

class TGlobalMemoryLog
{
public:
    TGlobalMemoryLog(TLogLevel level, int maxLength) : FLevel(level), FMaxLength(maxLength) {}

    // Makes the appender (empty) and adds it to "Global"; a second Init keeps it.
    void Init();
    // Takes it off the logger and frees it; the owner calls it before the
    // logger registry goes.
    void Done();
    bool Active() const { return FAppender != nullptr; }
    // The kept text, "" when not active.
    QString Text() const;
    void Clear();

private:
    TLogLevel FLevel;
    int FMaxLength;
    std::unique_ptr<TMemoryLogAppender> FAppender;
};
