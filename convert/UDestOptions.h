// The options of one destination item: its items (target fields with their
// formats, options and flags), the writer for the current item, and the run
// flags of a many-to-one run. The table and file destinations fill it.
#pragma once

#include "convert/UDataConvertModel.h"
#include "convert/UDestItemInfo.h"

#include <QStringList>
#include <memory>

class TDataWriter;
class TDateFormatMatcher;
class TStringList;

class TDestOptions : public TDataConvertModel
{
public:
    TDestOptions();
    ~TDestOptions() override;

    // Second construction step (the makers call it): makes the writers.
    virtual void Init();

    bool IsEqual(const TDataConvertModel *other) const override;

    // Makes the writers this destination can use.
    virtual void CreateWriters() = 0;
    // Drops the chosen writer; subclasses free the writers they made.
    virtual void FreeWriters();
    // Chooses the writer for the current item.
    virtual void SelectWriter() = 0;
    // False when the item's rows are not to be copied at all.
    virtual bool NeedConvert() const;
    virtual QString GetDestText() const = 0;
    virtual QString GetDestItemName() const = 0;
    virtual void FillItems() = 0;

    // Items from the pages: a format is kept only for a date field.
    void AddItem(const TDestItemInfo &item);
    // Items from a session file: any non-empty format is kept.
    void AddStoredItem(const TDestItemInfo &item);
    void ClearItems();
    int GetItemCount() const;
    QString GetItemName(int index) const;
    QString GetItemFormat(int index) const;
    QString GetItemOption(int index) const;
    bool IsItemFlagged(int index) const;

    const QStringList &ItemNames() const { return FItemNames; }
    TStringList *ItemFormats() const { return FItemFormats.get(); }
    TStringList *ItemOptions() const { return FItemOptions.get(); }
    const QStringList &FlaggedItems() const { return FFlaggedItems; }

    // The after-load hook, then the writer for this item.
    void PrepareConvert();

    TDataWriter *DataWriter() const { return FDataWriter; }
    TDateFormatMatcher *DateFormatMatcher() const { return FDateFormatMatcher; }

    // Run flags of a many-to-one run, set by the item map for each item.
    bool ManyToOne = false;
    bool FirstItem = false;
    bool LastItem = false;
    // Set by the many-to-many item map.
    bool ManyToMany = false;

    // A later item of a many-to-one run: the first item's writer goes on.
    bool IsLaterManyToOneItem() const { return ManyToOne && !FirstItem; }
    // An item after which the writer of a many-to-one run keeps going.
    bool IsEarlierManyToOneItem() const { return ManyToOne && !LastItem; }

protected:
    void SetDataWriter(TDataWriter *writer) { FDataWriter = writer; }
    // The matcher belongs to the subclass, which must keep it alive.
    void SetDateFormatMatcher(TDateFormatMatcher *matcher) { FDateFormatMatcher = matcher; }

private:
    void AddItemWith(const TDestItemInfo &item, bool keepFormat);

    QStringList FItemNames;
    std::unique_ptr<TStringList> FItemFormats;
    std::unique_ptr<TStringList> FItemOptions;
    QStringList FFlaggedItems;
    TDataWriter *FDataWriter = nullptr;
    TDateFormatMatcher *FDateFormatMatcher = nullptr;
};
