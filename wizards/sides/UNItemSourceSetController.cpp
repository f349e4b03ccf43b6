/*
 * Drives a many-item source side: a choice controller for picking items and, for file types, a
 * second controller for one file. The constructor decides between the two shapes, and the later
 * methods follow by testing FItemController. For files, a change in the choice goes through
 * OnChoiceChange to the file controller, whose own changes go on to OnViewChange.
 */
#include "wizards/sides/UNItemSourceSetController.h"

#include "wizards/models/UNItemSourceSetOptions.h"
#include "wizards/sides/UNItemSourceSetUIPackage.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/sides/USourceController.h"
#include "convert/USourceOptions.h"
#include "wizards/models/USourceSetChoiceOptions.h"
#include "convert/USourceSetOptions.h"

TNItemSourceSetController::TNItemSourceSetController(const QString &itemSourceType, const QString &setType)
    : TSourceSetController(itemSourceType), FSetType(setType)
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FChoiceController = TConvertSessionObjectFactory::As<TDataConvertController>(factory.NewSourceSetChoiceController(itemSourceType));
    AddSubController(FChoiceController.get());
    // Other types stop here: choice changes go straight to OnViewChange, FItemController stays
    // null, and so does the base's item source controller, which makes SelectSourceItem do
    // nothing.
    if (!TConvertSessionObjectFactory::IsFileType(itemSourceType)) {
        FChoiceController->OnChange = [this](QObject *sender) { OnViewChange(sender); };
        return;
    }
    // Choosing files makes the first of them the file the next page shows.
    FChoiceController->OnChange = [this](QObject *sender) { OnChoiceChange(sender); };
    FItemController = TConvertSessionObjectFactory::As<TSourceController>(factory.NewSourceController(itemSourceType));
    // A new source controller starts as SetType1To1, so the real set type is handed over here,
    // before a model or UI package reaches it.
    FItemController->SetSetType(setType);
    FItemController->OnChange = [this](QObject *sender) { OnViewChange(sender); };
    SetItemSourceController(FItemController.get());
    AddSubController(FItemController.get());
}

TNItemSourceSetController::~TNItemSourceSetController() = default;

void TNItemSourceSetController::SetModel(TDataConvertModel *model)
{
    TSourceSetController::SetModel(model);
    // Narrows what the base has accepted as source set options; the choice options are reached
    // through this class.
    FNItemOptions = TRttiUtil::Cast<TNItemSourceSetOptions>(model);
    FChoiceController->SetModel(FNItemOptions ? FNItemOptions->ChoiceOptions() : nullptr);
    if (FItemController)
        FItemController->SetModel(FNItemOptions ? FNItemOptions->ItemSourceOptions() : nullptr);
}

void TNItemSourceSetController::InitUIForSubControllers()
{
    // A package of another class raises the cast error here, before either part is bound.
    auto *package = CastPartUIPackage<TNItemSourceSetUIPackage>(GetUIPackage());
    FChoiceController->BindUIPackage(package->ChoicePart());
    if (FItemController)
        FItemController->BindUIPackage(package->ItemSourcePart());
}

void TNItemSourceSetController::OnChoiceChange(QObject *)
{
    // FItemController needs no test, since this handler is installed just for file types, whose
    // constructor path also makes that controller. The options do, because a change may come
    // before a model is set.
    if (FNItemOptions && FNItemOptions->ChoiceOptions())
        FItemController->SelectItem(FNItemOptions->ChoiceOptions()->GetFirstItemName());
}
