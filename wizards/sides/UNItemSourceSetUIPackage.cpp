#include "wizards/sides/UNItemSourceSetUIPackage.h"

#include "wizards/sides/USidePartCast.h"
#include "wizards/sides/USourceUIPackage.h"

TNItemSourceSetUIPackage::TNItemSourceSetUIPackage(const QString &itemSourceType, const QString &setType)
    : FItemSourceType(itemSourceType), FSetType(setType)
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FChoicePackage = MadePartAs<TUIPackage>(factory.NewSourceSetChoiceUIPackage(itemSourceType));
    if (TConvertSessionObjectFactory::IsFileType(itemSourceType)) {
        FItemSourcePackage = MadePartAs<TSourceUIPackage>(factory.NewSourceUIPackage(itemSourceType));
        FItemSourcePackage->SetType = setType;
    }
}

TNItemSourceSetUIPackage::~TNItemSourceSetUIPackage() = default;

TUIPackage *TNItemSourceSetUIPackage::ItemSourcePart() const
{
    return FItemSourcePackage.get();
}

void TNItemSourceSetUIPackage::Bind(QObject *owner)
{
    FChoicePackage->Bind(owner);
    if (FItemSourcePackage)
        FItemSourcePackage->Bind(owner);
}
