// The source side of a many-item copy: the choice options say which items of
// the set are copied, and the item source options are pointed at each chosen
// item in turn. The set type tells many-to-one ("SetTypeNTo1", similar items
// into one destination) from many-to-many ("SetTypeNToN").
#pragma once

#include "convert/USourceSetOptions.h"

#include <memory>

class TSourceSetChoiceOptions;

class TNItemSourceSetOptions : public TSourceSetOptions
{
public:
    TNItemSourceSetOptions(const QString &itemSourceType, const QString &setType);
    ~TNItemSourceSetOptions() override;

    // The item source options (with this set type) and the choice options of
    // the type, both from the process-wide factory.
    void Init() override;

    // The item options first, then the choice options: both write the schema
    // and show-views keys, and the choice is the one that decides them.
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    void AfterLoad() override;

    void PrepareItems() override;
    void SelectItem(int itemIndex) override;
    int GetItemCount() const override;
    QString GetSourceText() const override;

    const QString &SetType() const { return FSetType; }
    TSourceSetChoiceOptions *ChoiceOptions() const { return FChoiceOptions.get(); }

private:
    QString FSetType;
    std::unique_ptr<TSourceSetChoiceOptions> FChoiceOptions;
};
