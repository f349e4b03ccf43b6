#include "UAccessDBClassInit.h"

#include "AccessEngine.h"
#include "AccessUniProvider.h"
#include "UAccessDBLogonOption.h"
#include "UAccessStructureClassInit.h"
#include "URttiUtil.h"

void AccessDBClassInit()
{
    dac::RegisterDacProviders();
    TRttiUtil::RegisterClass(TAccessUniProvider::QualifiedClassName(),
                             []() -> std::unique_ptr<TObject> { return std::make_unique<TAccessUniProvider>(); });
    TRttiUtil::RegisterType<TAccessDBLogonOption>();
    RegisterAccessStructureClasses();
    try {
        dac::RegisterAccessOdbcDriver();
    } catch (const std::exception &) {
        // The machine store cannot be written: the seeded driver list stands.
    }
}
