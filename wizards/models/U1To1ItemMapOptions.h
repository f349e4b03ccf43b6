// The item map of a one-to-one copy: one item, nothing to map or keep.
#pragma once

#include "convert/UItemMapOptions.h"

class T1To1ItemMapOptions : public TItemMapOptions
{
public:
    ~T1To1ItemMapOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    void SelectItem(int itemIndex) override;
};
