#include "wizards/sides/U1ItemSourceSetController.h"

#include "wizards/sides/USidePartCast.h"
#include "wizards/sides/USourceController.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"

T1ItemSourceSetController::T1ItemSourceSetController(const QString &SourceType)
    : TSourceSetController(SourceType)
{
    FItemController = MadePartAs<TSourceController>(RequireSessionObjectFactory().NewSourceController(SourceType));
    FItemController->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
    SetItemSourceController(FItemController.get());
    AddSubController(FItemController.get());
}

T1ItemSourceSetController::~T1ItemSourceSetController() = default;

void T1ItemSourceSetController::SetModel(TDataConvertModel *Model)
{
    TSourceSetController::SetModel(Model);
    FItemController->SetModel(SourceSetOptions() ? SourceSetOptions()->ItemSourceOptions() : nullptr);
}

void T1ItemSourceSetController::InitUIForSubControllers()
{
    FItemController->BindUIPackage(GetUIPackage());
}
