/*
 * Runs the target set page through two child controllers, one for the schema and one for the
 * import type. SetModel splits the container options between them. InitUIForSubControllers does
 * the same with the parts of the bound package.
 */
#include "wizards/schema/USchemaContainController.h"

#include "wizards/schema/UDestBatchDBController.h"
#include "wizards/models/UDestBatchDBOptions.h"
#include "wizards/schema/UDestBatchDBUIPackage.h"
#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/tabledest/UDestSchemaUIPackage.h"
#include "wizards/tabledest/UDestSchemaController.h"
#include "wizards/frame/UUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USchemaContainOptions.h"
#include "wizards/schema/USchemaContainUIPackage.h"

TSchemaContainController::TSchemaContainController()
    : FSchemaController(std::make_unique<TDestSchemaController>()),
      FBatchController(std::make_unique<TDestBatchDBController>())
{
    // Only the schema child gets a handler here. The import type is read from its view when the
    // options are saved, so a new choice of it is not reported.
    FSchemaController->OnChange = [this](QObject *sender) { OnViewChange(sender); };
    AddSubController(FSchemaController.get());
    AddSubController(FBatchController.get());
}

TSchemaContainController::~TSchemaContainController() = default;

void TSchemaContainController::SetModel(TDataConvertModel *model)
{
    TDestSetContainController::SetModel(model);
    FContainOptions = TRttiUtil::Cast<TSchemaContainOptions>(model);
    // If the cast gives null, both children are handed null too, so none of the three is given
    // options the others lack.
    FSchemaController->SetModel(FContainOptions ? FContainOptions->SchemaOptions() : nullptr);
    FBatchController->SetModel(FContainOptions ? FContainOptions->BatchOptions() : nullptr);
}

void TSchemaContainController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TSchemaContainUIPackage>(GetUIPackage());
    FSchemaController->BindUIPackage(package->SchemaPart());
    FBatchController->BindUIPackage(package->BatchPart());
}
