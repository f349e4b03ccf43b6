#include "wizards/convertpage/UConvertRowsSelectView.h"

#include "wizards/frame/UConvertUIPackage.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <limits>

void SetCountRange(QSpinBox *Edit)
{
    Edit->setRange(0, std::numeric_limits<int>::max());
}

TConvertRowsSelectView::TConvertRowsSelectView(TConvertRowsSelectUIPackage *Package)
    : cbbConvertRows(Package->cbbConvertRows), edtConvertRows(Package->edtConvertRows),
      edtSkipRows(Package->edtSkipRows), lblSkipRows(Package->lblSkipRows)
{
    SetCountRange(edtConvertRows);
    SetCountRange(edtSkipRows);
    HookEvent(cbbConvertRows, QStringLiteral("OnChange"), [this](QObject *Sender) { SelectionChanged(Sender); });
    HookEvent(edtConvertRows, QStringLiteral("OnChange"), [this](QObject *Sender) { DoChange(Sender); });
    HookEvent(edtSkipRows, QStringLiteral("OnChange"), [this](QObject *Sender) { DoChange(Sender); });
    AddEvent(cbbConvertRows, QStringLiteral("OnChange"));
    // The skip edit stays live while a controller loads: its change saves
    // the whole view once the loaded values are in.
    AddEvent(edtConvertRows, QStringLiteral("OnChange"));

    TViewEventsParked parked(this);
    cbbConvertRows->setCurrentIndex(0);
    SetCountsVisible(false);
}

TConvertRowsSelectView::~TConvertRowsSelectView() = default;

void TConvertRowsSelectView::SetCountsVisible(bool Visible)
{
    edtConvertRows->setVisible(Visible);
    edtSkipRows->setVisible(Visible);
    lblSkipRows->setVisible(Visible);
}

void TConvertRowsSelectView::ShowCountsForSelection()
{
    SetCountsVisible(cbbConvertRows->currentIndex() != 0);
}

void TConvertRowsSelectView::SelectionChanged(QObject *Sender)
{
    ShowCountsForSelection();
    DoChange(Sender);
}
