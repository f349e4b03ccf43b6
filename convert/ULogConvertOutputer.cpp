#include "convert/ULogConvertOutputer.h"

#include "convert/UConvertStatus.h"
#include "convert/UProgressTexts.h"

TLogConvertOutputer::TLogConvertOutputer() = default;

TLogConvertOutputer::~TLogConvertOutputer() = default;

void TLogConvertOutputer::OnError(TConvertStatus *Status)
{
    Output(Status->LastError);
}

void TLogConvertOutputer::OnMessage(TConvertStatus *Status)
{
    Output(Status->MessageText);
}

void TLogConvertOutputer::OnStart(TConvertStatus *) {}

void TLogConvertOutputer::OnEnd(TConvertStatus *Status)
{
    const QString text = LogConvertEndText(Status->ConvertedCount, Status->GetElapsed(), Status->FailedCount);
    if (!Status->SourceDescription.isEmpty() && !Status->TargetDescription.isEmpty()) {
        Output(Status->SourceDescription);
        Output(Status->TargetDescription);
    }
    Output(text);
}

void TLogConvertOutputer::OnProgress(TConvertStatus *) {}
