/*
 * Owns the schema part and the import-type part of the target set page and binds both to the same
 * owner.
 */
#include "wizards/schema/USchemaContainUIPackage.h"

#include "wizards/schema/UDestBatchDBUIPackage.h"
#include "wizards/tabledest/UDestSchemaUIPackage.h"

TSchemaContainUIPackage::TSchemaContainUIPackage()
    : FSchemaPart(std::make_unique<TDestSchemaUIPackage>()), FBatchPart(std::make_unique<TDestBatchDBUIPackage>())
{
}

TSchemaContainUIPackage::~TSchemaContainUIPackage() = default;

void TSchemaContainUIPackage::Bind(QObject *owner)
{
    FSchemaPart->Bind(owner);
    // This part requires its radio group, so a page without one fails here, after the schema part
    // has been bound.
    FBatchPart->Bind(owner);
}
