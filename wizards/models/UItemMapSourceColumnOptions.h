// The source column of a many-to-many item map: which source items the rows
// name. The rows belong to the item map options; this part only refers to them.
#pragma once

#include "convert/UDataConvertModel.h"
#include "wizards/models/UItemMapItem.h"

#include <QStringList>

class TSourceSetOptions;

class TItemMapSourceColumnOptions : public TDataConvertModel
{
public:
    ~TItemMapSourceColumnOptions() override;

    // Nothing is kept by the base.
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    void SetItems(TItemMapItemList *items) { FItems = items; }
    TItemMapItemList *Items() const { return FItems; }
    virtual void SetSourceSetOptions(TSourceSetOptions *options) { FSourceSetOptions = options; }
    TSourceSetOptions *SourceSetOptions() const { return FSourceSetOptions; }

    // The source names of all rows, included or not.
    QStringList GetItemNames() const;
    // One included row per name, the destination empty.
    void SetItemNames(const QStringList &names);

private:
    TItemMapItemList *FItems = nullptr;
    TSourceSetOptions *FSourceSetOptions = nullptr;
};
