/*
 * Joins a schema controller and a table controller into one source page part. A schema change
 * reaches OnSchemaChange, which hands the schema options to the table controller; a table change
 * reaches OnTableChange, which copies the table name into both item names and passes the notice
 * on. SetModel gives each child its part of the options, and InitUIForSubControllers its part of
 * the UI package.
 */
#include "wizards/tablesource/UTableSourceController.h"

#include "foundation/URttiUtil.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/models/USourceSchemaOptions.h"
#include "wizards/models/USourceTableOptions.h"
#include "wizards/tablesource/USourceSchemaController.h"
#include "wizards/tablesource/USourceSchemaUIPackage.h"
#include "wizards/tablesource/USourceTableController.h"
#include "wizards/tablesource/USourceTableUIPackage.h"
#include "wizards/models/UTableSourceOptions.h"
#include "wizards/tablesource/UTableSourceUIPackage.h"

TTableSourceController::TTableSourceController()
    : FSchemaController(std::make_unique<TSourceSchemaController>()),
      FTableController(std::make_unique<TSourceTableController>())
{
    FSchemaController->OnChange = [this](QObject *sender) { OnSchemaChange(sender); };
    FTableController->OnChange = [this](QObject *sender) { OnTableChange(sender); };
    // AddSubController gets plain pointers; the unique_ptr members keep the ownership.
    AddSubController(FSchemaController.get());
    AddSubController(FTableController.get());
}

TTableSourceController::~TTableSourceController() = default;

void TTableSourceController::SetModel(TDataConvertModel *model)
{
    TSourceController::SetModel(model);
    FOptions = TRttiUtil::Cast<TTableSourceOptions>(model);
    // Without options both children are given null, so no part is asked of a missing object.
    FSchemaController->SetModel(FOptions ? FOptions->SchemaOptions() : nullptr);
    FTableController->SetModel(FOptions ? FOptions->TableOptions() : nullptr);
}

void TTableSourceController::InitUIForSubControllers()
{
    FPackage = CastPartUIPackage<TTableSourceUIPackage>(GetUIPackage());
    FSchemaController->BindUIPackage(FPackage->SchemaPart());
    FTableController->BindUIPackage(FPackage->TablePart());
}

void TTableSourceController::OnSchemaChange(QObject *)
{
    // Reads the options, not the view, so the new schema choice must already be saved in them.
    FTableController->ApplySchema(FOptions->SchemaOptions());
}

void TTableSourceController::OnTableChange(QObject *sender)
{
    // The options must already hold the new table here too, or the item would be named after the
    // previous one.
    const QString table = FOptions->GetTableName();
    FOptions->ItemNameText = table;
    FOptions->SecondItemNameText = table;
    NotifyChange(sender);
}

void TTableSourceController::SelectItem(const QString &name)
{
    // Set directly, so the names do not depend on the selection raising a change event.
    FOptions->ItemNameText = name;
    FOptions->SecondItemNameText = name;
    FTableController->SelectTable(name);
}
