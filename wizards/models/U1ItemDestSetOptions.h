// The destination side of a one-to-one or many-to-one copy: one item.
#pragma once

#include "convert/UDestSetOptions.h"

class T1ItemDestSetOptions : public TDestSetOptions
{
public:
    explicit T1ItemDestSetOptions(const QString &itemDestType);
    ~T1ItemDestSetOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    // The item options load, then read the target's structure.
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    void SelectItem(const TReferableItems &items) override;
    QString GetDestText() const override;
};
