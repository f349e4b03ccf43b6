// The destination column of a many-to-many item map: where each row goes,
// how a destination that does not exist yet is made, and the field map of the
// item being copied. The rows belong to the item map options.
#pragma once

#include "convert/UDataConvertModel.h"
#include "wizards/models/UItemMapItem.h"

class TDestSetOptions;
class TSourceSetOptions;

class TItemMapDestColumnOptions : public TDataConvertModel
{
public:
    ~TItemMapDestColumnOptions() override;

    // Nothing is kept by the base.
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    // Sets up the field map of the item being copied; nothing here.
    virtual void ApplyItemFieldMap(const QString &sourceItemName);
    // Makes sure the destination exists; returns the name to use (unchanged here).
    virtual QString PrepareDestItem(const QString &destName);
    // After an item was copied; nothing here.
    virtual void AfterConvertOne();
    // The destination name to use for a row.
    virtual QString GetDestNameOfRow(int row) const = 0;

    void SetItems(TItemMapItemList *items) { FItems = items; }
    TItemMapItemList *Items() const { return FItems; }
    virtual void SetSourceSetOptions(TSourceSetOptions *options) { FSourceSetOptions = options; }
    virtual void SetDestSetOptions(TDestSetOptions *options) { FDestSetOptions = options; }
    TSourceSetOptions *SourceSetOptions() const { return FSourceSetOptions; }
    TDestSetOptions *DestSetOptions() const { return FDestSetOptions; }

private:
    TItemMapItemList *FItems = nullptr;
    TSourceSetOptions *FSourceSetOptions = nullptr;
    TDestSetOptions *FDestSetOptions = nullptr;
};
