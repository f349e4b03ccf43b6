/*
 * Keeps a run's counters and tick times and calls the matching event handler directly, so a slow
 * handler holds up the caller.
 */
#include "convert/UConvertStatus.h"

#include "convert/UProgressMonitor.h"

TConvertStatus::TConvertStatus() = default;
TConvertStatus::~TConvertStatus() = default;

void TConvertStatus::SetTickSource(TTickSource source)
{
    FTickSource = std::move(source);
}

double TConvertStatus::Tick() const
{
    return FTickSource ? FTickSource() : MonotonicTickMs();
}

void TConvertStatus::Start()
{
    // TotalRows is left alone, so a total set before Start survives it.
    ConvertedCount = 0;
    FailedCount = 0;
    MessageText.clear();
    LastError.clear();
    StartTick = Tick();
    Fire(OnStart);
}

void TConvertStatus::Finish()
{
    EndTick = Tick();
    Fire(OnEnd);
}

void TConvertStatus::DoError() { Fire(OnError); }
void TConvertStatus::DoMessage() { Fire(OnMessage); }
void TConvertStatus::DoWait() { Fire(OnWait); }

void TConvertStatus::FixTotal()
{
    if (TotalRows != ConvertedCount && FailedCount == 0)
        TotalRows = ConvertedCount;
}

double TConvertStatus::GetElapsed() const
{
    // Reads the clock, not EndTick, so the value keeps growing after Finish.
    return Tick() - StartTick;
}
