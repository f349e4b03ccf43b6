// The preview grid of the Summary page of a table destination.
#pragma once

#include "wizards/frame/UUIPackage.h"

class QTableWidget;

class TGridPreviewUIPackage : public TPartUIPackage
{
public:
    ~TGridPreviewUIPackage() override;

    void Bind(QObject *owner) override;

    QTableWidget *grdPreview = nullptr;
};
