/*
 * Keeps the visibility of the two counts in step with the combo box and passes the user's edits on
 * as changes of the view. Index 0 of the combo box stands for all rows. The constructor sets the
 * ranges, hooks the events and names the ones to park before it selects the first item, so that
 * this first choice is not reported as a change.
 */
#include "wizards/convertpage/UConvertRowsSelectView.h"

#include "wizards/frame/UConvertUIPackage.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <limits>

void SetCountRange(QSpinBox *edit)
{
    edit->setRange(0, std::numeric_limits<int>::max());
}

TConvertRowsSelectView::TConvertRowsSelectView(TConvertRowsSelectUIPackage *package)
    : cbbConvertRows(package->cbbConvertRows), edtConvertRows(package->edtConvertRows),
      edtSkipRows(package->edtSkipRows), lblSkipRows(package->lblSkipRows)
{
    // Done before the hooks, so that a value clamped by the new range reports no change.
    SetCountRange(edtConvertRows);
    SetCountRange(edtSkipRows);
    HookEvent(cbbConvertRows, QStringLiteral("OnChange"), [this](QObject *sender) { SelectionChanged(sender); });
    HookEvent(edtConvertRows, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
    HookEvent(edtSkipRows, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
    AddEvent(cbbConvertRows, QStringLiteral("OnChange"));
    // The skip edit stays live while a controller loads: its change saves
    // the whole view once the loaded values are in.
    AddEvent(edtConvertRows, QStringLiteral("OnChange"));

    // SelectionChanged does not run while the combo box is parked, so the counts are hidden by
    // hand here.
    TViewEventsParked parked(this);
    cbbConvertRows->setCurrentIndex(0);
    SetCountsVisible(false);
}

TConvertRowsSelectView::~TConvertRowsSelectView() = default;

void TConvertRowsSelectView::SetCountsVisible(bool visible)
{
    edtConvertRows->setVisible(visible);
    edtSkipRows->setVisible(visible);
    lblSkipRows->setVisible(visible);
}

void TConvertRowsSelectView::ShowCountsForSelection()
{
    SetCountsVisible(cbbConvertRows->currentIndex() != 0);
}

void TConvertRowsSelectView::SelectionChanged(QObject *sender)
{
    // Visibility first: the change is then reported with the page already in its new state.
    ShowCountsForSelection();
    DoChange(sender);
}
