// The target schema part of a destination page: the schema label and combo
// box, and on the many-tables target page also the grid of that schema's
// tables.
#pragma once

#include "wizards/frame/UUIPackage.h"

class QComboBox;
class QLabel;
class QTableWidget;

class TDestSchemaUIPackage : public TPartUIPackage
{
public:
    // lblDestSchema and cbbDestSchema are required, grdTableList is optional.
    void Bind(QObject *owner) override;

    QLabel *lblDestSchema = nullptr;
    QComboBox *cbbDestSchema = nullptr;
    QTableWidget *grdTableList = nullptr;
};
