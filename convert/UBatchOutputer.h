// The per-item result table of a run with several items: the executor hands
// it each item's name, result, row count and target, and the totals.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TBatchOutputer : public TObject
{
public:
    ~TBatchOutputer() override;

    virtual void StartItem(const QString &itemName) = 0;
    virtual void SetItemResult(const QString &result) = 0;
    virtual void SetItemConvertedCount(int count) = 0;
    virtual void SetItemTarget(const QString &targetName) = 0;
    virtual void Start() = 0;
    virtual void SetItemCount(int count) = 0;
    virtual void ShowTotalRecords(int count) = 0;
    virtual void ShowTitle(const QString &text) = 0;
};
