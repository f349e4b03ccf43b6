#include "wizards/models/UNItemSourceSetOptions.h"

#include "convert/UConvertSessionObjectFactory.h"
#include "foundation/UFileUtil.h"
#include "convert/USourceOptions.h"
#include "wizards/models/USourceSetChoiceOptions.h"

namespace {
const QString SetTypeNTo1 = QStringLiteral("SetTypeNTo1");
const QString SetTypeNToN = QStringLiteral("SetTypeNToN");

// A run leaves the item options on the last item it copied, while a load
// always points them at the first chosen one. Saving and comparing see the
// item options on the first chosen item, so that a session just saved, or
// reopened and run again, is the same as a fresh load of its file.
class TOnFirstItem
{
public:
    TOnFirstItem(TSourceOptions *item, const TSourceSetChoiceOptions &choice)
        : FItem(item), FName(item->GetItemName())
    {
        FItem->SetItemName(choice.GetFirstItemName());
    }
    ~TOnFirstItem() { FItem->SetItemName(FName); }
    TOnFirstItem(const TOnFirstItem &) = delete;
    TOnFirstItem &operator=(const TOnFirstItem &) = delete;

private:
    TSourceOptions *FItem;
    QString FName;
};
} // namespace

TNItemSourceSetOptions::TNItemSourceSetOptions(const QString &itemSourceType, const QString &setType)
    : TSourceSetOptions(itemSourceType), FSetType(setType)
{
}

TNItemSourceSetOptions::~TNItemSourceSetOptions() = default;

void TNItemSourceSetOptions::Init()
{
    TSourceSetOptions::Init();
    ItemSourceOptions()->SetType = FSetType;
    FChoiceOptions = TConvertSessionObjectFactory::As<TSourceSetChoiceOptions>(
        RequireSessionObjectFactory().NewSourceSetChoiceOptions(ItemSourceType()));
}

void TNItemSourceSetOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    // The choice's keys first, then the item's: the order a load reads them
    // in. A load finds keys by name, so files written in the other order
    // load alike.
    FChoiceOptions->SaveToFile(fileName, sectionName);
    const TOnFirstItem first(ItemSourceOptions(), *FChoiceOptions);
    ItemSourceOptions()->SaveToFile(fileName, sectionName);
}

void TNItemSourceSetOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    FChoiceOptions->LoadFromFile(fileName, sectionName);
    // Many-to-many files keep per-item columns only when some item was
    // mapped; a file without any "MapColumns=" leaves the defaults.
    const bool loadItem =
        FSetType == SetTypeNTo1 || ReadTextFile(fileName).contains(QLatin1String("MapColumns="));
    if (loadItem)
        ItemSourceOptions()->LoadFromFile(fileName, sectionName);
    const QString first = FChoiceOptions->GetFirstItemName();
    ItemSourceOptions()->SetItemName(first);
    // With nothing chosen there is no item to sample.
    if (!first.isEmpty())
        ItemSourceOptions()->AfterLoad();
}

bool TNItemSourceSetOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TNItemSourceSetOptions>(other);
    const TOnFirstItem mine(ItemSourceOptions(), *FChoiceOptions);
    const TOnFirstItem theirs(that.ItemSourceOptions(), *that.FChoiceOptions);
    return FChoiceOptions->IsEqual(that.FChoiceOptions.get())
           && ItemSourceOptions()->IsEqual(that.ItemSourceOptions());
}

void TNItemSourceSetOptions::AfterLoad()
{
    FChoiceOptions->AfterLoad();
}

void TNItemSourceSetOptions::PrepareItems()
{
    FChoiceOptions->Prepare();
}

void TNItemSourceSetOptions::SelectItem(int itemIndex)
{
    FChoiceOptions->SelectItem(ItemSourceOptions(), itemIndex);
    if (FSetType == SetTypeNToN)
        ItemSourceOptions()->ClearColumnsIfNotMapped();
    ItemSourceOptions()->AfterLoad();
}

int TNItemSourceSetOptions::GetItemCount() const
{
    return FChoiceOptions->GetItemCount();
}

QString TNItemSourceSetOptions::GetSourceText() const
{
    return FChoiceOptions->GetSetText();
}
