/*
 * Runs a one-item source side through a single item controller, which the session object factory
 * makes for the source type. The constructor forwards its changes to OnViewChange and adds it as a
 * sub-controller.
 */
#include "wizards/sides/U1ItemSourceSetController.h"

#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/sides/USourceController.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"

T1ItemSourceSetController::T1ItemSourceSetController(const QString &sourceType)
    : TSourceSetController(sourceType)
{
    FItemController = TConvertSessionObjectFactory::As<TSourceController>(RequireSessionObjectFactory().NewSourceController(sourceType));
    FItemController->OnChange = [this](QObject *sender) { OnViewChange(sender); };
    // The base class gets a plain pointer for SelectSourceItem; ownership stays with
    // FItemController.
    SetItemSourceController(FItemController.get());
    AddSubController(FItemController.get());
}

T1ItemSourceSetController::~T1ItemSourceSetController() = default;

void T1ItemSourceSetController::SetModel(TDataConvertModel *model)
{
    TSourceSetController::SetModel(model);
    // Must follow the base call, which sets what SourceSetOptions() returns; earlier, it would
    // read the previous model's options.
    FItemController->SetModel(SourceSetOptions() ? SourceSetOptions()->ItemSourceOptions() : nullptr);
}

void T1ItemSourceSetController::InitUIForSubControllers()
{
    FItemController->BindUIPackage(GetUIPackage());
}
