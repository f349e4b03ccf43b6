#include "AccessUniProvider.h"

TAccessUniProvider::TAccessUniProvider()
{
    dac::MakeProviderAvailable(GetProviderName());
}
