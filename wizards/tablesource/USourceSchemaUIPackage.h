// The schema controls of the table source page.
#pragma once

#include "wizards/frame/UUIPackage.h"

class QCheckBox;
class QComboBox;
class QLabel;

class TSourceSchemaUIPackage : public TPartUIPackage
{
public:
    ~TSourceSchemaUIPackage() override;

    // All three are required.
    void Bind(QObject *owner) override;

    QLabel *lblSourceSchema = nullptr;
    QComboBox *cbbSourceSchema = nullptr;
    QCheckBox *chkShowViews = nullptr;
};
