#include "wizards/progress/UProgressBatchOutputer.h"

#include "wizards/progress/UGUIProgressMonitor.h"

TProgressBatchOutputer::TProgressBatchOutputer() : FMonitor(std::make_unique<TGUIProgressMonitor>()) {}

TProgressBatchOutputer::~TProgressBatchOutputer() = default;

void TProgressBatchOutputer::SetControls(QProgressBar *Bar, QLabel *MessageLabel, QLabel *NotifyLabel,
                                         QLabel *PercentLabel, const QString &ItemsWord)
{
    FMonitor->SetControls(Bar, MessageLabel, NotifyLabel, PercentLabel);
    FMonitor->UnitWord = ItemsWord;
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

void TProgressBatchOutputer::SetItemCount(int Count)
{
    FMonitor->SetTotal(Count);
    FItemCount = Count;
}

void TProgressBatchOutputer::StartItem(const QString &ItemName)
{
    FItemName = ItemName;
    FDestName.clear();
    FRowCount = 0;
}

void TProgressBatchOutputer::SetItemResult(const QString &Result)
{
    if (Result != QLatin1String("Failed"))
        ++FCompleted;
    Update();
}

void TProgressBatchOutputer::SetItemConvertedCount(int Count)
{
    FRowCount = Count;
    Update();
}

void TProgressBatchOutputer::SetItemTarget(const QString &TargetName)
{
    FDestName = TargetName;
    Update();
}

void TProgressBatchOutputer::Update()
{
    if (!FItemName.isEmpty() && !FDestName.isEmpty())
        FMonitor->Progress(FCompleted);
}

void TProgressBatchOutputer::ShowTotalRecords(int Count)
{
    FMonitor->AppendMessage(QStringLiteral("Total Records: ") + QString::number(Count));
}

void TProgressBatchOutputer::ShowTitle(const QString &Text)
{
    FMonitor->SetNotify(Text);
}
