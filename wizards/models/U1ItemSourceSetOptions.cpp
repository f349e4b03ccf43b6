/*
 * Hands the set's saving, loading, comparing and display text to the options of its one item, and
 * answers the questions about several items with fixed results.
 */
#include "wizards/models/U1ItemSourceSetOptions.h"

#include "convert/USourceOptions.h"

T1ItemSourceSetOptions::T1ItemSourceSetOptions(const QString &itemSourceType) : TSourceSetOptions(itemSourceType) {}

T1ItemSourceSetOptions::~T1ItemSourceSetOptions() = default;

void T1ItemSourceSetOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    ItemSourceOptions()->SaveToFile(fileName, sectionName);
}

void T1ItemSourceSetOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    ItemSourceOptions()->LoadFromFile(fileName, sectionName);
    // Has to follow the load, since this step works on the settings just read.
    ItemSourceOptions()->AfterLoad();
}

bool T1ItemSourceSetOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<T1ItemSourceSetOptions>(other);
    return ItemSourceOptions()->IsEqual(that.ItemSourceOptions());
}

void T1ItemSourceSetOptions::SelectItem(int itemIndex)
{
    Q_UNUSED(itemIndex);
}

int T1ItemSourceSetOptions::GetItemCount() const
{
    // Fixed at one, which fits SelectItem ignoring its index: a loop over the items makes a single
    // pass.
    return 1;
}

QString T1ItemSourceSetOptions::GetSourceText() const
{
    return ItemSourceOptions()->GetSourceText();
}
