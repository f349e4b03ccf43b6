#include "wizards/sides/U1ItemDestSetController.h"

#include "wizards/sides/UDestController.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "wizards/sides/USidePartCast.h"
#include "convert/USourceSetOptions.h"

T1ItemDestSetController::T1ItemDestSetController(const QString &DestType)
    : TDestSetController(DestType)
{
    FItemController = MadePartAs<TDestController>(RequireSessionObjectFactory().NewDestController(DestType));
    FItemController->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
    SetItemDestController(FItemController.get());
    AddSubController(FItemController.get());
}

T1ItemDestSetController::~T1ItemDestSetController() = default;

void T1ItemDestSetController::SetModel(TDataConvertModel *Model)
{
    TDestSetController::SetModel(Model);
    FItemController->SetModel(DestSetOptions() ? DestSetOptions()->ItemDestOptions() : nullptr);
}

void T1ItemDestSetController::InitUIForSubControllers()
{
    FItemController->BindUIPackage(GetUIPackage());
}

void T1ItemDestSetController::SetSourceSetOptions(TSourceSetOptions *Options)
{
    TDestSetController::SetSourceSetOptions(Options);
    FItemController->SetSourceOptions(Options ? Options->ItemSourceOptions() : nullptr);
}

void T1ItemDestSetController::SourceChanged()
{
    FItemController->SourceChanged();
}

void T1ItemDestSetController::ViewTarget()
{
    FItemController->ViewTarget();
}
