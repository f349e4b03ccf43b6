/*
 * Registers the package and controller classes of a table destination by type. It must run before
 * one of them is asked for by name; TTableDestController and TTableDestUIPackage make their own
 * children directly, without the registry.
 */
#include "wizards/tabledest/UTableDestClassInit.h"

#include "wizards/tabledest/UDestSchemaController.h"
#include "wizards/tabledest/UDestSchemaUIPackage.h"
#include "wizards/tabledest/UDestTableController.h"
#include "wizards/tabledest/UDestTableUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/tabledest/UTableDestController.h"
#include "wizards/tabledest/UTableDestUIPackage.h"

void TableDestClassInit()
{
    TRttiUtil::RegisterType<TDestSchemaUIPackage>();
    TRttiUtil::RegisterType<TDestSchemaController>();
    TRttiUtil::RegisterType<TDestTableUIPackage>();
    TRttiUtil::RegisterType<TDestTableController>();
    TRttiUtil::RegisterType<TTableDestUIPackage>();
    TRttiUtil::RegisterType<TTableDestController>();
}
