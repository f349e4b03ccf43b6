// An outputer bound to the status of a running copy item: the status's
// events arrive at its handlers (the progress event only when it listens).
#pragma once

#include "convert/UOutputer.h"

class TConvertStatus;

class TConvertOutputer : public TOutputer
{
public:
    TConvertOutputer();
    ~TConvertOutputer() override;

    void SetStatus(TConvertStatus *status) { FStatus = status; }
    TConvertStatus *Status() const { return FStatus; }

    // BindStatus.
    void Bind() override;
    // Points the status's events at the handlers below.
    void BindStatus();

    virtual void OnError(TConvertStatus *status) = 0;
    virtual void OnMessage(TConvertStatus *status) = 0;
    virtual void OnStart(TConvertStatus *status) = 0;
    virtual void OnEnd(TConvertStatus *status) = 0;
    virtual void OnProgress(TConvertStatus *status) = 0;
    // The status's wait text changed (see TConvertStatus::OnWait); an output
    // without a live display ignores it, as the first text of a wait also
    // comes as a message.
    virtual void OnWait(TConvertStatus *status);
    // False for an output that does nothing with a record's progress: the
    // status then fires no progress event at all, so a row pays nothing
    // for it.
    virtual bool ListensToProgress() const { return true; }

protected:
    TConvertStatus *FStatus = nullptr;
};
