// The outputer of unattended runs: every text, error and item summary goes
// into the run's log file and nowhere else.
#pragma once

#include "convert/UConvertOutputer.h"

class TLogConvertOutputer : public TConvertOutputer
{
public:
    TLogConvertOutputer();
    ~TLogConvertOutputer() override;

    void OnError(TConvertStatus *Status) override;
    void OnMessage(TConvertStatus *Status) override;
    void OnStart(TConvertStatus *Status) override;
    // The descriptions of source and target (when both are set), then
    // "<n> records    Elapsed: hh:mm:ss" and the failed rows.
    void OnEnd(TConvertStatus *Status) override;
    void OnProgress(TConvertStatus *Status) override;
};
