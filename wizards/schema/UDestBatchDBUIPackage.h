// The import-type choice of the many-tables target page.
#pragma once

#include "wizards/frame/UUIPackage.h"

class TRadioGroup;

class TDestBatchDBUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;

    TRadioGroup *rgConvertType = nullptr;
};
