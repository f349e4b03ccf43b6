/*
 * Passes saving, loading, comparing and describing on to a container object, and uses that
 * container to set up the item destination options for one item at a time. Init must run first: it
 * creates the container, which the methods below use without a check.
 */
#include "wizards/models/UNItemDestSetOptions.h"

#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UDestOptions.h"
#include "wizards/models/UDestSetContainOptions.h"

TNItemDestSetOptions::TNItemDestSetOptions(const QString &itemDestType) : TDestSetOptions(itemDestType) {}

TNItemDestSetOptions::~TNItemDestSetOptions() = default;

void TNItemDestSetOptions::Init()
{
    TDestSetOptions::Init();
    // The factory is asked by item destination type, so the container fits the kind of item it has
    // to configure.
    FContainOptions = TConvertSessionObjectFactory::As<TDestSetContainOptions>(
        RequireSessionObjectFactory().NewDestSetContainOptions(ItemDestType()));
}

void TNItemDestSetOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    FContainOptions->SaveToFile(fileName, sectionName);
}

void TNItemDestSetOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    FContainOptions->LoadFromFile(fileName, sectionName);
}

bool TNItemDestSetOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TNItemDestSetOptions>(other);
    return FContainOptions->IsEqual(that.FContainOptions.get());
}

void TNItemDestSetOptions::AfterLoad()
{
    // Only the container is told here; the item options get their AfterLoad in SelectItem, once an
    // item is known.
    FContainOptions->AfterLoad();
}

void TNItemDestSetOptions::SelectItem(const TReferableItems &items)
{
    // The container must fill in the item options first, so that their AfterLoad runs with the
    // values of the new item.
    FContainOptions->SelectItem(ItemDestOptions(), items);
    ItemDestOptions()->AfterLoad();
}

QString TNItemDestSetOptions::GetDestText() const
{
    return FContainOptions->GetDestText();
}
