#include "USidesClassInit.h"

#include "U1ItemDestSetController.h"
#include "U1ItemSourceSetController.h"
#include "UConvertSessionObjectFactory.h"
#include "UGridPreviewController.h"
#include "UGridPreviewUIPackage.h"
#include "UNItemDestSetController.h"
#include "UNItemDestSetUIPackage.h"
#include "UNItemSourceSetController.h"
#include "UNItemSourceSetUIPackage.h"
#include "UNullFieldMapController.h"
#include "UNullPreviewController.h"
#include "URttiUtil.h"
#include "UShowDataSourceController.h"
#include "UShowDataSourceUIPackage.h"
#include "UTableSourceController.h"
#include "UTableSourceUIPackage.h"

namespace {

// A part made for the type it serves.
template <class T>
void RegisterTyped(const char *Name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(Name),
                                                    [](const TPartArgs &Args) { return std::make_unique<T>(Args.Type); });
}

// A part of a many-item side, made for the item type and the set type.
template <class T>
void RegisterTypedSet(const char *Name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(Name), [](const TPartArgs &Args) {
        return std::make_unique<T>(Args.Type, Args.SetType);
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
