#include "wizards/preview/UShowDataSourceController.h"

#include "wizards/preview/UShowDataSourceUIPackage.h"
#include "wizards/sides/USidePartCast.h"
#include "convert/USourceOptions.h"

TShowDataSourceController::TShowDataSourceController(const QString &OriginType)
    : FOriginType(OriginType), FGridMapper(std::make_unique<TSourceDataGridMapper>())
{
    FSourceController = MadePartAs<TSourceController>(RequireSessionObjectFactory().NewSourceController(OriginType));
    FSourceController->OnChange = [this](QObject *Sender) { OnDataChange(Sender); };
    AddSubController(FSourceController.get());
}

TShowDataSourceController::~TShowDataSourceController() = default;

void TShowDataSourceController::SetSetType(const QString &SetType)
{
    TSourceController::SetSetType(SetType);
    FSourceController->SetSetType(SetType);
}

void TShowDataSourceController::SetModel(TDataConvertModel *Model)
{
    TSourceController::SetModel(Model);
    FSourceController->SetModel(Model);
    FGridMapper->SourceOptions = TRttiUtil::Cast<TSourceOptions>(Model);
}

void TShowDataSourceController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TShowDataSourceUIPackage>(GetUIPackage());
    FSourceController->BindUIPackage(package->SourcePart());
    if (package->DataGrid())
        FGridMapper->Grid = package->DataGrid();
}

void TShowDataSourceController::OnDataChange(QObject *Sender)
{
    if (FGridMapper->Grid)
        FGridMapper->Fill();
    OnViewChange(Sender);
}

void TShowDataSourceController::SelectItem(const QString &Name)
{
    FSourceController->SelectItem(Name);
}
