// Helpers of the frame tests: a recorder of what reaches the application-wide
// exception handler, through the global logger (where the handler writes
// every message at error level).
#pragma once

#include "foundation/ULog.h"

#include <QStringList>

class TAppExceptionRecorder
{
public:
    TAppExceptionRecorder()
    {
        FAppender.SetErrorLevel();
        TLog::Global()->AddAppender(&FAppender);
    }
    ~TAppExceptionRecorder() { TLog::Global()->RemoveAppender(&FAppender); }
    TAppExceptionRecorder(const TAppExceptionRecorder &) = delete;
    TAppExceptionRecorder &operator=(const TAppExceptionRecorder &) = delete;

    // The messages, without time and level prefixes.
    QStringList Messages() const
    {
        QStringList messages;
        for (const QString &line : FAppender.GetLines()) {
            QString text = line.mid(line.indexOf(QLatin1Char('\t')) + 1);
            if (text.startsWith(QLatin1Char('[')))
                text = text.mid(text.indexOf(QLatin1Char('\t')) + 1);
            messages << text;
        }
        return messages;
    }

private:
    TMemoryLogAppender FAppender;
};
