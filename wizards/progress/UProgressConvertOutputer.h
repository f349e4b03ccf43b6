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
    void SetControls(QProgressBar *bar, QLabel *messageLabel, QLabel *notifyLabel, QLabel *percentLabel,
                     QPlainTextEdit *memo);

    void Reset() override;
    // A line in the memo, then the log file.
    void Output(const QString &text) override;

    void OnError(TConvertStatus *status) override;
    void OnMessage(TConvertStatus *status) override;
    void OnWait(TConvertStatus *status) override;
    void OnStart(TConvertStatus *status) override;
    void OnEnd(TConvertStatus *status) override;
    void OnProgress(TConvertStatus *status) override;

    TGUIProgressMonitor *Monitor() const { return FMonitor.get(); }

private:
    std::unique_ptr<TGUIProgressMonitor> FMonitor;
    QPlainTextEdit *FMemo = nullptr;
};
