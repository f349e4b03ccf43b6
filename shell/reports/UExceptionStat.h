// Were errors logged since the last look? An error-level memory appender on
// "Global" for the GUI run, so that a copy run that logged errors offers the
// exception report at its end.
#pragma once

#include <QString>

class TExceptionStat
{
public:
    TExceptionStat() = delete;

    static void Init();
    static void Done();
    // True when the appender exists and holds text.
    static bool HasErrors();
    static void Clear();
    // When errors were logged: the exception report with the message, then
    // the statistics are cleared.
    static void ReportIfErrors(const QString &message);
};
