// The progress display a run draws with: a headline, a detail text and a bar
// over a count of things ("records", "tables"). The GUI monitor drives real
// controls; the mock one serves runs without a window.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TProgressMonitor : public TObject
{
public:
    // Now() when the work started. Whoever starts the work sets it from the
    // same monitor's Now(), so that start and elapsed time share one clock.
    double StartTick = 0;
    // The display is updated on every Step-th unit only; never below 1.
    int Step = 1;
    // What is counted, e.g. "records".
    QString UnitWord;

    // Total -1 means the total is unknown.
    virtual void SetTotal(int total) = 0;
    virtual void Progress(int done) = 0;
    virtual void Finish(int done) = 0;
    virtual void Reset() = 0;
    virtual void SetNotify(const QString &text) = 0;
    virtual void SetMessage(const QString &text) = 0;

    void SetStep(int aStep) { Step = aStep < 1 ? 1 : aStep; }

    // Milliseconds of the monitor's clock: the process's monotonic tick
    // counter (MonotonicTickMs) unless a monitor has a clock of its own.
    virtual double Now() const;
};

// Milliseconds since the process first asked, from the monotonic clock: one
// counter for every part of the program that measures a run.
double MonotonicTickMs();
