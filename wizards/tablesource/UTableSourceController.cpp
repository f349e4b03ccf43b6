#include "UTableSourceController.h"

#include "URttiUtil.h"
#include "USidePartCast.h"
#include "USourceSchemaOptions.h"
#include "USourceTableOptions.h"
#include "USourceSchemaController.h"
#include "USourceSchemaUIPackage.h"
#include "USourceTableController.h"
#include "USourceTableUIPackage.h"
#include "UTableSourceOptions.h"
#include "UTableSourceUIPackage.h"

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
