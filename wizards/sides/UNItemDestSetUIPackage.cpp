/*
 * Wraps the container's UI package, made by the factory for the item type, and passes Bind on to
 * it. TNItemDestSetController later binds its container controller to this same part.
 */
#include "wizards/sides/UNItemDestSetUIPackage.h"

#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"

TNItemDestSetUIPackage::TNItemDestSetUIPackage(const QString &itemDestType)
    : FItemDestType(itemDestType)
{
    FContainPackage = TConvertSessionObjectFactory::As<TUIPackage>(RequireSessionObjectFactory().NewDestSetContainUIPackage(itemDestType));
}

TNItemDestSetUIPackage::~TNItemDestSetUIPackage() = default;

void TNItemDestSetUIPackage::Bind(QObject *owner)
{
    FContainPackage->Bind(owner);
}
