/*
 * Copies each chosen source item into one shared destination and keeps no settings of its own, so
 * saving and loading do nothing.
 */
#include "wizards/models/UNTo1ItemMapOptions.h"

#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "convert/USourceSetOptions.h"

TNTo1ItemMapOptions::~TNTo1ItemMapOptions() = default;

void TNTo1ItemMapOptions::SaveToFile(const QString &, const QString &) const {}

void TNTo1ItemMapOptions::LoadFromFile(const QString &, const QString &) {}

bool TNTo1ItemMapOptions::IsEqual(const TDataConvertModel *other) const
{
    SameClass<TNTo1ItemMapOptions>(other);
    return true;
}

void TNTo1ItemMapOptions::SelectItem(int itemIndex)
{
    SourceSetOptions()->SelectItem(itemIndex);
    TDestOptions *dest = DestSetOptions()->ItemDestOptions();
    dest->ManyToOne = true;
    // Of three items, index 0 sets only FirstItem and index 2 only LastItem; a lone item sets
    // both.
    dest->FirstItem = itemIndex == 0;
    dest->LastItem = itemIndex == GetItemCount() - 1;
}
