/*
 * Stores the two option sets a destination side works between, as borrowed pointers.
 */
#include "wizards/sides/UDestSetController.h"

#include "convert/UDestSetOptions.h"
#include "foundation/URttiUtil.h"
#include "convert/USourceSetOptions.h"

TDestSetController::TDestSetController(const QString &destType)
    : FDestType(destType)
{
}

TDestSetController::~TDestSetController() = default;

void TDestSetController::SetSourceSetOptions(TSourceSetOptions *options)
{
    FSourceSetOptions = options;
}

void TDestSetController::SetModel(TDataConvertModel *model)
{
    // Cast before the base call, so a model of the wrong class raises before the base sees it.
    FDestSetOptions = TRttiUtil::Cast<TDestSetOptions>(model);
    TDataConvertController::SetModel(model);
}
