/*
 * Passes the work of a destination side on to a single item controller, which the session object
 * factory makes for the destination type. Models, source options and the UI package are handed
 * down to it, and its changes come back up through OnViewChange.
 */
#include "wizards/sides/U1ItemDestSetController.h"

#include "wizards/sides/UDestController.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/USourceSetOptions.h"

T1ItemDestSetController::T1ItemDestSetController(const QString &destType)
    : TDestSetController(destType)
{
    FItemController = TConvertSessionObjectFactory::As<TDestController>(RequireSessionObjectFactory().NewDestController(destType));
    // The lambda holds this, which is sound because the item controller is owned here and does not
    // leave this object.
    FItemController->OnChange = [this](QObject *sender) { OnViewChange(sender); };
    SetItemDestController(FItemController.get());
    AddSubController(FItemController.get());
}

T1ItemDestSetController::~T1ItemDestSetController() = default;

void T1ItemDestSetController::SetModel(TDataConvertModel *model)
{
    TDestSetController::SetModel(model);
    // The base class takes the model first, as DestSetOptions is asked afterwards. Without set
    // options the item controller gets a null model.
    FItemController->SetModel(DestSetOptions() ? DestSetOptions()->ItemDestOptions() : nullptr);
}

void T1ItemDestSetController::InitUIForSubControllers()
{
    FItemController->BindUIPackage(GetUIPackage());
}

void T1ItemDestSetController::SetSourceSetOptions(TSourceSetOptions *options)
{
    TDestSetController::SetSourceSetOptions(options);
    // Null options are passed down as null, so the item controller does not keep the former
    // source.
    FItemController->SetSourceOptions(options ? options->ItemSourceOptions() : nullptr);
}

void T1ItemDestSetController::SourceChanged()
{
    FItemController->SourceChanged();
}

void T1ItemDestSetController::ViewTarget()
{
    FItemController->ViewTarget();
}
