#include "UItemMapSourceColumnController.h"

#include "UItemMapSourceColumnOptions.h"
#include "UItemMapSourceColumnView.h"
#include "UNItemSourceSetOptions.h"
#include "UNToNItemMapOptions.h"
#include "URttiUtil.h"
#include "USourceSetChoiceOptions.h"

TItemMapSourceColumnController::~TItemMapSourceColumnController() = default;

void TItemMapSourceColumnController::SetModel(TDataConvertModel *Model)
{
    TDataConvertController::SetModel(Model);
    FItemMapOptions = TRttiUtil::Cast<TNToNItemMapOptions>(Model);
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
    QStringList names;
    if (sourceSet && sourceSet->ChoiceOptions())
        names = sourceSet->ChoiceOptions()->GetItems();
    TViewEventsParked parked(GetView());
    SourceView()->FillRows(names);
}
