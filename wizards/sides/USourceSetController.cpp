#include "USourceSetController.h"

#include "URttiUtil.h"
#include "USourceController.h"
#include "USourceSetOptions.h"

TSourceSetController::TSourceSetController(const QString &SourceType)
    : FSourceType(SourceType)
{
}

TSourceSetController::~TSourceSetController() = default;

void TSourceSetController::SetModel(TDataConvertModel *Model)
{
    FSourceSetOptions = TRttiUtil::Cast<TSourceSetOptions>(Model);
    TDataConvertController::SetModel(Model);
}

void TSourceSetController::SelectSourceItem(const QString &Name)
{
    if (FSourceController)
        FSourceController->SelectItem(Name);
}
