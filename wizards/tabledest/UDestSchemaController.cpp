/*
 * Copies the schema name between the session's options and the schema combo box. SetModel and
 * InitUI come before a load or a save, as both use the options and the view unchecked.
 */
#include "wizards/tabledest/UDestSchemaController.h"

#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/tabledest/UDestSchemaUIPackage.h"
#include "wizards/tabledest/UDestSchemaView.h"
#include "foundation/URttiUtil.h"

void TDestSchemaController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FSchemaOptions = TRttiUtil::Cast<TDestSchemaOptions>(model);
}

void TDestSchemaController::InitUI()
{
    auto *package = TRttiUtil::Cast<TDestSchemaUIPackage>(GetUIPackage());
    SetView(std::make_unique<TDestSchemaView>(package));
    TDataConvertController::InitUI();
}

void TDestSchemaController::LoadSessionOptions()
{
    TViewEventsParked parked(SchemaView());
    // A stored name missing from a non-empty list shows the first schema instead, and a later save
    // then stores that one.
    SchemaView()->SelectSchema(FSchemaOptions->SchemaName);
}

void TDestSchemaController::SaveSessionOptions()
{
    FSchemaOptions->SchemaName = SchemaView()->GetSchemaName();
}

TDestSchemaView *TDestSchemaController::SchemaView() const
{
    return static_cast<TDestSchemaView *>(GetView());
}
