/*
 * Carries the load type between the import-type view and the batch options. SetModel supplies the
 * options and InitUI makes the view from the bound package. Until both have run, loading and
 * saving are skipped.
 */
#include "wizards/schema/UDestBatchDBController.h"

#include "wizards/models/UDestBatchDBOptions.h"
#include "wizards/schema/UDestBatchDBUIPackage.h"
#include "wizards/schema/UDestBatchDBView.h"
#include "wizards/frame/UUIPackage.h"
#include "foundation/URttiUtil.h"

void TDestBatchDBController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FBatchOptions = TRttiUtil::Cast<TDestBatchDBOptions>(model);
}

void TDestBatchDBController::InitUI()
{
    auto *package = CastPartUIPackage<TDestBatchDBUIPackage>(GetUIPackage());
    SetView(std::make_unique<TDestBatchDBView>(package));
    // The base class's InitUI comes after SetView, so the view is already in place when it runs.
    TDataConvertController::InitUI();
}

TDestBatchDBView *TDestBatchDBController::BatchView() const
{
    return static_cast<TDestBatchDBView *>(GetView());
}

void TDestBatchDBController::LoadSessionOptions()
{
    if (!FBatchOptions || !BatchView())
        return;
    // This has to stay a named local: it covers the selection below and ends with the method.
    TViewEventsParked parked(BatchView());
    BatchView()->SelectLoadType(FBatchOptions->LoadType);
}

void TDestBatchDBController::SaveSessionOptions()
{
    if (FBatchOptions && BatchView())
        FBatchOptions->LoadType = BatchView()->GetLoadType();
}
