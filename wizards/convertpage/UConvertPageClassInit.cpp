#include "UConvertPageClassInit.h"

#include "UConvertMiscController.h"
#include "UConvertRowsSelectController.h"
#include "UConvertSessionExecuteController.h"
#include "UConvertSessionObjectFactory.h"
#include "UNItemConvertSessionExecuteController.h"

namespace {

template <class T>
void RegisterController(const char *Name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(Name),
                                                    [](const TPartArgs &) { return std::make_unique<T>(); });
}

} // namespace

void ConvertPageClassInit()
{
    RegisterController<TConvertRowsSelectController>("ConvertRowsSelectController");
    RegisterController<TConvertMiscController>("ConvertMiscController");
    RegisterController<TConvertSessionExecuteController>("ConvertSessionExecuteController");
    RegisterController<TNItemConvertSessionExecuteController>("NItemConvertSessionExecuteController");
}
