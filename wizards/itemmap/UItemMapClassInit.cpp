#include "wizards/itemmap/UItemMapClassInit.h"

#include "platform/rtl/Exception.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/itemmap/UItemMapUIPackage.h"
#include "wizards/itemmap/UNToNItemMapController.h"
#include "wizards/itemmap/UNullItemMapController.h"
#include "wizards/itemmap/UTableItemMapDestColumnController.h"
#include "wizards/mapfields/UTableItemMapFiledsConfigColumnController.h"
#include "wizards/itemmap/UTableItemMapSourceColumnController.h"

namespace {
template <class T>
void RegisterPlain(const char *name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(name),
                                                    [](const TPartArgs &) { return std::make_unique<T>(); });
}
} // namespace

void ItemMapClassInit()
{
    RegisterPlain<TItemMapUIPackage>("ItemMapUIPackage");
    RegisterPlain<TNullItemMapUIPackage>("NullItemMapUIPackage");
    RegisterPlain<TNullItemMapController>("NullItemMapController");
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("NToNItemMapController"), [](const TPartArgs &args) {
        if (!args.Options)
            throw Exception(QStringLiteral("No convert type options for NToNItemMapController"));
        return std::make_unique<TNToNItemMapController>(args.Options);
    });
    RegisterPlain<TTableItemMapSourceColumnController>("TableItemMapSourceColumnController");
    RegisterPlain<TTableItemMapDestColumnController>("TableItemMapDestColumnController");
    RegisterPlain<TTableItemMapFiledsConfigColumnController>("TableItemMapFiledsConfigColumnController");
}
