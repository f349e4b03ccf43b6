// The item map of a many-to-one copy: every chosen source item goes into the
// one destination. The destination learns which item is first and last, so
// that the writer starts once before the first and ends once after the last.
#pragma once

#include "convert/UItemMapOptions.h"

class TNTo1ItemMapOptions : public TItemMapOptions
{
public:
    ~TNTo1ItemMapOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    void SelectItem(int itemIndex) override;
};
