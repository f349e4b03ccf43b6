/*
 * Copies the table choice between the table options and the table view, and passes schema changes
 * on to that view. Loading sets the schema and the show-views flag before the table name, because
 * either may rebuild the list in which the name is looked up. SetModel and InitUI must have run
 * before loading or saving.
 */
#include "wizards/tablesource/USourceTableController.h"

#include "foundation/URttiUtil.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/models/USourceSchemaOptions.h"
#include "wizards/models/USourceTableOptions.h"
#include "wizards/tablesource/USourceTableUIPackage.h"
#include "wizards/tablesource/USourceTableView.h"

TSourceTableController::TSourceTableController() = default;

TSourceTableController::~TSourceTableController() = default;

void TSourceTableController::SetModel(TDataConvertModel *model)
{
    FOptions = TRttiUtil::Cast<TSourceTableOptions>(model);
    TDataConvertController::SetModel(model);
}

void TSourceTableController::InitUI()
{
    FPackage = CastPartUIPackage<TSourceTableUIPackage>(GetUIPackage());
    auto view = std::make_unique<TSourceTableView>(FPackage);
    FView = view.get();
    SetView(std::move(view));
    TDataConvertController::InitUI();
}

void TSourceTableController::LoadSessionOptions()
{
    // Lives until the end of the method, so the parking covers all three calls.
    TViewEventsParked parked(FView);
    FView->SetSchema(FOptions->SchemaName);
    FView->SetShowViews(FOptions->ShowViews);
    FView->SelectTable(FOptions->TableName);
}

void TSourceTableController::SaveSessionOptions()
{
    // The schema name belongs to the schema options.
    FOptions->TableName = FView->GetTableName();
    FOptions->ShowViews = FView->ShowViews();
}

void TSourceTableController::ApplySchema(const TSourceSchemaOptions *schemaOptions)
{
    // If both values differ from the view's, the list is rebuilt twice, and the chosen table
    // survives only if both lists contain it.
    FView->SetSchema(schemaOptions->SchemaName);
    FView->SetShowViews(schemaOptions->ShowViews);
}

void TSourceTableController::SelectTable(const QString &name)
{
    FView->SelectTable(name);
}
