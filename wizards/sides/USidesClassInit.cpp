/*
 * Fills the registries from which wizard parts are made. Parts that depend on a source or
 * destination type go to the session object factory under a string key, with a maker that passes
 * the type to the constructor. The preview, field map and table source classes go to TRttiUtil
 * instead. SidesClassInit has to run before a session asks for one of these parts.
 */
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

// A part of a many-item side, made for the item type and the set type.
template <class T>
void RegisterTypedSet(const char *name)
{
    // RegisterTypedPart suits classes built from the type alone; this maker passes the set type as
    // well. With T as TNItemSourceSetController, args.Type becomes itemSourceType and args.SetType
    // becomes setType.
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(name), [](const TPartArgs &args) {
        return std::make_unique<T>(args.Type, args.SetType);
    });
}

} // namespace

void SidesClassInit()
{
    using F = TConvertSessionObjectFactory;
    // The keys are the class names without their leading T. They are plain strings, so the
    // compiler won't notice if a key and the code that asks for it drift apart.
    F::RegisterTypedPart<T1ItemSourceSetController>(QStringLiteral("1ItemSourceSetController"));
    RegisterTypedSet<TNItemSourceSetController>("NItemSourceSetController");
    F::RegisterTypedPart<T1ItemDestSetController>(QStringLiteral("1ItemDestSetController"));
    // The many-item destination classes take just the item type, so they use the plain
    // registration, unlike the many-item source classes.
    F::RegisterTypedPart<TNItemDestSetController>(QStringLiteral("NItemDestSetController"));
    RegisterTypedSet<TNItemSourceSetUIPackage>("NItemSourceSetUIPackage");
    F::RegisterTypedPart<TNItemDestSetUIPackage>(QStringLiteral("NItemDestSetUIPackage"));

    // Made for the origin type: the factory hands the wrapper the type of
    // the real part it wraps.
    F::RegisterTypedPart<TShowDataSourceUIPackage>(QStringLiteral("ShowDataSourceUIPackage"));
    F::RegisterTypedPart<TShowDataSourceController>(QStringLiteral("ShowDataSourceController"));

    // No key and no type argument are given from here on: these classes are registered by class
    // alone.
    TRttiUtil::RegisterType<TGridPreviewUIPackage>();
    TRttiUtil::RegisterType<TGridPreviewController>();
    TRttiUtil::RegisterType<TNullPreviewController>();
    TRttiUtil::RegisterType<TNullFieldMapController>();

    TRttiUtil::RegisterType<TTableSourceUIPackage>();
    TRttiUtil::RegisterType<TTableSourceController>();
}
