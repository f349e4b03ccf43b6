// The item map of a many-to-many copy: a list of rows, each a source item, a
// destination item and whether it takes part. The column options of the item
// type (registered with the session object factory) keep the rows in the
// session file, make missing destinations and apply each item's field map.
#pragma once

#include "wizards/models/UItemMapItem.h"
#include "convert/UItemMapOptions.h"

#include <memory>

class TConvertTypeOptions;
class TItemMapDestColumnOptions;
class TItemMapSourceColumnOptions;

class TNToNItemMapOptions : public TItemMapOptions
{
public:
    // The column options of the source and destination types come from the
    // process-wide factory and share this object's rows.
    explicit TNToNItemMapOptions(const TConvertTypeOptions &options);
    // For tests and makers that build the parts themselves.
    TNToNItemMapOptions(std::unique_ptr<TItemMapSourceColumnOptions> sourceColumn,
                        std::unique_ptr<TItemMapDestColumnOptions> destColumn);
    ~TNToNItemMapOptions() override;

    void SetSourceSetOptions(TSourceSetOptions *options) override;
    void SetDestSetOptions(TDestSetOptions *options) override;

    // The source column's keys, then the destination column's.
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    // Same rows in the same order, and equal destination columns.
    bool IsEqual(const TDataConvertModel *other) const override;

    // The included rows.
    int GetItemCount() const override;
    // n counts included rows only.
    void SelectItem(int itemIndex) override;
    void AfterConvertOne(int itemIndex) override;
    // The source table of the n-th included row.
    QString ItemNameOf(int itemIndex) const override;

    TItemMapItemList &Items() { return FItems; }
    const TItemMapItemList &Items() const { return FItems; }
    TItemMapSourceColumnOptions *SourceColumnOptions() const { return FSourceColumn.get(); }
    TItemMapDestColumnOptions *DestColumnOptions() const { return FDestColumn.get(); }

    // The position of the n-th included row; raises
    // "TNToNItemMapOptions.GetOriginIndex(n)" when there is none.
    int GetOriginIndex(int n) const;

private:
    void ShareItems();

    TItemMapItemList FItems;
    std::unique_ptr<TItemMapSourceColumnOptions> FSourceColumn;
    std::unique_ptr<TItemMapDestColumnOptions> FDestColumn;
};
