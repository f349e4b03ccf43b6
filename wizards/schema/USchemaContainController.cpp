#include "USchemaContainController.h"

#include "UDestBatchDBController.h"
#include "UDestBatchDBOptions.h"
#include "UDestBatchDBUIPackage.h"
#include "UDestSchemaOptions.h"
#include "UDestSchemaUIPackage.h"
#include "UDestSchemaController.h"
#include "UPartPackageCast.h"
#include "URttiUtil.h"
#include "USchemaContainOptions.h"
#include "USchemaContainUIPackage.h"

TSchemaContainController::TSchemaContainController()
    : FSchemaController(std::make_unique<TDestSchemaController>()),
      FBatchController(std::make_unique<TDestBatchDBController>())
{
    FSchemaController->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
    AddSubController(FSchemaController.get());
    AddSubController(FBatchController.get());
}

TSchemaContainController::~TSchemaContainController() = default;

void TSchemaContainController::SetModel(TDataConvertModel *Model)
{
    TDestSetContainController::SetModel(Model);
    FContainOptions = TRttiUtil::Cast<TSchemaContainOptions>(Model);
    FSchemaController->SetModel(FContainOptions ? FContainOptions->SchemaOptions() : nullptr);
    FBatchController->SetModel(FContainOptions ? FContainOptions->BatchOptions() : nullptr);
}

void TSchemaContainController::InitUIForSubControllers()
{
    auto *package = CastPartPackage<TSchemaContainUIPackage>(GetUIPackage());
    FSchemaController->BindUIPackage(package->SchemaPart());
    FBatchController->BindUIPackage(package->BatchPart());
}
