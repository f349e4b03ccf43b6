#include "wizards/sides/UNItemSourceSetController.h"

#include "wizards/models/UNItemSourceSetOptions.h"
#include "wizards/sides/UNItemSourceSetUIPackage.h"
#include "wizards/sides/USidePartCast.h"
#include "wizards/sides/USourceController.h"
#include "convert/USourceOptions.h"
#include "wizards/models/USourceSetChoiceOptions.h"
#include "convert/USourceSetOptions.h"

TNItemSourceSetController::TNItemSourceSetController(const QString &ItemSourceType, const QString &SetType)
    : TSourceSetController(ItemSourceType), FSetType(SetType)
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FChoiceController = MadePartAs<TDataConvertController>(factory.NewSourceSetChoiceController(ItemSourceType));
    AddSubController(FChoiceController.get());
    if (!TConvertSessionObjectFactory::IsFileType(ItemSourceType)) {
        FChoiceController->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
        return;
    }
    // Choosing files makes the first of them the file the next page shows.
    FChoiceController->OnChange = [this](QObject *Sender) { OnChoiceChange(Sender); };
    FItemController = MadePartAs<TSourceController>(factory.NewSourceController(ItemSourceType));
    FItemController->SetSetType(SetType);
    FItemController->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
    SetItemSourceController(FItemController.get());
    AddSubController(FItemController.get());
}

TNItemSourceSetController::~TNItemSourceSetController() = default;

void TNItemSourceSetController::SetModel(TDataConvertModel *Model)
{
    TSourceSetController::SetModel(Model);
    FNItemOptions = TRttiUtil::Cast<TNItemSourceSetOptions>(Model);
    FChoiceController->SetModel(FNItemOptions ? FNItemOptions->ChoiceOptions() : nullptr);
    if (FItemController)
        FItemController->SetModel(FNItemOptions ? FNItemOptions->ItemSourceOptions() : nullptr);
}

void TNItemSourceSetController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TNItemSourceSetUIPackage>(GetUIPackage());
    FChoiceController->BindUIPackage(package ? package->ChoicePart() : nullptr);
    if (FItemController)
        FItemController->BindUIPackage(package ? package->ItemSourcePart() : nullptr);
}

void TNItemSourceSetController::OnChoiceChange(QObject *)
{
    if (FNItemOptions && FNItemOptions->ChoiceOptions())
        FItemController->SelectItem(FNItemOptions->ChoiceOptions()->GetFirstItemName());
}
