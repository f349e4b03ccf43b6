// The target table part of a destination page: the table combo box with its
// create and refresh buttons, the load type and the update key. The buttons
// that show the table's rows or count are optional (the one-table page has
// neither).
#pragma once

#include "wizards/frame/UUIPackage.h"

class QAbstractButton;
class QComboBox;
class QLabel;

class TDestTableUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;

    QComboBox *cbbDestTable = nullptr;
    QAbstractButton *btnNewTable = nullptr;
    QAbstractButton *btnRefreshTables = nullptr;
    QComboBox *cbbLoadType = nullptr;
    QLabel *lblUpdateKey = nullptr;
    QComboBox *cbbUpdateKey = nullptr;
    QAbstractButton *btnShowTableData = nullptr;
    QAbstractButton *btnShowTableCount = nullptr;
};
