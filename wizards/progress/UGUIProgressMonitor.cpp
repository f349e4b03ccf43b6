/*
 * Shows the counts reported by a run on a bar and three labels, skipping controls that are absent.
 * SetControls comes first and clears the display, SetTotal picks a fixed range or a busy bar,
 * Progress updates bar, percentage and message, and Finish settles the bar. The total, the step
 * and the start tick are the state these calls share.
 */
#include "wizards/progress/UGUIProgressMonitor.h"

#include "convert/UProgressTexts.h"
#include "platform/gui/UCaptions.h"

#include <QLabel>
#include <QPalette>
#include <QProgressBar>

#include <algorithm>

namespace {
void SetLabelText(QLabel *label, const QString &text, bool withHint)
{
    if (!label)
        return;
    label->setText(text);
    // The texts end in blanks that space them on the window, not in speech.
    label->setAccessibleName(AccessibleText(text));
    if (withHint)
        label->setToolTip(text);
    label->repaint();
}
} // namespace

TGUIProgressMonitor::TGUIProgressMonitor() = default;
TGUIProgressMonitor::~TGUIProgressMonitor() = default;

void TGUIProgressMonitor::SetControls(QProgressBar *bar, QLabel *messageLabel, QLabel *notifyLabel,
                                      QLabel *percentLabel)
{
    FBar = bar;
    FMessageLabel = messageLabel;
    FNotifyLabel = notifyLabel;
    FPercentLabel = percentLabel;
    if (FBar)
        FBar->setMinimum(0);
    if (FNotifyLabel) {
        QPalette palette = FNotifyLabel->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        FNotifyLabel->setPalette(palette);
    }
    UnitWord = QStringLiteral("records");
    Reset();
}

void TGUIProgressMonitor::SetTotal(int aTotal)
{
    // A total of -1 means unknown. A maximum of 0 over a minimum of 0 makes QProgressBar draw a
    // busy bar, and ShowPercent shows nothing as long as the total is not positive.
    TotalUnknown = aTotal == -1;
    if (FBar)
        FBar->setMaximum(TotalUnknown ? 0 : std::max(0, aTotal));
    Total = aTotal;
}

void TGUIProgressMonitor::SetPosition(int value)
{
    if (!FBar)
        return;
    // The maximum first: QProgressBar ignores a value outside its range.
    if (TotalUnknown)
        FBar->setMaximum(value + 1);
    // With a total of 100, position 130 is drawn as 100. With an unknown total, position 7 has
    // just set the maximum to 8, so the bar does not look full before Finish.
    FBar->setValue(std::clamp(value, 0, std::max(0, FBar->maximum())));
    FBar->repaint();
}

void TGUIProgressMonitor::ShowPercent(int done)
{
    if (Total <= 0)
        return;
    SetLabelText(FPercentLabel, ProgressPercentText(done, Total), false);
}

void TGUIProgressMonitor::Progress(int done)
{
    // A step of 0 would make the remainder below a division by zero. With a step of 50, a count of
    // 120 is skipped and 150 is shown.
    if (Step == 0)
        Step = 1;
    if (done % Step != 0)
        return;
    SetPosition(done);
    ShowPercent(done);
    // Elapsed time is a difference of two ticks, so the start tick must come from the same source
    // as Now.
    const double elapsed = Now() - StartTick;
    SetMessage(ProgressMessageText(done, Total, UnitWord, elapsed));
}

void TGUIProgressMonitor::Finish(int done)
{
    SetPosition(done);
    if (FBar) {
        // The final count becomes the range: after 250 units the maximum drops from 251 to 250 and
        // the bar is full.
        if (TotalUnknown)
            FBar->setMaximum(std::max(0, done));
        // A maximum of 0 draws a busy bar: a finished empty run shows an
        // empty one instead.
        if (FBar->maximum() == 0)
            FBar->setMaximum(1);
        FBar->repaint();
    }
    ShowPercent(done);
}

void TGUIProgressMonitor::Reset()
{
    if (FBar) {
        FBar->setValue(0);
        FBar->repaint();
    }
    SetLabelText(FMessageLabel, QString(), false);
    SetLabelText(FPercentLabel, QString(), false);
    SetLabelText(FNotifyLabel, QString(), false);
}

void TGUIProgressMonitor::SetNotify(const QString &text)
{
    SetLabelText(FNotifyLabel, text, true);
}

void TGUIProgressMonitor::SetMessage(const QString &text)
{
    SetLabelText(FMessageLabel, text, true);
}

void TGUIProgressMonitor::AppendMessage(const QString &text)
{
    // The label itself stores the current text; without a label there is nothing to extend.
    const QString current = FMessageLabel ? FMessageLabel->text() : QString();
    SetMessage(current + QStringLiteral("    ") + text);
}

void TGUIProgressMonitor::SetTickSource(TTickSource source)
{
    FTickSource = std::move(source);
}

double TGUIProgressMonitor::Now() const
{
    return FTickSource ? FTickSource() : MonotonicTickMs();
}
