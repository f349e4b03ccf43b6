/*
 * Has the factory make the item options for the stored source type; until Init() has run,
 * ItemSourceOptions() returns null. The other hooks do nothing unless a subclass overrides them.
 */
#include "convert/USourceSetOptions.h"

#include "convert/UItemOptionsFactory.h"
#include "convert/USourceOptions.h"

TSourceSetOptions::TSourceSetOptions(const QString &itemSourceType) : FItemSourceType(itemSourceType) {}

TSourceSetOptions::~TSourceSetOptions() = default;

void TSourceSetOptions::Init()
{
    FItemSourceOptions = RequireItemOptionsFactory().NewSourceOptions(FItemSourceType);
}

void TSourceSetOptions::PrepareItems() {}

void TSourceSetOptions::MarkSucceededItems(const QStringList &itemNames)
{
    Q_UNUSED(itemNames);
}
