/*
 * Connects the chosen-items options with the grid view. Loading and saving need both SetModel and
 * InitUI to have run, and do nothing otherwise. Rows must be filled before loading, since loading
 * ticks existing rows and adds none.
 */
#include "wizards/sourceitems/USourceItemsController.h"

#include "wizards/frame/UUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/sourceitems/USourceItemsUIPackage.h"
#include "wizards/sourceitems/USourceItemsView.h"

void TSourceItemsController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FItemsOptions = TRttiUtil::Cast<TSourceItemsOptions>(model);
}

void TSourceItemsController::InitUI()
{
    auto *package = CastPartUIPackage<TSourceItemsUIPackage>(GetUIPackage());
    SetView(std::make_unique<TSourceItemsView>(package));
}

TSourceItemsView *TSourceItemsController::ItemsView() const
{
    // The static cast relies on InitUI, which installs a TSourceItemsView; installing another view
    // class would break it.
    return static_cast<TSourceItemsView *>(GetView());
}

void TSourceItemsController::LoadSessionOptions()
{
    if (!FItemsOptions || !ItemsView())
        return;
    // Stays in scope until the function returns, so it covers the ticking below.
    TViewEventsParked parked(ItemsView());
    ItemsView()->SetChecked(FItemsOptions->Items);
}

void TSourceItemsController::SaveSessionOptions()
{
    if (FItemsOptions && ItemsView())
        FItemsOptions->SetItems(ItemsView()->GetChecked());
}

void TSourceItemsController::FillRows(const QStringList &names)
{
    if (ItemsView())
        ItemsView()->FillRows(names);
}
