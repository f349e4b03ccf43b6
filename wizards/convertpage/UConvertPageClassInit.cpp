#include "wizards/convertpage/UConvertPageClassInit.h"

#include "wizards/convertpage/UConvertMiscController.h"
#include "wizards/convertpage/UConvertRowsSelectController.h"
#include "wizards/convertpage/UConvertSessionExecuteController.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/convertpage/UNItemConvertSessionExecuteController.h"

namespace {

template <class T>
void RegisterController(const char *name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(name),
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
