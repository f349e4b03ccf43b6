/*
 * Gives the session object factory a maker under each item-map part's name, so that a session can
 * have its page package, page controller and grid columns made by string. Each name is the key
 * that the part is asked for by, so it has to stay in step with the code that asks.
 */
#include "wizards/itemmap/UItemMapClassInit.h"

#include "platform/rtl/Exception.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/itemmap/UItemMapUIPackage.h"
#include "wizards/itemmap/UNToNItemMapController.h"
#include "wizards/itemmap/UNullItemMapController.h"
#include "wizards/itemmap/UTableItemMapDestColumnController.h"
#include "wizards/mapfields/UTableItemMapFiledsConfigColumnController.h"
#include "wizards/itemmap/UTableItemMapSourceColumnController.h"

void ItemMapClassInit()
{
    using F = TConvertSessionObjectFactory;
    F::RegisterPlainPart<TItemMapUIPackage>(QStringLiteral("ItemMapUIPackage"));
    F::RegisterPlainPart<TNullItemMapUIPackage>(QStringLiteral("NullItemMapUIPackage"));
    F::RegisterPlainPart<TNullItemMapController>(QStringLiteral("NullItemMapController"));
    // This part needs a maker of its own because its constructor takes the convert type options,
    // which decide the column controllers it asks for. Missing options are reported here under the
    // part's name, before any construction starts.
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("NToNItemMapController"), [](const TPartArgs &args) {
        if (!args.Options)
            throw Exception(QStringLiteral("No convert type options for NToNItemMapController"));
        return std::make_unique<TNToNItemMapController>(args.Options);
    });
    F::RegisterPlainPart<TTableItemMapSourceColumnController>(QStringLiteral("TableItemMapSourceColumnController"));
    F::RegisterPlainPart<TTableItemMapDestColumnController>(QStringLiteral("TableItemMapDestColumnController"));
    F::RegisterPlainPart<TTableItemMapFiledsConfigColumnController>(QStringLiteral("TableItemMapFiledsConfigColumnController"));
}
