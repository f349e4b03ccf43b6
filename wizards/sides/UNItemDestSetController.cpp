#include "wizards/sides/UNItemDestSetController.h"

#include "wizards/sides/UDestController.h"
#include "convert/UDestOptions.h"
#include "wizards/sides/UDestSetContainController.h"
#include "wizards/models/UDestSetContainOptions.h"
#include "wizards/models/UNItemDestSetOptions.h"
#include "wizards/sides/UNItemDestSetUIPackage.h"
#include "wizards/sides/USidePartCast.h"
#include "convert/USourceSetOptions.h"

TNItemDestSetController::TNItemDestSetController(const QString &ItemDestType)
    : TDestSetController(ItemDestType)
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FContainController = MadePartAs<TDestSetContainController>(factory.NewDestSetContainController(ItemDestType));
    FContainController->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
    AddSubController(FContainController.get());
    FItemController = MadePartAs<TDestController>(factory.NewDestController(ItemDestType));
    SetItemDestController(FItemController.get());
}

TNItemDestSetController::~TNItemDestSetController() = default;

void TNItemDestSetController::SetModel(TDataConvertModel *Model)
{
    TDestSetController::SetModel(Model);
    FNItemOptions = TRttiUtil::Cast<TNItemDestSetOptions>(Model);
    FContainController->SetModel(FNItemOptions ? FNItemOptions->ContainOptions() : nullptr);
    FItemController->SetModel(FNItemOptions ? FNItemOptions->ItemDestOptions() : nullptr);
}

void TNItemDestSetController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TNItemDestSetUIPackage>(GetUIPackage());
    FContainController->BindUIPackage(package ? package->ContainPart() : nullptr);
}

void TNItemDestSetController::SourceChanged()
{
    FContainController->SourceChanged(SourceSetOptions() ? SourceSetOptions()->ItemSourceOptions() : nullptr);
}

void TNItemDestSetController::ViewTarget()
{
    FItemController->ViewTarget();
}
