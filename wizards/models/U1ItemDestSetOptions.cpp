/*
 * Hands the set's saving, loading, comparing and display text to the options of its one item, with
 * file and section names passed on unchanged.
 */
#include "wizards/models/U1ItemDestSetOptions.h"

#include "convert/UDestOptions.h"

T1ItemDestSetOptions::T1ItemDestSetOptions(const QString &itemDestType) : TDestSetOptions(itemDestType) {}

T1ItemDestSetOptions::~T1ItemDestSetOptions() = default;

void T1ItemDestSetOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    ItemDestOptions()->SaveToFile(fileName, sectionName);
}

void T1ItemDestSetOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    ItemDestOptions()->LoadFromFile(fileName, sectionName);
    // Has to follow the load, since this step works on the settings just read.
    ItemDestOptions()->AfterLoad();
}

bool T1ItemDestSetOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<T1ItemDestSetOptions>(other);
    return ItemDestOptions()->IsEqual(that.ItemDestOptions());
}

void T1ItemDestSetOptions::SelectItem(const TReferableItems &items)
{
    // With one fixed item there is nothing to choose, so the names are ignored.
    Q_UNUSED(items);
}

QString T1ItemDestSetOptions::GetDestText() const
{
    return ItemDestOptions()->GetDestText();
}
