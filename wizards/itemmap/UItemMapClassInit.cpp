#include "UItemMapClassInit.h"

#include "Exception.h"
#include "UConvertSessionObjectFactory.h"
#include "UItemMapUIPackage.h"
#include "UNToNItemMapController.h"
#include "UNullItemMapController.h"
#include "UTableItemMapDestColumnController.h"
#include "UTableItemMapFiledsConfigColumnController.h"
#include "UTableItemMapSourceColumnController.h"

namespace {
template <class T>
void RegisterPlain(const char *Name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(Name),
                                                    [](const TPartArgs &) { return std::make_unique<T>(); });
}
} // namespace

void ItemMapClassInit()
{
    RegisterPlain<TItemMapUIPackage>("ItemMapUIPackage");
    RegisterPlain<TNullItemMapUIPackage>("NullItemMapUIPackage");
    RegisterPlain<TNullItemMapController>("NullItemMapController");
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("NToNItemMapController"), [](const TPartArgs &Args) {
        if (!Args.Options)
            throw Exception(QStringLiteral("No convert type options for NToNItemMapController"));
        return std::make_unique<TNToNItemMapController>(Args.Options);
    });
    RegisterPlain<TTableItemMapSourceColumnController>("TableItemMapSourceColumnController");
    RegisterPlain<TTableItemMapDestColumnController>("TableItemMapDestColumnController");
    RegisterPlain<TTableItemMapFiledsConfigColumnController>("TableItemMapFiledsConfigColumnController");
}
