// The counters, texts and events of a running copy item. The record loop
// fills it; the run outputs and progress displays listen to its events.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <functional>

class TConvertStatus : public TObject
{
public:
    using TStatusEvent = std::function<void(TConvertStatus *)>;
    // Milliseconds of a monotonic tick counter.
    using TTickSource = std::function<double()>;

    TConvertStatus();
    ~TConvertStatus() override;

    // Events; one that is not set is skipped.
    TStatusEvent OnStart;
    TStatusEvent OnEnd;
    TStatusEvent OnError;
    TStatusEvent OnMessage;
    TStatusEvent OnProgress;
    // The item waits for something outside the run (a target another
    // program holds): WaitText says for what and how long at most, counting
    // down; an empty text ends the wait.
    TStatusEvent OnWait;

    int TotalRows = 0;      // -1 when the reader cannot count its rows
    int ConvertedCount = 0;
    int FailedCount = 0;
    double StartTick = 0;
    double EndTick = 0;
    QString MessageText;
    QString WaitText;
    QString LastError;
    QString SourceDescription;
    QString TargetDescription;

    // Replaces the tick counter (tests); an empty source restores the system one.
    void SetTickSource(TTickSource source);
    double Tick() const;

    // Counters and texts cleared, start tick taken; fires OnStart.
    void Start();
    // End tick taken; fires OnEnd.
    void Finish();
    void DoError();
    void DoMessage();
    // Fired after every record, so kept inline.
    void DoProgress() { Fire(OnProgress); }
    void DoWait();
    // When the total and the converted count differ and no row failed, the
    // total becomes the converted count.
    void FixTotal();
    // Milliseconds since the start tick.
    double GetElapsed() const;

private:
    void Fire(const TStatusEvent &event)
    {
        if (event)
            event(this);
    }
    TTickSource FTickSource;
};
