// The destination side of a many-to-many copy: the container options (a
// target schema) receive the items, and the item destination options are
// pointed at each item's destination in turn. Only the container's keys are
// kept in the session file; the item options are set up per item.
#pragma once

#include "convert/UDestSetOptions.h"

#include <memory>

class TDestSetContainOptions;

class TNItemDestSetOptions : public TDestSetOptions
{
public:
    explicit TNItemDestSetOptions(const QString &itemDestType);
    ~TNItemDestSetOptions() override;

    // The item destination options and the container options of the type,
    // both from the process-wide factory.
    void Init() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    void AfterLoad() override;

    void SelectItem(const TReferableItems &items) override;
    QString GetDestText() const override;

    TDestSetContainOptions *ContainOptions() const { return FContainOptions.get(); }

private:
    std::unique_ptr<TDestSetContainOptions> FContainOptions;
};
