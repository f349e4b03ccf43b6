#include "wizards/tablesource/UTableSourceController.h"

#include "foundation/URttiUtil.h"
#include "wizards/sides/USidePartCast.h"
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
    FSchemaController->OnChange = [this](QObject *Sender) { OnSchemaChange(Sender); };
    FTableController->OnChange = [this](QObject *Sender) { OnTableChange(Sender); };
    AddSubController(FSchemaController.get());
    AddSubController(FTableController.get());
}

TTableSourceController::~TTableSourceController() = default;

void TTableSourceController::SetModel(TDataConvertModel *Model)
{
    TSourceController::SetModel(Model);
    FOptions = TRttiUtil::Cast<TTableSourceOptions>(Model);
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
    FTableController->ApplySchema(FOptions->SchemaOptions());
}

void TTableSourceController::OnTableChange(QObject *Sender)
{
    const QString table = FOptions->GetTableName();
    FOptions->ItemNameText = table;
    FOptions->SecondItemNameText = table;
    NotifyChange(Sender);
}

void TTableSourceController::SelectItem(const QString &Name)
{
    FOptions->ItemNameText = Name;
    FOptions->SecondItemNameText = Name;
    FTableController->SelectTable(Name);
}
