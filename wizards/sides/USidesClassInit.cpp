#include "wizards/sides/USidesClassInit.h"

#include "wizards/sides/U1ItemDestSetController.h"
#include "wizards/sides/U1ItemSourceSetController.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/preview/UGridPreviewController.h"
#include "wizards/preview/UGridPreviewUIPackage.h"
#include "wizards/sides/UNItemDestSetController.h"
#include "wizards/sides/UNItemDestSetUIPackage.h"
#include "wizards/sides/UNItemSourceSetController.h"
#include "wizards/sides/UNItemSourceSetUIPackage.h"
#include "wizards/preview/UNullFieldMapController.h"
#include "wizards/preview/UNullPreviewController.h"
#include "foundation/URttiUtil.h"
#include "wizards/preview/UShowDataSourceController.h"
#include "wizards/preview/UShowDataSourceUIPackage.h"
#include "wizards/tablesource/UTableSourceController.h"
#include "wizards/tablesource/UTableSourceUIPackage.h"

namespace {

// A part made for the type it serves.
template <class T>
void RegisterTyped(const char *name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(name),
                                                    [](const TPartArgs &args) { return std::make_unique<T>(args.Type); });
}

// A part of a many-item side, made for the item type and the set type.
template <class T>
void RegisterTypedSet(const char *name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(name), [](const TPartArgs &args) {
        return std::make_unique<T>(args.Type, args.SetType);
    });
}

} // namespace

void SidesClassInit()
{
    RegisterTyped<T1ItemSourceSetController>("1ItemSourceSetController");
    RegisterTypedSet<TNItemSourceSetController>("NItemSourceSetController");
    RegisterTyped<T1ItemDestSetController>("1ItemDestSetController");
    RegisterTyped<TNItemDestSetController>("NItemDestSetController");
    RegisterTypedSet<TNItemSourceSetUIPackage>("NItemSourceSetUIPackage");
    RegisterTyped<TNItemDestSetUIPackage>("NItemDestSetUIPackage");

    // Made for the origin type: the factory hands the wrapper the type of
    // the real part it wraps.
    RegisterTyped<TShowDataSourceUIPackage>("ShowDataSourceUIPackage");
    RegisterTyped<TShowDataSourceController>("ShowDataSourceController");

    TRttiUtil::RegisterType<TGridPreviewUIPackage>();
    TRttiUtil::RegisterType<TGridPreviewController>();
    TRttiUtil::RegisterType<TNullPreviewController>();
    TRttiUtil::RegisterType<TNullFieldMapController>();

    TRttiUtil::RegisterType<TTableSourceUIPackage>();
    TRttiUtil::RegisterType<TTableSourceController>();
}
