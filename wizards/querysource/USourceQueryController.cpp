/*
 * Carries the SQL text between the editor's view and the query options, and checks it in Validate.
 * InitUI makes the view from the bound package, and SetModel supplies the options. Loading and
 * saving do nothing until both are there.
 */
#include "wizards/querysource/USourceQueryController.h"

#include "platform/rtl/UserFailure.h"
#include "wizards/frame/UUIPackage.h"
#include "wizards/models/UDBSide.h"
#include "wizards/models/UQuerySourceOptions.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USourceQueryOptions.h"
#include "wizards/querysource/USourceQueryUIPackage.h"
#include "wizards/querysource/USourceQueryView.h"

void TSourceQueryController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FQueryOptions = TRttiUtil::Cast<TSourceQueryOptions>(model);
}

void TSourceQueryController::InitUI()
{
    auto *package = CastPartUIPackage<TSourceQueryUIPackage>(GetUIPackage());
    SetView(std::make_unique<TSourceQueryView>(package));
}

TSourceQueryView *TSourceQueryController::QueryView() const
{
    // The cast is unchecked and relies on InitUI having set a TSourceQueryView.
    return static_cast<TSourceQueryView *>(GetView());
}

bool TSourceQueryController::Validate()
{
    TSourceQueryView *view = QueryView();
    const TDBSide *side = SourceDBSide();
    // Without a source there is nothing to compile the text on: the copy
    // refuses to start then anyway.
    if (!view || !side || !side->Connection())
        return true;
    // CheckSourceQuery rejects a text by throwing EUserFailure, whose message the view shows
    // before false is returned. Exceptions of other kinds are not caught here and reach the
    // caller.
    try {
        TQuerySourceOptions::CheckSourceQuery(view->GetSql());
    } catch (const EUserFailure &e) {
        view->RefuseQuery(e.Message);
        return false;
    }
    return true;
}

void TSourceQueryController::SaveSessionOptions()
{
    if (FQueryOptions && QueryView())
        FQueryOptions->Sql = QueryView()->GetSql();
}

void TSourceQueryController::LoadSessionOptions()
{
    if (FQueryOptions && QueryView())
        QueryView()->SetSql(FQueryOptions->Sql);
}
