#include "wizards/sides/USourceSetController.h"

#include "foundation/URttiUtil.h"
#include "wizards/sides/USourceController.h"
#include "convert/USourceSetOptions.h"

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
