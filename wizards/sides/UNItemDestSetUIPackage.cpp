#include "wizards/sides/UNItemDestSetUIPackage.h"

#include "wizards/sides/USidePartCast.h"

TNItemDestSetUIPackage::TNItemDestSetUIPackage(const QString &ItemDestType)
    : FItemDestType(ItemDestType)
{
    FContainPackage = MadePartAs<TUIPackage>(RequireSessionObjectFactory().NewDestSetContainUIPackage(ItemDestType));
}

TNItemDestSetUIPackage::~TNItemDestSetUIPackage() = default;

void TNItemDestSetUIPackage::Bind(QObject *Owner)
{
    FContainPackage->Bind(Owner);
}
