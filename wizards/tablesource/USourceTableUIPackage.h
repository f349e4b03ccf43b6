// The table controls of the table source page; the button that shows the
// table's data is optional (the product's page has none).
#pragma once

#include "wizards/frame/UUIPackage.h"

class QAbstractButton;
class QComboBox;
class QLabel;

class TSourceTableUIPackage : public TPartUIPackage
{
public:
    ~TSourceTableUIPackage() override;

    void Bind(QObject *owner) override;

    QLabel *lblSourceTable = nullptr;
    QComboBox *cbbSourceTable = nullptr;
    QAbstractButton *btnShowSourceTableData = nullptr;
};
