// The whole run's debug log, kept in memory so that an exception report can
// carry it: a debug-level memory appender of 524,288 characters at most on
// the "Global" logger, from the program's start-up to its end.
#pragma once

#include <QString>

class TDebugHelper
{
public:
    TDebugHelper() = delete;

    static void Init();
    static void Done();
    // The kept text ("" outside Init and Done).
    static QString GetLogText();
    static void Clear();
};
