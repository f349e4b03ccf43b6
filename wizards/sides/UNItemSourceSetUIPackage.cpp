#include "wizards/sides/UNItemSourceSetUIPackage.h"

#include "wizards/sides/USidePartCast.h"
#include "wizards/sides/USourceUIPackage.h"

TNItemSourceSetUIPackage::TNItemSourceSetUIPackage(const QString &ItemSourceType, const QString &SetType)
    : FItemSourceType(ItemSourceType), FSetType(SetType)
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FChoicePackage = MadePartAs<TUIPackage>(factory.NewSourceSetChoiceUIPackage(ItemSourceType));
    if (TConvertSessionObjectFactory::IsFileType(ItemSourceType)) {
        FItemSourcePackage = MadePartAs<TSourceUIPackage>(factory.NewSourceUIPackage(ItemSourceType));
        FItemSourcePackage->SetType = SetType;
    }
}

TNItemSourceSetUIPackage::~TNItemSourceSetUIPackage() = default;

TUIPackage *TNItemSourceSetUIPackage::ItemSourcePart() const
{
    return FItemSourcePackage.get();
}

void TNItemSourceSetUIPackage::Bind(QObject *Owner)
{
    FChoicePackage->Bind(Owner);
    if (FItemSourcePackage)
        FItemSourcePackage->Bind(Owner);
}
