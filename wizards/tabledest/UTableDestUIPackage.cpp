/*
 * Owns the schema and table parts, which exist from construction on, and binds both to the same
 * owner, so their controls share one page.
 */
#include "wizards/tabledest/UTableDestUIPackage.h"

#include "wizards/tabledest/UDestSchemaUIPackage.h"
#include "wizards/tabledest/UDestTableUIPackage.h"

TTableDestUIPackage::TTableDestUIPackage()
    : FSchemaPart(std::make_unique<TDestSchemaUIPackage>()), FTablePart(std::make_unique<TDestTableUIPackage>())
{
}

TTableDestUIPackage::~TTableDestUIPackage() = default;

void TTableDestUIPackage::Bind(QObject *owner)
{
    FSchemaPart->Bind(owner);
    FTablePart->Bind(owner);
}
