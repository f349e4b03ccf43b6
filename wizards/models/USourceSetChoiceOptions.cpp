/*
 * Supplies the neutral defaults for a set of chosen source items: names pass through unchanged and
 * preparation does nothing, until a subclass overrides them.
 */
#include "wizards/models/USourceSetChoiceOptions.h"

TSourceSetChoiceOptions::~TSourceSetChoiceOptions() = default;

QString TSourceSetChoiceOptions::MapName(const QString &name) const
{
    return name;
}

QString TSourceSetChoiceOptions::MapNameBack(const QString &name) const
{
    return name;
}

QString TSourceSetChoiceOptions::NameForNewItem(const QString &sourceName) const
{
    return sourceName;
}

void TSourceSetChoiceOptions::Prepare() {}
