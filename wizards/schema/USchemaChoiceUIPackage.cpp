#include "USchemaChoiceUIPackage.h"

#include "USourceItemsUIPackage.h"
#include "USourceSchemaUIPackage.h"

TSchemaChoiceUIPackage::TSchemaChoiceUIPackage()
    : FSchemaPart(std::make_unique<TSourceSchemaUIPackage>()), FItemsPart(std::make_unique<TSourceItemsUIPackage>())
{
}

TSchemaChoiceUIPackage::~TSchemaChoiceUIPackage() = default;

void TSchemaChoiceUIPackage::Bind(QObject *Owner)
{
    FSchemaPart->Bind(Owner);
    FItemsPart->Bind(Owner);
}
