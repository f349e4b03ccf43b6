/*
 * Registers the classes of the query source, schema choice and schema container parts with
 * TRttiUtil, which makes them available by name.
 */
#include "wizards/querysource/UQueryAndSchemaClassInit.h"

#include "wizards/querysource/UQuerySourceController.h"
#include "wizards/querysource/UQuerySourceUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/schema/USchemaChoiceController.h"
#include "wizards/schema/USchemaChoiceUIPackage.h"
#include "wizards/schema/USchemaContainController.h"
#include "wizards/schema/USchemaContainUIPackage.h"

void QueryAndSchemaClassInit()
{
    // Package and controller are registered in pairs: each controller casts the package it is
    // bound to to the class registered just before it.
    TRttiUtil::RegisterType<TQuerySourceUIPackage>();
    TRttiUtil::RegisterType<TQuerySourceController>();
    TRttiUtil::RegisterType<TSchemaChoiceUIPackage>();
    TRttiUtil::RegisterType<TSchemaChoiceController>();
    TRttiUtil::RegisterType<TSchemaContainUIPackage>();
    TRttiUtil::RegisterType<TSchemaContainController>();
}
