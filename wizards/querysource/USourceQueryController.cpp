#include "wizards/querysource/USourceQueryController.h"

#include "wizards/frame/UUIPackage.h"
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
    return static_cast<TSourceQueryView *>(GetView());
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
