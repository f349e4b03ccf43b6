/*
 * Carries the checked source items between the model's column options and the grid, and refills
 * the grid when the source set changes. SetModel has to come before loading, saving or refreshing,
 * since these go through the pointers it stores. The view has to exist by then too.
 */
#include "wizards/itemmap/UItemMapSourceColumnController.h"

#include "wizards/models/UItemMapSourceColumnOptions.h"
#include "wizards/itemmap/UItemMapSourceColumnView.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "wizards/models/UNToNItemMapOptions.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USourceSetChoiceOptions.h"

TItemMapSourceColumnController::~TItemMapSourceColumnController() = default;

void TItemMapSourceColumnController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FItemMapOptions = TRttiUtil::Cast<TNToNItemMapOptions>(model);
    // A model of another kind leaves both pointers null when the cast gives null, so the column
    // options are not asked for.
    FColumnOptions = FItemMapOptions ? FItemMapOptions->SourceColumnOptions() : nullptr;
}

TItemMapSourceColumnView *TItemMapSourceColumnController::SourceView() const
{
    return TRttiUtil::Cast<TItemMapSourceColumnView>(GetView());
}

void TItemMapSourceColumnController::BeforeLoad() {}

void TItemMapSourceColumnController::LoadSessionOptions()
{
    BeforeLoad();
    // Made after the BeforeLoad hook and held until the method returns, so the check marks are
    // changed while the view's events are parked, but the hook itself runs before that.
    TViewEventsParked parked(GetView());
    SourceView()->SetSelected(FColumnOptions->GetItemNames());
}

void TItemMapSourceColumnController::SaveSessionOptions()
{
    FColumnOptions->SetItemNames(SourceView()->GetSelected());
}

void TItemMapSourceColumnController::RefreshItems()
{
    auto *sourceSet = TRttiUtil::Cast<TNItemSourceSetOptions>(FItemMapOptions->SourceSetOptions());
    // Stays empty when the source set is not an N-item one or has no choice options; the grid is
    // then cleared instead of keeping old rows.
    QStringList names;
    if (sourceSet && sourceSet->ChoiceOptions())
        names = sourceSet->ChoiceOptions()->GetItems();
    TViewEventsParked parked(GetView());
    SourceView()->FillRows(names);
}
