/*
 * Passes three Access classes to the RTTI registry as template arguments, so each type must be
 * fully declared here.
 */
#include "database/access/UAccessStructureClassInit.h"

#include "database/access/UAccessDBDictionary.h"
#include "database/access/UAccessDBHelper.h"
#include "database/access/UAccessTableCreator.h"
#include "foundation/URttiUtil.h"

void RegisterAccessStructureClasses()
{
    TRttiUtil::RegisterType<TAccessTableCreator>();
    TRttiUtil::RegisterType<TAccessDBHelper>();
    TRttiUtil::RegisterType<TAccessDBDictionary>();
}
