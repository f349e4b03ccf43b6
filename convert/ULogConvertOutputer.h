// The outputer of unattended runs: every text, error and item summary goes
// into the run's log file and nowhere else.
#pragma once

#include "convert/UConvertOutputer.h"

class TLogConvertOutputer : public TConvertOutputer
{
public:
    TLogConvertOutputer();
    ~TLogConvertOutputer() override;

    void OnError(TConvertStatus *status) override;
    void OnMessage(TConvertStatus *status) override;
    void OnStart(TConvertStatus *status) override;
    // The descriptions of source and target (when both are set), then
    // "<n> records    Elapsed: hh:mm:ss" and the failed rows.
    void OnEnd(TConvertStatus *status) override;
    void OnProgress(TConvertStatus *status) override;
    // A log file gets no line per record.
    bool ListensToProgress() const override { return false; }
};
