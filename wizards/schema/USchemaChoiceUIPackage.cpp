/*
 * Owns the two parts of the source set page and binds both to the same owner, so their controls
 * are looked up under one object.
 */
#include "wizards/schema/USchemaChoiceUIPackage.h"

#include "wizards/sourceitems/USourceItemsUIPackage.h"
#include "wizards/tablesource/USourceSchemaUIPackage.h"

TSchemaChoiceUIPackage::TSchemaChoiceUIPackage()
    : FSchemaPart(std::make_unique<TSourceSchemaUIPackage>()), FItemsPart(std::make_unique<TSourceItemsUIPackage>())
{
}

TSchemaChoiceUIPackage::~TSchemaChoiceUIPackage() = default;

void TSchemaChoiceUIPackage::Bind(QObject *owner)
{
    FSchemaPart->Bind(owner);
    FItemsPart->Bind(owner);
}
