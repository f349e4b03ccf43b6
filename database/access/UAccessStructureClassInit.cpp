#include "UAccessStructureClassInit.h"

#include "UAccessDBDictionary.h"
#include "UAccessDBHelper.h"
#include "UAccessTableCreator.h"
#include "URttiUtil.h"

void RegisterAccessStructureClasses()
{
    TRttiUtil::RegisterType<TAccessTableCreator>();
    TRttiUtil::RegisterType<TAccessDBHelper>();
    TRttiUtil::RegisterType<TAccessDBDictionary>();
}
