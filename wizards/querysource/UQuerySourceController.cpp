#include "UQuerySourceController.h"

#include "Exception.h"
#include "UPartPackageCast.h"
#include "UQuerySourceOptions.h"
#include "UQuerySourceUIPackage.h"
#include "URttiUtil.h"
#include "USourceQueryController.h"
#include "USourceQueryOptions.h"
#include "USourceQueryUIPackage.h"

TQuerySourceController::TQuerySourceController() : FQueryController(std::make_unique<TSourceQueryController>())
{
    FQueryController->OnChange = [this](QObject *Sender) { NotifyChange(Sender); };
    AddSubController(FQueryController.get());
}

TQuerySourceController::~TQuerySourceController() = default;

void TQuerySourceController::SetModel(TDataConvertModel *Model)
{
    TSourceController::SetModel(Model);
    FQuerySourceOptions = TRttiUtil::Cast<TQuerySourceOptions>(Model);
    FQueryController->SetModel(FQuerySourceOptions ? FQuerySourceOptions->QueryOptions() : nullptr);
}

void TQuerySourceController::InitUIForSubControllers()
{
    auto *package = CastPartPackage<TQuerySourceUIPackage>(GetUIPackage());
    FQueryController->BindUIPackage(package->QueryPart());
}

void TQuerySourceController::SelectItem(const QString &)
{
    throw Exception(QStringLiteral("Abstract Error"));
}
