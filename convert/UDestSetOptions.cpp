#include "convert/UDestSetOptions.h"

#include "convert/UDestOptions.h"
#include "convert/UItemOptionsFactory.h"

TDestSetOptions::TDestSetOptions(const QString &itemDestType) : FItemDestType(itemDestType) {}

TDestSetOptions::~TDestSetOptions()
{
    // The writers go before the options that chose them.
    if (FItemDestOptions)
        FItemDestOptions->FreeWriters();
}

void TDestSetOptions::Init()
{
    FItemDestOptions = RequireItemOptionsFactory().NewDestOptions(FItemDestType);
}
