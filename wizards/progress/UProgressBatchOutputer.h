// The many-item Convert page's progress over the items: the bar moves once
// per finished item and counts the items that did not fail.
#pragma once

#include "convert/UBatchOutputer.h"

#include <memory>

class QLabel;
class QProgressBar;
class TGUIProgressMonitor;

class TProgressBatchOutputer : public TBatchOutputer
{
public:
    TProgressBatchOutputer();
    ~TProgressBatchOutputer() override;

    // Borrowed controls; ItemsWord names what is counted ("tables").
    void SetControls(QProgressBar *bar, QLabel *messageLabel, QLabel *notifyLabel, QLabel *percentLabel,
                     const QString &itemsWord);

    void StartItem(const QString &itemName) override;
    void SetItemResult(const QString &result) override;
    void SetItemConvertedCount(int count) override;
    void SetItemTarget(const QString &targetName) override;
    void Start() override;
    void SetItemCount(int count) override;
    void ShowTotalRecords(int count) override;
    void ShowTitle(const QString &text) override;

    TGUIProgressMonitor *Monitor() const { return FMonitor.get(); }
    int Completed() const { return FCompleted; }
    int ItemCount() const { return FItemCount; }
    int ItemRowCount() const { return FRowCount; }

private:
    // The bar moves only once the item's target is known, so once per item.
    void Update();

    QString FItemName;
    QString FDestName;
    int FCompleted = 0;
    int FRowCount = 0;
    int FItemCount = 0;
    std::unique_ptr<TGUIProgressMonitor> FMonitor;
};
