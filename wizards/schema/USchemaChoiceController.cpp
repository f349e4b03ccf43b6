/*
 * Joins a schema choice and a list of its tables on one page, with a child controller for each.
 * Both children get their options from the schema choice options and their controls from the bound
 * package. The list is filled from the schema options' TableList, at set-up and again after a
 * change of schema.
 */
#include "wizards/schema/USchemaChoiceController.h"

#include "wizards/frame/UUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USchemaChoiceOptions.h"
#include "wizards/schema/USchemaChoiceUIPackage.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/sourceitems/USourceItemsUIPackage.h"
#include "wizards/tablesource/USourceSchemaUIPackage.h"
#include "wizards/sourceitems/USourceItemsController.h"
#include "wizards/tablesource/USourceSchemaController.h"
#include "wizards/models/USourceSchemaOptions.h"

TSchemaChoiceController::TSchemaChoiceController()
    : FSchemaController(std::make_unique<TSourceSchemaController>()),
      FItemsController(std::make_unique<TSourceItemsController>())
{
    // The schema child needs a handler of its own because its change must refill the list; a
    // change in the list goes straight to OnViewChange.
    FSchemaController->OnChange = [this](QObject *sender) { OnSchemaChange(sender); };
    FItemsController->OnChange = [this](QObject *sender) { OnViewChange(sender); };
    AddSubController(FSchemaController.get());
    AddSubController(FItemsController.get());
}

TSchemaChoiceController::~TSchemaChoiceController() = default;

void TSchemaChoiceController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FChoiceOptions = TRttiUtil::Cast<TSchemaChoiceOptions>(model);
    FSchemaController->SetModel(FChoiceOptions ? FChoiceOptions->SchemaOptions() : nullptr);
    FItemsController->SetModel(FChoiceOptions ? FChoiceOptions->ItemsOptions() : nullptr);
    // Model and package may arrive in either order, so InitUIForSubControllers makes this call
    // too. Whichever comes first finds the other lacking, and FillItemList then does nothing.
    FillItemList();
}

void TSchemaChoiceController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TSchemaChoiceUIPackage>(GetUIPackage());
    FSchemaController->BindUIPackage(package->SchemaPart());
    FItemsController->BindUIPackage(package->ItemsPart());
    // Filling comes last, once the items child has been bound to its part of the page.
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
    // The refresh has to come first, as FillRows takes TableList as it stands and would otherwise
    // be given the list from before the change.
    FChoiceOptions->SchemaOptions()->RefreshTables();
    FItemsController->FillRows(FChoiceOptions->SchemaOptions()->TableList);
}
