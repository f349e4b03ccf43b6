#include "wizards/progress/UGUIProgressMonitor.h"

#include "convert/UProgressTexts.h"

#include <QLabel>
#include <QPalette>
#include <QProgressBar>

#include <algorithm>

namespace {
void SetLabelText(QLabel *Label, const QString &Text, bool WithHint)
{
    if (!Label)
        return;
    Label->setText(Text);
    if (WithHint)
        Label->setToolTip(Text);
    Label->repaint();
}
} // namespace

TGUIProgressMonitor::TGUIProgressMonitor() = default;
TGUIProgressMonitor::~TGUIProgressMonitor() = default;

void TGUIProgressMonitor::SetControls(QProgressBar *Bar, QLabel *MessageLabel, QLabel *NotifyLabel,
                                      QLabel *PercentLabel)
{
    FBar = Bar;
    FMessageLabel = MessageLabel;
    FNotifyLabel = NotifyLabel;
    FPercentLabel = PercentLabel;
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

void TGUIProgressMonitor::SetTotal(int ATotal)
{
    TotalUnknown = ATotal == -1;
    if (FBar)
        FBar->setMaximum(TotalUnknown ? 0 : std::max(0, ATotal));
    Total = ATotal;
}

void TGUIProgressMonitor::SetPosition(int Value)
{
    if (!FBar)
        return;
    // The maximum first: QProgressBar ignores a value outside its range.
    if (TotalUnknown)
        FBar->setMaximum(Value + 1);
    FBar->setValue(std::clamp(Value, 0, std::max(0, FBar->maximum())));
    FBar->repaint();
}

void TGUIProgressMonitor::ShowPercent(int Done)
{
    if (Total <= 0)
        return;
    SetLabelText(FPercentLabel, ProgressPercentText(Done, Total), false);
}

void TGUIProgressMonitor::Progress(int Done)
{
    if (Step == 0)
        Step = 1;
    if (Done % Step != 0)
        return;
    SetPosition(Done);
    ShowPercent(Done);
    const double elapsed = Now() - StartTick;
    SetMessage(ProgressMessageText(Done, Total, UnitWord, elapsed));
}

void TGUIProgressMonitor::Finish(int Done)
{
    SetPosition(Done);
    if (FBar) {
        if (TotalUnknown)
            FBar->setMaximum(std::max(0, Done));
        // A maximum of 0 draws a busy bar: a finished empty run shows an
        // empty one instead.
        if (FBar->maximum() == 0)
            FBar->setMaximum(1);
        FBar->repaint();
    }
    ShowPercent(Done);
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

void TGUIProgressMonitor::SetNotify(const QString &Text)
{
    SetLabelText(FNotifyLabel, Text, true);
}

void TGUIProgressMonitor::SetMessage(const QString &Text)
{
    SetLabelText(FMessageLabel, Text, true);
}

void TGUIProgressMonitor::AppendMessage(const QString &Text)
{
    const QString current = FMessageLabel ? FMessageLabel->text() : QString();
    SetMessage(current + QStringLiteral("    ") + Text);
}

void TGUIProgressMonitor::SetTickSource(TTickSource Source)
{
    FTickSource = std::move(Source);
}

double TGUIProgressMonitor::Now() const
{
    return FTickSource ? FTickSource() : MonotonicTickMs();
}
