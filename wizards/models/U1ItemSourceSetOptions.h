// The source side of a one-to-one copy: one item, whose options do all the work.
#pragma once

#include "convert/USourceSetOptions.h"

class T1ItemSourceSetOptions : public TSourceSetOptions
{
public:
    explicit T1ItemSourceSetOptions(const QString &itemSourceType);
    ~T1ItemSourceSetOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    // The item options load, then sample the source (their after-load step).
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    void SelectItem(int itemIndex) override;
    int GetItemCount() const override;
    QString GetSourceText() const override;
};
