// An outputer bound to the status of a running copy item: the status's five
// events arrive at its handlers.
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

protected:
    TConvertStatus *FStatus = nullptr;
};
