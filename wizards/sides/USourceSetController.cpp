/*
 * Keeps the source set options and passes item selection to the subclass's item controller, if it
 * has set one.
 */
#include "wizards/sides/USourceSetController.h"

#include "foundation/URttiUtil.h"
#include "wizards/sides/USourceController.h"
#include "convert/USourceSetOptions.h"

TSourceSetController::TSourceSetController(const QString &sourceType)
    : FSourceType(sourceType)
{
}

TSourceSetController::~TSourceSetController() = default;

void TSourceSetController::SetModel(TDataConvertModel *model)
{
    // The cast comes first, so a model of the wrong class raises before the base takes it.
    FSourceSetOptions = TRttiUtil::Cast<TSourceSetOptions>(model);
    TDataConvertController::SetModel(model);
}

void TSourceSetController::SelectSourceItem(const QString &name)
{
    if (FSourceController)
        FSourceController->SelectItem(name);
}
