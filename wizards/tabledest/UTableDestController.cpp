/*
 * Joins a schema part and a table part into one destination. SetModel gives each child its share
 * of the options and InitUIForSubControllers its controls; from then on a schema change refills
 * the table list, and a table change goes on to OnViewChange. The children are owned here, and
 * AddSubController gets plain pointers to them.
 */
#include "wizards/tabledest/UTableDestController.h"

#include "database/UDBConvertApp.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "wizards/tabledest/UDestSchemaController.h"
#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/tabledest/UDestSchemaUIPackage.h"
#include "wizards/tabledest/UDestTableController.h"
#include "wizards/models/UDestTableOptions.h"
#include "wizards/tabledest/UDestTableUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/sides/UTableDataViewer.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/tabledest/UTableDestUIPackage.h"

TTableDestController::TTableDestController()
    : FSchemaController(std::make_unique<TDestSchemaController>()),
      FTableController(std::make_unique<TDestTableController>())
{
    FSchemaController->OnChange = [this](QObject *sender) { OnSchemaChange(sender); };
    FTableController->OnChange = [this](QObject *sender) { OnViewChange(sender); };
    AddSubController(FSchemaController.get());
    AddSubController(FTableController.get());
}

// The children go before the frame's clean-up, which never touches them.
TTableDestController::~TTableDestController()
{
    FTableController.reset();
    FSchemaController.reset();
}

void TTableDestController::SetModel(TDataConvertModel *model)
{
    TDestController::SetModel(model);
    FTableDestOptions = TRttiUtil::Cast<TTableDestOptions>(model);
    FSchemaController->SetModel(FTableDestOptions->SchemaOptions());
    FTableController->SetModel(FTableDestOptions->TableOptions());
}

void TTableDestController::InitUIForSubControllers()
{
    auto *package = TRttiUtil::Cast<TTableDestUIPackage>(GetUIPackage());
    FSchemaController->BindUIPackage(package->SchemaPart());
    FTableController->BindUIPackage(package->TablePart());
    // SetSourceOptions skips the table view while there is none, so the source is passed on after
    // the table part is bound.
    FTableController->SetSourceOptions(SourceOptions());
}

void TTableDestController::SourceChanged()
{
    FTableController->SourceItemChanged();
}

void TTableDestController::ViewTarget()
{
    // The names below come from the options, not from the combo boxes, so a choice counts here
    // once it has been saved to them.
    TDBDictionary &dictionary = RequireTargetDBSide().RequireDictionary();
    OpenSqlWindowModal(TargetDBObjectFactory(), dictionary.GetSelectAllSql(FTableDestOptions->GetSchemaName(),
                                                                          FTableDestOptions->GetTableName()));
}

void TTableDestController::OnSchemaChange(QObject *)
{
    // The table part reads the name from these options, so they must already hold the new schema
    // when this runs. A name equal to the current one causes no refill.
    FTableController->SetSchema(FTableDestOptions->SchemaOptions());
}
