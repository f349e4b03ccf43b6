/*
 * Announces the provider's name from its constructor, so creating an instance suffices.
 */
#include "platform/dac/AccessUniProvider.h"

TAccessUniProvider::TAccessUniProvider()
{
    dac::MakeProviderAvailable(GetProviderName());
}
