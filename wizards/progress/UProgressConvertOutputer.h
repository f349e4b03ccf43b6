// The Convert page's outputer of one item: the status's events drive the
// progress display, every text goes to the output memo and the log file.
#pragma once

#include "convert/UConvertOutputer.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class TGUIProgressMonitor;

class TProgressConvertOutputer : public TConvertOutputer
{
public:
    TProgressConvertOutputer();
    ~TProgressConvertOutputer() override;

    // Borrowed controls; the memo may be absent.
    void SetControls(QProgressBar *Bar, QLabel *MessageLabel, QLabel *NotifyLabel, QLabel *PercentLabel,
                     QPlainTextEdit *Memo);

    void Reset() override;
    // A line in the memo, then the log file.
    void Output(const QString &Text) override;

    void OnError(TConvertStatus *Status) override;
    void OnMessage(TConvertStatus *Status) override;
    void OnStart(TConvertStatus *Status) override;
    void OnEnd(TConvertStatus *Status) override;
    void OnProgress(TConvertStatus *Status) override;

    TGUIProgressMonitor *Monitor() const { return FMonitor.get(); }

private:
    std::unique_ptr<TGUIProgressMonitor> FMonitor;
    QPlainTextEdit *FMemo = nullptr;
};
