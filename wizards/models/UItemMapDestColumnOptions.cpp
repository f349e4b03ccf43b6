/*
 * Supplies do-nothing defaults for the destination column of an item map, so a derived class has
 * to provide only the destination name of a row.
 */
#include "wizards/models/UItemMapDestColumnOptions.h"

TItemMapDestColumnOptions::~TItemMapDestColumnOptions() = default;

void TItemMapDestColumnOptions::SaveToFile(const QString &, const QString &) const {}

void TItemMapDestColumnOptions::LoadFromFile(const QString &, const QString &) {}

bool TItemMapDestColumnOptions::IsEqual(const TDataConvertModel *other) const
{
    // No stored fields are compared, so another object that gets past SameClass counts as equal.
    SameClass<TItemMapDestColumnOptions>(other);
    return true;
}

void TItemMapDestColumnOptions::ApplyItemFieldMap(const QString &sourceItemName)
{
    Q_UNUSED(sourceItemName);
}

QString TItemMapDestColumnOptions::PrepareDestItem(const QString &destName)
{
    return destName;
}

void TItemMapDestColumnOptions::AfterConvertOne() {}
