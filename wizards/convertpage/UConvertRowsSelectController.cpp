/*
 * Copies the row selection between the view's controls and the options object, storing the combo
 * box text itself as the type. SetModel supplies the options and InitUI the view; saving and
 * loading use both unchecked, so both must have run before. Loading parks the view's events while
 * it writes the controls.
 */
#include "wizards/convertpage/UConvertRowsSelectController.h"

#include "platform/rtl/SysUtils.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertRowsSelectOptions.h"
#include "wizards/convertpage/UConvertRowsSelectView.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "convert/UDataConvertModel.h"

#include <QComboBox>
#include <QSpinBox>

namespace {
const QString AllRows = QStringLiteral("All");
}

TConvertRowsSelectController::TConvertRowsSelectController() = default;
TConvertRowsSelectController::~TConvertRowsSelectController() = default;

void TConvertRowsSelectController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FOptions = TRttiUtil::Cast<TConvertRowsSelectOptions>(model);
}

void TConvertRowsSelectController::InitUI()
{
    auto *package = CastPartUIPackage<TConvertRowsSelectUIPackage>(GetUIPackage());
    auto view = std::make_unique<TConvertRowsSelectView>(package);
    // Taken before the move, which leaves the local pointer empty.
    FView = view.get();
    SetView(std::move(view));
}

void TConvertRowsSelectController::SaveSessionOptions()
{
    // Integral spin boxes: their values need no rounding.
    FOptions->LoadRowsType = FView->cbbConvertRows->currentText();
    // For "All" the count is stored as 0, whatever the hidden edit still holds; any other type
    // stores the edit's value.
    FOptions->LoadRows = FOptions->LoadRowsType != AllRows ? FView->edtConvertRows->value() : 0;
    FOptions->SkipRows = FView->edtSkipRows->value();
}

void TConvertRowsSelectController::LoadSessionOptions()
{
    {
        TViewEventsParked parked(FView);
        // MatchFixedString ignores case, so a stored "part" also finds an item "Part". A type that
        // matches no item leaves the selection unchanged.
        const int index = FView->cbbConvertRows->findText(FOptions->LoadRowsType, Qt::MatchFixedString);
        if (index >= 0) {
            FView->cbbConvertRows->setCurrentIndex(index);
            if (SameText(FOptions->LoadRowsType, QStringLiteral("part")))
                FView->ShowCountsForSelection();
        }
        // The rows edit first: the skip edit's change (live during the load)
        // saves the view with both values in.
        FView->edtConvertRows->setValue(FOptions->LoadRows);
        FView->edtSkipRows->setValue(FOptions->SkipRows);
    }
}
