/*
 * Turns status events into log lines by handing their texts to Output, while start and progress
 * events write nothing.
 */
#include "convert/ULogConvertOutputer.h"

#include "convert/UConvertStatus.h"
#include "convert/UProgressTexts.h"

TLogConvertOutputer::TLogConvertOutputer() = default;

TLogConvertOutputer::~TLogConvertOutputer() = default;

void TLogConvertOutputer::OnError(TConvertStatus *status)
{
    Output(status->LastError);
}

void TLogConvertOutputer::OnMessage(TConvertStatus *status)
{
    Output(status->MessageText);
}

void TLogConvertOutputer::OnStart(TConvertStatus *) {}

void TLogConvertOutputer::OnEnd(TConvertStatus *status)
{
    const QString text = LogConvertEndText(status->ConvertedCount, status->GetElapsed(), status->FailedCount);
    // The descriptions are written as a pair or not at all; if either is empty, the summary is the
    // only line.
    if (!status->SourceDescription.isEmpty() && !status->TargetDescription.isEmpty()) {
        Output(status->SourceDescription);
        Output(status->TargetDescription);
    }
    Output(text);
}

void TLogConvertOutputer::OnProgress(TConvertStatus *) {}
