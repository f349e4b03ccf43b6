/*
 * Holds the UI parts of a many-item source: the choice of items and, for file types, one file's
 * part. The file test matches the one in TNItemSourceSetController, so the part and its controller
 * exist for the same types.
 */
#include "wizards/sides/UNItemSourceSetUIPackage.h"

#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/sides/USourceUIPackage.h"

TNItemSourceSetUIPackage::TNItemSourceSetUIPackage(const QString &itemSourceType, const QString &setType)
    : FItemSourceType(itemSourceType), FSetType(setType)
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FChoicePackage = TConvertSessionObjectFactory::As<TUIPackage>(factory.NewSourceSetChoiceUIPackage(itemSourceType));
    if (TConvertSessionObjectFactory::IsFileType(itemSourceType)) {
        FItemSourcePackage = TConvertSessionObjectFactory::As<TSourceUIPackage>(factory.NewSourceUIPackage(itemSourceType));
        // Replaces the SetType1To1 default before Bind, so the part already has the real set type
        // when it looks up its controls.
        FItemSourcePackage->SetType = setType;
    }
}

TNItemSourceSetUIPackage::~TNItemSourceSetUIPackage() = default;

// Defined here because the header merely declares TSourceUIPackage; converting its pointer to
// TUIPackage needs the full class.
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
