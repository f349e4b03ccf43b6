/*
 * Wraps the real source controller and keeps a data grid in step with it. Set type, model and item
 * selection are handed on to the inner controller, and its change notices come back through
 * OnDataChange.
 */
#include "wizards/preview/UShowDataSourceController.h"

#include "wizards/preview/UShowDataSourceUIPackage.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/USourceOptions.h"

TShowDataSourceController::TShowDataSourceController(const QString &originType)
    : FOriginType(originType), FGridMapper(std::make_unique<TSourceDataGridMapper>())
{
    FSourceController = TConvertSessionObjectFactory::As<TSourceController>(RequireSessionObjectFactory().NewSourceController(originType));
    // The handler captures this, which holds because the wrapper owns the inner controller.
    FSourceController->OnChange = [this](QObject *sender) { OnDataChange(sender); };
    AddSubController(FSourceController.get());
}

TShowDataSourceController::~TShowDataSourceController() = default;

void TShowDataSourceController::SetSetType(const QString &setType)
{
    TSourceController::SetSetType(setType);
    FSourceController->SetSetType(setType);
}

void TShowDataSourceController::SetModel(TDataConvertModel *model)
{
    TSourceController::SetModel(model);
    FSourceController->SetModel(model);
    FGridMapper->SourceOptions = TRttiUtil::Cast<TSourceOptions>(model);
}

void TShowDataSourceController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TShowDataSourceUIPackage>(GetUIPackage());
    // The inner controller is bound to the wrapped part, not to the outer package.
    FSourceController->BindUIPackage(package->SourcePart());
    if (package->DataGrid())
        FGridMapper->Grid = package->DataGrid();
}

void TShowDataSourceController::OnDataChange(QObject *sender)
{
    // Filling first means that whoever hears the change finds the grid already redrawn.
    if (FGridMapper->Grid)
        FGridMapper->Fill();
    OnViewChange(sender);
}

void TShowDataSourceController::SelectItem(const QString &name)
{
    FSourceController->SelectItem(name);
}
