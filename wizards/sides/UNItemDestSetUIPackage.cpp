#include "wizards/sides/UNItemDestSetUIPackage.h"

#include "wizards/sides/USidePartCast.h"

TNItemDestSetUIPackage::TNItemDestSetUIPackage(const QString &itemDestType)
    : FItemDestType(itemDestType)
{
    FContainPackage = MadePartAs<TUIPackage>(RequireSessionObjectFactory().NewDestSetContainUIPackage(itemDestType));
}

TNItemDestSetUIPackage::~TNItemDestSetUIPackage() = default;

void TNItemDestSetUIPackage::Bind(QObject *owner)
{
    FContainPackage->Bind(owner);
}
