// The progress display a run draws with: a headline, a detail text and a bar
// over a count of things ("records", "tables"). The GUI monitor drives real
// controls; the mock one serves runs without a window.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TProgressMonitor : public TObject
{
public:
    // Milliseconds of the tick counter (TickCountMs) when the work started.
    double StartTick = 0;
    // The display is updated on every Step-th unit only; never below 1.
    int Step = 1;
    // What is counted, e.g. "records".
    QString UnitWord;

    // Total -1 means the total is unknown.
    virtual void SetTotal(int Total) = 0;
    virtual void Progress(int Done) = 0;
    virtual void Finish(int Done) = 0;
    virtual void Reset() = 0;
    virtual void SetNotify(const QString &Text) = 0;
    virtual void SetMessage(const QString &Text) = 0;

    void SetStep(int AStep) { Step = AStep < 1 ? 1 : AStep; }
};
