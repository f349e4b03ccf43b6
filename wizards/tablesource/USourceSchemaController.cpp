/*
 * Copies the schema name and the show-views flag between the schema options and the view: into the
 * controls on load, back into the options on save. SetModel supplies the options and InitUI makes
 * the view, so both must have run before either copy, which uses the two pointers unchecked.
 */
#include "wizards/tablesource/USourceSchemaController.h"

#include "foundation/URttiUtil.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/models/USourceSchemaOptions.h"
#include "wizards/tablesource/USourceSchemaUIPackage.h"
#include "wizards/tablesource/USourceSchemaView.h"

TSourceSchemaController::TSourceSchemaController() = default;

TSourceSchemaController::~TSourceSchemaController() = default;

void TSourceSchemaController::SetModel(TDataConvertModel *model)
{
    FOptions = TRttiUtil::Cast<TSourceSchemaOptions>(model);
    TDataConvertController::SetModel(model);
}

void TSourceSchemaController::InitUI()
{
    FPackage = CastPartUIPackage<TSourceSchemaUIPackage>(GetUIPackage());
    auto view = std::make_unique<TSourceSchemaView>(FPackage);
    // The plain pointer is taken first, because the next line moves the view away.
    FView = view.get();
    SetView(std::move(view));
}

void TSourceSchemaController::LoadSessionOptions()
{
    TViewEventsParked parked(FView);
    FView->SelectSchema(FOptions->SchemaName);
    FView->SetShowViews(FOptions->ShowViews);
}

void TSourceSchemaController::SaveSessionOptions()
{
    FOptions->SchemaName = FView->GetSchemaName();
    FOptions->ShowViews = FView->GetShowViews();
}
