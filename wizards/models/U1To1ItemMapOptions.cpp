/*
 * Holds no state, so saving, loading and selecting do nothing.
 */
#include "wizards/models/U1To1ItemMapOptions.h"

T1To1ItemMapOptions::~T1To1ItemMapOptions() = default;

void T1To1ItemMapOptions::SaveToFile(const QString &, const QString &) const {}

void T1To1ItemMapOptions::LoadFromFile(const QString &, const QString &) {}

bool T1To1ItemMapOptions::IsEqual(const TDataConvertModel *other) const
{
    // Called only for its check of the other object's class; there is no data to compare.
    SameClass<T1To1ItemMapOptions>(other);
    return true;
}

void T1To1ItemMapOptions::SelectItem(int itemIndex)
{
    Q_UNUSED(itemIndex);
}
