/*
 * Runs the query source page through one child controller. SetModel hands the child the query
 * options out of the source options, and InitUIForSubControllers binds it to the query part of the
 * package. A change in the child is passed on through NotifyChange.
 */
#include "wizards/querysource/UQuerySourceController.h"

#include "platform/rtl/Exception.h"
#include "wizards/frame/UUIPackage.h"
#include "wizards/models/UQuerySourceOptions.h"
#include "wizards/querysource/UQuerySourceUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/querysource/USourceQueryController.h"
#include "wizards/models/USourceQueryOptions.h"
#include "wizards/querysource/USourceQueryUIPackage.h"

TQuerySourceController::TQuerySourceController() : FQueryController(std::make_unique<TSourceQueryController>())
{
    FQueryController->OnChange = [this](QObject *sender) { NotifyChange(sender); };
    // Only a plain pointer is registered; FQueryController keeps the ownership.
    AddSubController(FQueryController.get());
}

TQuerySourceController::~TQuerySourceController() = default;

void TQuerySourceController::SetModel(TDataConvertModel *model)
{
    TSourceController::SetModel(model);
    FQuerySourceOptions = TRttiUtil::Cast<TQuerySourceOptions>(model);
    // When the cast gives null, the child is handed null as well rather than being skipped.
    FQueryController->SetModel(FQuerySourceOptions ? FQuerySourceOptions->QueryOptions() : nullptr);
}

void TQuerySourceController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TQuerySourceUIPackage>(GetUIPackage());
    FQueryController->BindUIPackage(package->QueryPart());
}

void TQuerySourceController::SelectItem(const QString &)
{
    // The name is not looked at: every call ends in this exception.
    throw Exception(QStringLiteral("Abstract Error"));
}
