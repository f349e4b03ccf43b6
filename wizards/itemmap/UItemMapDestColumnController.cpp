/*
 * Keeps the item-map model for the subclasses and installs the view that the subclass's CreateView
 * makes. The two hide flags are read only in InitUI, so a subclass has to set them before that
 * runs.
 */
#include "wizards/itemmap/UItemMapDestColumnController.h"

#include "wizards/itemmap/UItemMapDestColumnView.h"
#include "wizards/models/UNToNItemMapOptions.h"
#include "foundation/URttiUtil.h"

TItemMapDestColumnController::~TItemMapDestColumnController() = default;

void TItemMapDestColumnController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FItemMapOptions = TRttiUtil::Cast<TNToNItemMapOptions>(model);
}

void TItemMapDestColumnController::InitUI()
{
    std::unique_ptr<TItemMapDestColumnView> view = CreateView();
    // Ownership passes to SetView on the next line and leaves view empty, so the plain pointer is
    // taken first for the hiding calls.
    TItemMapDestColumnView *made = view.get();
    SetView(std::move(view));
    if (FHideDestColumn)
        made->HideDestColumn();
    if (FHideFieldsColumn)
        made->HideFieldsColumn();
}
