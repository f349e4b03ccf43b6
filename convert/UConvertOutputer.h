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

    void SetStatus(TConvertStatus *Status) { FStatus = Status; }
    TConvertStatus *Status() const { return FStatus; }

    // BindStatus.
    void Bind() override;
    // Points the status's events at the handlers below.
    void BindStatus();

    virtual void OnError(TConvertStatus *Status) = 0;
    virtual void OnMessage(TConvertStatus *Status) = 0;
    virtual void OnStart(TConvertStatus *Status) = 0;
    virtual void OnEnd(TConvertStatus *Status) = 0;
    virtual void OnProgress(TConvertStatus *Status) = 0;

protected:
    TConvertStatus *FStatus = nullptr;
};
