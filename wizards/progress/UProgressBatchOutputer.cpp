/*
 * Turns the events of a batch run into calls on a progress monitor that it owns. Start clears the
 * counts and SetItemCount gives the monitor its total. The setters for an item's target, row count
 * and result all end in Update, which passes on how many items have not failed so far.
 */
#include "wizards/progress/UProgressBatchOutputer.h"

#include "wizards/progress/UGUIProgressMonitor.h"

TProgressBatchOutputer::TProgressBatchOutputer() : FMonitor(std::make_unique<TGUIProgressMonitor>()) {}

TProgressBatchOutputer::~TProgressBatchOutputer() = default;

void TProgressBatchOutputer::SetControls(QProgressBar *bar, QLabel *messageLabel, QLabel *notifyLabel,
                                         QLabel *percentLabel, const QString &itemsWord)
{
    FMonitor->SetControls(bar, messageLabel, notifyLabel, percentLabel);
    FMonitor->UnitWord = itemsWord;
    FMonitor->Step = 1;
}

void TProgressBatchOutputer::Start()
{
    FMonitor->Reset();
    FMonitor->StartTick = FMonitor->Now();
    FItemName.clear();
    FDestName.clear();
    FCompleted = 0;
    FRowCount = 0;
}

void TProgressBatchOutputer::SetItemCount(int count)
{
    FMonitor->SetTotal(count);
    FItemCount = count;
}

void TProgressBatchOutputer::StartItem(const QString &itemName)
{
    FItemName = itemName;
    // Dropping the previous item's target keeps Update silent until SetItemTarget names the new
    // one.
    FDestName.clear();
    FRowCount = 0;
}

void TProgressBatchOutputer::SetItemResult(const QString &result)
{
    // Any text but exactly "Failed" counts as completed, an empty one included: three results with
    // one "Failed" among them leave FCompleted at 2.
    if (result != QLatin1String("Failed"))
        ++FCompleted;
    Update();
}

void TProgressBatchOutputer::SetItemConvertedCount(int count)
{
    FRowCount = count;
    Update();
}

void TProgressBatchOutputer::SetItemTarget(const QString &targetName)
{
    FDestName = targetName;
    Update();
}

void TProgressBatchOutputer::Update()
{
    if (!FItemName.isEmpty() && !FDestName.isEmpty())
        FMonitor->Progress(FCompleted);
}

void TProgressBatchOutputer::ShowTotalRecords(int count)
{
    FMonitor->AppendMessage(QStringLiteral("Total Records: ") + QString::number(count));
}

void TProgressBatchOutputer::ShowTitle(const QString &text)
{
    FMonitor->SetNotify(text);
}
