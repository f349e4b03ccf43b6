#include "USchemaChoiceController.h"

#include "UPartPackageCast.h"
#include "URttiUtil.h"
#include "USchemaChoiceOptions.h"
#include "USchemaChoiceUIPackage.h"
#include "USourceItemsOptions.h"
#include "USourceItemsUIPackage.h"
#include "USourceSchemaUIPackage.h"
#include "USourceItemsController.h"
#include "USourceSchemaController.h"
#include "USourceSchemaOptions.h"

TSchemaChoiceController::TSchemaChoiceController()
    : FSchemaController(std::make_unique<TSourceSchemaController>()),
      FItemsController(std::make_unique<TSourceItemsController>())
{
    FSchemaController->OnChange = [this](QObject *Sender) { OnSchemaChange(Sender); };
    FItemsController->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
    AddSubController(FSchemaController.get());
    AddSubController(FItemsController.get());
}

TSchemaChoiceController::~TSchemaChoiceController() = default;

void TSchemaChoiceController::SetModel(TDataConvertModel *Model)
{
    TDataConvertController::SetModel(Model);
    FChoiceOptions = TRttiUtil::Cast<TSchemaChoiceOptions>(Model);
    FSchemaController->SetModel(FChoiceOptions ? FChoiceOptions->SchemaOptions() : nullptr);
    FItemsController->SetModel(FChoiceOptions ? FChoiceOptions->ItemsOptions() : nullptr);
    FillItemList();
}

void TSchemaChoiceController::InitUIForSubControllers()
{
    auto *package = CastPartPackage<TSchemaChoiceUIPackage>(GetUIPackage());
    FSchemaController->BindUIPackage(package->SchemaPart());
    FItemsController->BindUIPackage(package->ItemsPart());
    FillItemList();
}

void TSchemaChoiceController::FillItemList()
{
    if (GetUIPackage() && FChoiceOptions)
        FItemsController->FillRows(FChoiceOptions->SchemaOptions()->TableList);
}

void TSchemaChoiceController::OnSchemaChange(QObject *)
{
    if (!FChoiceOptions)
        return;
    FChoiceOptions->SchemaOptions()->RefreshTables();
    FItemsController->FillRows(FChoiceOptions->SchemaOptions()->TableList);
}
