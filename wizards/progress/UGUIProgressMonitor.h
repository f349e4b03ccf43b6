// The progress display of the Convert page: a bar, the detail text ("250
// records / 1000 records    Elapsed: ..."), the headline and the percentage.
// The run holds the GUI thread, so every change is repainted at once; the
// display changes only on every Step-th unit to keep that cheap.
#pragma once

#include "convert/UProgressMonitor.h"

#include <functional>

class QLabel;
class QProgressBar;

class TGUIProgressMonitor : public TProgressMonitor
{
public:
    // Milliseconds of a monotonic tick counter.
    using TTickSource = std::function<double()>;

    TGUIProgressMonitor();
    ~TGUIProgressMonitor() override;

    // Borrowed controls; any of them may be absent. The headline turns blue,
    // both texts show in full as hint, the unit word becomes "records".
    void SetControls(QProgressBar *bar, QLabel *messageLabel, QLabel *notifyLabel, QLabel *percentLabel);

    void SetTotal(int aTotal) override;
    void Progress(int done) override;
    void Finish(int done) override;
    void Reset() override;
    void SetNotify(const QString &text) override;
    void SetMessage(const QString &text) override;
    // The current detail text, four blanks, then Text.
    void AppendMessage(const QString &text);
    // The bar's position, clamped to its range; an unknown total lets the
    // range grow with the position.
    void SetPosition(int value);

    // Replaces the tick counter (tests); an empty source restores the system one.
    void SetTickSource(TTickSource source);
    double Now() const override;

    int Total = 0;
    bool TotalUnknown = false;

    QProgressBar *Bar() const { return FBar; }
    QLabel *MessageLabel() const { return FMessageLabel; }
    QLabel *NotifyLabel() const { return FNotifyLabel; }
    QLabel *PercentLabel() const { return FPercentLabel; }

private:
    void ShowPercent(int done);

    QProgressBar *FBar = nullptr;
    QLabel *FMessageLabel = nullptr;
    QLabel *FNotifyLabel = nullptr;
    QLabel *FPercentLabel = nullptr;
    TTickSource FTickSource;
};
