#include "wizards/sides/UDestSetController.h"

#include "convert/UDestSetOptions.h"
#include "foundation/URttiUtil.h"
#include "convert/USourceSetOptions.h"

TDestSetController::TDestSetController(const QString &DestType)
    : FDestType(DestType)
{
}

TDestSetController::~TDestSetController() = default;

void TDestSetController::SetSourceSetOptions(TSourceSetOptions *Options)
{
    FSourceSetOptions = Options;
}

void TDestSetController::SetModel(TDataConvertModel *Model)
{
    FDestSetOptions = TRttiUtil::Cast<TDestSetOptions>(Model);
    TDataConvertController::SetModel(Model);
}
