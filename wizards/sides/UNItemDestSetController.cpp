/*
 * Drives a many-item destination through two controllers that the factory makes for the same item
 * type. The container controller takes part in the page: it is a sub-controller, gets a UI part
 * and reports changes. The item controller just receives its options and serves ViewTarget.
 */
#include "wizards/sides/UNItemDestSetController.h"

#include "wizards/sides/UDestController.h"
#include "convert/UDestOptions.h"
#include "wizards/sides/UDestSetContainController.h"
#include "wizards/models/UDestSetContainOptions.h"
#include "wizards/models/UNItemDestSetOptions.h"
#include "wizards/sides/UNItemDestSetUIPackage.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/USourceSetOptions.h"

TNItemDestSetController::TNItemDestSetController(const QString &itemDestType)
    : TDestSetController(itemDestType)
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FContainController = TConvertSessionObjectFactory::As<TDestSetContainController>(factory.NewDestSetContainController(itemDestType));
    FContainController->OnChange = [this](QObject *sender) { OnViewChange(sender); };
    AddSubController(FContainController.get());
    // Not added as a sub-controller and given no OnChange or UI package, so SetModel below has to
    // hand it its options directly.
    FItemController = TConvertSessionObjectFactory::As<TDestController>(factory.NewDestController(itemDestType));
    SetItemDestController(FItemController.get());
}

TNItemDestSetController::~TNItemDestSetController() = default;

void TNItemDestSetController::SetModel(TDataConvertModel *model)
{
    TDestSetController::SetModel(model);
    // A second, narrower cast: the base accepts any destination set options, but the container and
    // item options exist on the many-item class.
    FNItemOptions = TRttiUtil::Cast<TNItemDestSetOptions>(model);
    FContainController->SetModel(FNItemOptions ? FNItemOptions->ContainOptions() : nullptr);
    FItemController->SetModel(FNItemOptions ? FNItemOptions->ItemDestOptions() : nullptr);
}

void TNItemDestSetController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TNItemDestSetUIPackage>(GetUIPackage());
    // Binds the container's part, not the whole package.
    FContainController->BindUIPackage(package->ContainPart());
}

void TNItemDestSetController::SourceChanged()
{
    // The container is told of the current source item's options, or null while no source set is
    // assigned.
    FContainController->SourceChanged(SourceSetOptions() ? SourceSetOptions()->ItemSourceOptions() : nullptr);
}

void TNItemDestSetController::ViewTarget()
{
    FItemController->ViewTarget();
}
