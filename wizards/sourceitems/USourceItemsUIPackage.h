// The controls of a chosen-items list: the grid of items with their include
// boxes ("grdTableList", or "grdCollectionList" on pages that list
// collections) and the two buttons that tick or clear every row.
#pragma once

#include "wizards/frame/UUIPackage.h"

class QPushButton;
class QTableWidget;

class TSourceItemsUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;

    QTableWidget *grdTableList = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnSelectNone = nullptr;
};
