/*
 * Points the status's event slots at this outputer's virtual handlers, so SetStatus has to come
 * before Bind; without a status, binding does nothing.
 */
#include "convert/UConvertOutputer.h"

#include "convert/UConvertStatus.h"

TConvertOutputer::TConvertOutputer() = default;

TConvertOutputer::~TConvertOutputer() = default;

void TConvertOutputer::Bind()
{
    BindStatus();
}

void TConvertOutputer::BindStatus()
{
    if (!FStatus)
        return;
    // The lambdas hold a bare this, so the slots must be cleared before this outputer is
    // destroyed.
    FStatus->OnError = [this](TConvertStatus *status) { OnError(status); };
    FStatus->OnMessage = [this](TConvertStatus *status) { OnMessage(status); };
    FStatus->OnStart = [this](TConvertStatus *status) { OnStart(status); };
    FStatus->OnEnd = [this](TConvertStatus *status) { OnEnd(status); };
    // Assigning null also removes a progress handler left by an earlier binding.
    if (ListensToProgress())
        FStatus->OnProgress = [this](TConvertStatus *status) { OnProgress(status); };
    else
        FStatus->OnProgress = nullptr;
    FStatus->OnWait = [this](TConvertStatus *status) { OnWait(status); };
}

void TConvertOutputer::OnWait(TConvertStatus *)
{
}
