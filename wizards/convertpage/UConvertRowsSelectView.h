// The rows selection of the Summary page: all rows, or a part of them (how
// many rows after how many skipped). The two counts and the skip label show
// only for a part.
#pragma once

#include "wizards/frame/UDataConvertView.h"

class QComboBox;
class QLabel;
class QSpinBox;
class TConvertRowsSelectUIPackage;

class TConvertRowsSelectView : public TDataConvertView
{
public:
    explicit TConvertRowsSelectView(TConvertRowsSelectUIPackage *package);
    ~TConvertRowsSelectView() override;

    // Shows or hides the counts for the selected item.
    void ShowCountsForSelection();

    QComboBox *cbbConvertRows = nullptr;
    QSpinBox *edtConvertRows = nullptr;
    QSpinBox *edtSkipRows = nullptr;
    QLabel *lblSkipRows = nullptr;

private:
    void SelectionChanged(QObject *sender);
    void SetCountsVisible(bool visible);
};

// Gives a count edit the full range of row counts before any value reaches
// it: a spin box keeps 0..99 otherwise and would cut a loaded 500 to 99,
// and a negative count from a hand-edited file is clamped to 0.
void SetCountRange(QSpinBox *edit);
