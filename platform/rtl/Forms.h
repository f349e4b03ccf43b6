// The "process pending messages" call: the record loop and long-running
// actions use it to keep progress live and Stop clickable.
// Processing Qt's events costs a few microseconds even when nothing is
// pending, which would dominate a copy of a million rows, so the call does the
// work only when at least ProcessMessagesInterval milliseconds have passed
// since it last did; otherwise it costs one clock read.
#pragma once

constexpr int ProcessMessagesInterval = 10;

// Processes pending events when the interval has passed; does nothing when no
// QCoreApplication exists or when called off the thread that owns it.
void ProcessMessages();

// Processes pending events now, whatever the interval.
void ProcessMessagesNow();

#include <QString>

// The application's title: what the
// program shows as its name in task lists and message boxes, changed during
// a copy to show the progress. Process-wide state of the GUI run.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);
