#include "UTableDestClassInit.h"

#include "UDestSchemaController.h"
#include "UDestSchemaUIPackage.h"
#include "UDestTableController.h"
#include "UDestTableUIPackage.h"
#include "URttiUtil.h"
#include "UTableDestController.h"
#include "UTableDestUIPackage.h"

void TableDestClassInit()
{
    TRttiUtil::RegisterType<TDestSchemaUIPackage>();
    TRttiUtil::RegisterType<TDestSchemaController>();
    TRttiUtil::RegisterType<TDestTableUIPackage>();
    TRttiUtil::RegisterType<TDestTableController>();
    TRttiUtil::RegisterType<TTableDestUIPackage>();
    TRttiUtil::RegisterType<TTableDestController>();
}
