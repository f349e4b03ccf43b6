#include "wizards/progress/UProgressConvertOutputer.h"

#include "convert/UConvertStatus.h"
#include "wizards/progress/UGUIProgressMonitor.h"
#include "convert/UProgressTexts.h"

#include <QPlainTextEdit>

TProgressConvertOutputer::TProgressConvertOutputer() : FMonitor(std::make_unique<TGUIProgressMonitor>()) {}

TProgressConvertOutputer::~TProgressConvertOutputer() = default;

void TProgressConvertOutputer::SetControls(QProgressBar *Bar, QLabel *MessageLabel, QLabel *NotifyLabel,
                                           QLabel *PercentLabel, QPlainTextEdit *Memo)
{
    FMonitor->SetControls(Bar, MessageLabel, NotifyLabel, PercentLabel);
    FMemo = Memo;
}

void TProgressConvertOutputer::Reset()
{
    if (FMemo)
        FMemo->clear();
    FMonitor->Reset();
}

void TProgressConvertOutputer::Output(const QString &Text)
{
    if (FMemo)
        FMemo->appendPlainText(Text);
    TConvertOutputer::Output(Text);
}

void TProgressConvertOutputer::OnError(TConvertStatus *Status)
{
    Output(Status->LastError);
}

void TProgressConvertOutputer::OnMessage(TConvertStatus *Status)
{
    // What the run says while it goes on (a wait for a locked target, the
    // error limit reached) belongs in the output as it happens.
    Output(Status->MessageText);
}

void TProgressConvertOutputer::OnStart(TConvertStatus *Status)
{
    FMonitor->StartTick = FMonitor->Now();
    FMonitor->SetTotal(Status->TotalRows);
    FMonitor->SetStep(ProgressStepOfTotal(Status->TotalRows));
    FMonitor->Progress(0);
}

void TProgressConvertOutputer::OnProgress(TConvertStatus *Status)
{
    FMonitor->Progress(Status->ConvertedCount);
}

void TProgressConvertOutputer::OnEnd(TConvertStatus *Status)
{
    FMonitor->SetTotal(Status->TotalRows);
    FMonitor->Finish(Status->ConvertedCount);
    const QString endText = ProgressConvertEndText(Status->ConvertedCount, Status->GetElapsed(),
                                                   Status->SourceDescription, Status->TargetDescription,
                                                   Status->FailedCount);
    FMonitor->SetMessage(endText);
    Output(endText);
    const QString notify = ProgressNotifyText(Status->LastError, Status->MessageText);
    if (!notify.isEmpty())
        FMonitor->SetNotify(notify);
}
