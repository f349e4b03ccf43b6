#include "UTableDestController.h"

#include "UDBConvertApp.h"
#include "UDBDictionary.h"
#include "UDBSide.h"
#include "UDestSchemaController.h"
#include "UDestSchemaOptions.h"
#include "UDestSchemaUIPackage.h"
#include "UDestTableController.h"
#include "UDestTableOptions.h"
#include "UDestTableUIPackage.h"
#include "URttiUtil.h"
#include "UTableDataViewer.h"
#include "UTableDestOptions.h"
#include "UTableDestUIPackage.h"

TTableDestController::TTableDestController()
    : FSchemaController(std::make_unique<TDestSchemaController>()),
      FTableController(std::make_unique<TDestTableController>())
{
    FSchemaController->OnChange = [this](QObject *Sender) { OnSchemaChange(Sender); };
    FTableController->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
    AddSubController(FSchemaController.get());
    AddSubController(FTableController.get());
}

// The children go before the frame's clean-up, which never touches them.
TTableDestController::~TTableDestController()
{
    FTableController.reset();
    FSchemaController.reset();
}

void TTableDestController::SetModel(TDataConvertModel *Model)
{
    TDestController::SetModel(Model);
    FTableDestOptions = TRttiUtil::Cast<TTableDestOptions>(Model);
    FSchemaController->SetModel(FTableDestOptions->SchemaOptions());
    FTableController->SetModel(FTableDestOptions->TableOptions());
}

void TTableDestController::InitUIForSubControllers()
{
    auto *package = TRttiUtil::Cast<TTableDestUIPackage>(GetUIPackage());
    FSchemaController->BindUIPackage(package->SchemaPart());
    FTableController->BindUIPackage(package->TablePart());
    FTableController->SetSourceOptions(SourceOptions());
}

void TTableDestController::SourceChanged()
{
    FTableController->SourceItemChanged();
}

void TTableDestController::ViewTarget()
{
    TDBDictionary &dictionary = RequireTargetDBSide().RequireDictionary();
    OpenSqlWindowModal(TargetDBObjectFactory(), dictionary.GetSelectAllSql(FTableDestOptions->GetSchemaName(),
                                                                          FTableDestOptions->GetTableName()));
}

void TTableDestController::OnSchemaChange(QObject *)
{
    FTableController->SetSchema(FTableDestOptions->SchemaOptions());
}
