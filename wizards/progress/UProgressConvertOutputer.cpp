/*
 * Shows one item's conversion on a progress monitor and in a memo as its status events arrive.
 * OnStart sets the clock, total and step, OnProgress passes on the converted count, and OnEnd
 * closes with a summary. Errors, messages and that summary go through Output, while a wait text
 * goes to the monitor alone.
 */
#include "wizards/progress/UProgressConvertOutputer.h"

#include "convert/UConvertStatus.h"
#include "wizards/progress/UGUIProgressMonitor.h"
#include "convert/UProgressTexts.h"

#include <QPlainTextEdit>

TProgressConvertOutputer::TProgressConvertOutputer() : FMonitor(std::make_unique<TGUIProgressMonitor>()) {}

TProgressConvertOutputer::~TProgressConvertOutputer() = default;

void TProgressConvertOutputer::SetControls(QProgressBar *bar, QLabel *messageLabel, QLabel *notifyLabel,
                                           QLabel *percentLabel, QPlainTextEdit *memo)
{
    FMonitor->SetControls(bar, messageLabel, notifyLabel, percentLabel);
    FMemo = memo;
}

void TProgressConvertOutputer::Reset()
{
    if (FMemo)
        FMemo->clear();
    FMonitor->Reset();
}

void TProgressConvertOutputer::Output(const QString &text)
{
    // The base call below stands outside this test, so a text still reaches it when there is no
    // memo.
    if (FMemo)
        FMemo->appendPlainText(text);
    TConvertOutputer::Output(text);
}

void TProgressConvertOutputer::OnError(TConvertStatus *status)
{
    Output(status->LastError);
}

void TProgressConvertOutputer::OnMessage(TConvertStatus *status)
{
    // What the run says while it goes on (a wait for a locked target, the
    // error limit reached) belongs in the output as it happens.
    Output(status->MessageText);
}

void TProgressConvertOutputer::OnWait(TConvertStatus *status)
{
    // The headline counts the wait down while the page stays live.
    FMonitor->SetNotify(status->WaitText);
}

void TProgressConvertOutputer::OnStart(TConvertStatus *status)
{
    // Clock, total and step are in place before the first Progress call, so the zero is reported
    // against this run's figures.
    FMonitor->StartTick = FMonitor->Now();
    FMonitor->SetTotal(status->TotalRows);
    FMonitor->SetStep(ProgressStepOfTotal(status->TotalRows));
    FMonitor->Progress(0);
}

void TProgressConvertOutputer::OnProgress(TConvertStatus *status)
{
    FMonitor->Progress(status->ConvertedCount);
}

void TProgressConvertOutputer::OnEnd(TConvertStatus *status)
{
    // TotalRows is read again here, so a total that has changed since OnStart reaches the monitor
    // before Finish does.
    FMonitor->SetTotal(status->TotalRows);
    FMonitor->Finish(status->ConvertedCount);
    const QString endText = ProgressConvertEndText(status->ConvertedCount, status->GetElapsed(),
                                                   status->SourceDescription, status->TargetDescription,
                                                   status->FailedCount);
    FMonitor->SetMessage(endText);
    Output(endText);
    const QString notify = ProgressNotifyText(status->LastError, status->MessageText);
    // An empty text leaves the headline as it stands, which may still be the last one OnWait set.
    if (!notify.isEmpty())
        FMonitor->SetNotify(notify);
}
