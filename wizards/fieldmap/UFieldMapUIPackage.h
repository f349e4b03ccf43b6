// The controls of the field map on a destination page: the grid of columns
// with their target fields, formats and NULLIF texts, the two selection
// buttons, and the map-columns check box that some pages do not have.
#pragma once

#include "wizards/frame/UUIPackage.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

class TFieldMapUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;

    // Null when the page has no such box: the map is then always used.
    QCheckBox *cbMapColumns = nullptr;
    QTableWidget *grdFields = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnSelectNone = nullptr;
};
