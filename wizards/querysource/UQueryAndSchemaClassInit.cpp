#include "UQueryAndSchemaClassInit.h"

#include "UQuerySourceController.h"
#include "UQuerySourceUIPackage.h"
#include "URttiUtil.h"
#include "USchemaChoiceController.h"
#include "USchemaChoiceUIPackage.h"
#include "USchemaContainController.h"
#include "USchemaContainUIPackage.h"

void QueryAndSchemaClassInit()
{
    TRttiUtil::RegisterType<TQuerySourceUIPackage>();
    TRttiUtil::RegisterType<TQuerySourceController>();
    TRttiUtil::RegisterType<TSchemaChoiceUIPackage>();
    TRttiUtil::RegisterType<TSchemaChoiceController>();
    TRttiUtil::RegisterType<TSchemaContainUIPackage>();
    TRttiUtil::RegisterType<TSchemaContainController>();
}
