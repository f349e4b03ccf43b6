/*
 * Keeps two borrowed set-option pointers and answers the item queries with neutral defaults, so a
 * concrete map has to supply only SelectItem.
 */
#include "convert/UItemMapOptions.h"

#include "convert/USourceSetOptions.h"

TItemMapOptions::TItemMapOptions() = default;
TItemMapOptions::~TItemMapOptions() = default;

void TItemMapOptions::SetSourceSetOptions(TSourceSetOptions *options)
{
    FSourceSetOptions = options;
}

void TItemMapOptions::SetDestSetOptions(TDestSetOptions *options)
{
    FDestSetOptions = options;
}

int TItemMapOptions::GetItemCount() const
{
    // Asked afresh on each call, so the count follows whichever source set is assigned.
    return FSourceSetOptions ? FSourceSetOptions->GetItemCount() : 0;
}

QString TItemMapOptions::ItemNameOf(int itemIndex) const
{
    Q_UNUSED(itemIndex);
    return QString();
}

void TItemMapOptions::AfterConvertOne(int itemIndex)
{
    Q_UNUSED(itemIndex);
}
