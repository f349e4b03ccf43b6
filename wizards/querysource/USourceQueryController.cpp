#include "USourceQueryController.h"

#include "UPartPackageCast.h"
#include "URttiUtil.h"
#include "USourceQueryOptions.h"
#include "USourceQueryUIPackage.h"
#include "USourceQueryView.h"

void TSourceQueryController::SetModel(TDataConvertModel *Model)
{
    TDataConvertController::SetModel(Model);
    FQueryOptions = TRttiUtil::Cast<TSourceQueryOptions>(Model);
}

void TSourceQueryController::InitUI()
{
    auto *package = CastPartPackage<TSourceQueryUIPackage>(GetUIPackage());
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
