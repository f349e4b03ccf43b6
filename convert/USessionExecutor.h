// Runs a whole session: configured with the session and the outputer it
// reports to, executed once, stopped from the GUI while it runs.
#pragma once

#include "platform/rtl/RtlObject.h"

class TOutputer;
class TTaskSession;

class TSessionExecutor : public TObject
{
public:
    TSessionExecutor();
    ~TSessionExecutor() override;
    TSessionExecutor(const TSessionExecutor &) = delete;
    TSessionExecutor &operator=(const TSessionExecutor &) = delete;

    virtual void SetSession(TTaskSession *session);
    // True when the run went to its end, false when it raised.
    virtual bool Execute() = 0;
    virtual void Stop() = 0;

    void SetOutputer(TOutputer *outputer) { FOutputer = outputer; }
    // Set by the command line; nothing in the run depends on it.
    void SetUnattended(bool value) { FUnattended = value; }

    TTaskSession *Session() const { return FSession; }
    TOutputer *Outputer() const { return FOutputer; }
    bool Unattended() const { return FUnattended; }

protected:
    TTaskSession *FSession = nullptr;
    TOutputer *FOutputer = nullptr;
    bool FUnattended = false;
};
