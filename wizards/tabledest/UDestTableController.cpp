/*
 * Copies the target table, load type and update key between the options and the view, and passes
 * on the schema and the source chosen elsewhere. A load or a save needs SetModel and InitUI first,
 * while the calls that follow the schema or the source skip the view as long as there is none.
 */
#include "wizards/tabledest/UDestTableController.h"

#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/models/UDestTableOptions.h"
#include "wizards/tabledest/UDestTableUIPackage.h"
#include "wizards/tabledest/UDestTableView.h"
#include "foundation/URttiUtil.h"
#include "convert/USourceOptions.h"

void TDestTableController::SetModel(TDataConvertModel *model)
{
    TDestController::SetModel(model);
    FTableOptions = TRttiUtil::Cast<TDestTableOptions>(model);
}

void TDestTableController::InitUI()
{
    auto *package = TRttiUtil::Cast<TDestTableUIPackage>(GetUIPackage());
    SetView(std::make_unique<TDestTableView>(package));
    TDestController::InitUI();
}

void TDestTableController::LoadSessionOptions()
{
    TDestTableView *view = TableView();
    TViewEventsParked parked(view);
    // The order matters: the schema decides the table list, and selecting a table refills the
    // update keys without a choice, so the key comes last.
    view->SetSchema(FTableOptions->SchemaName);
    view->SelectTable(FTableOptions->TableName);
    view->SelectLoadType(FTableOptions->LoadType);
    view->SelectUpdateKey(FTableOptions->UpdateKey);
}

void TDestTableController::SaveSessionOptions()
{
    TDestTableView *view = TableView();
    FTableOptions->TableName = view->GetTableName();
    FTableOptions->LoadType = view->GetLoadType();
    FTableOptions->UpdateKey = view->GetUpdateKey();
}

void TDestTableController::SetSourceOptions(TSourceOptions *sourceOptions)
{
    TDestController::SetSourceOptions(sourceOptions);
    if (TableView())
        TableView()->SetSourceOptions(sourceOptions);
}

void TDestTableController::ViewTarget()
{
}

void TDestTableController::SetSchema(TDestSchemaOptions *schemaOptions)
{
    if (TableView())
        TableView()->SetSchema(schemaOptions->SchemaName);
}

void TDestTableController::SourceItemChanged()
{
    // A source item without a table of the same name clears the table choice and reports no
    // change.
    if (TableView() && SourceOptions())
        TableView()->SelectTableAndNotify(SourceOptions()->GetItemName());
}

TDestTableView *TDestTableController::TableView() const
{
    return static_cast<TDestTableView *>(GetView());
}
