// The preview of a session whose destination has none: it hears everything
// and does nothing.
#pragma once

#include "wizards/fieldmap/UPreviewController.h"

class TNullPreviewController : public TPreviewController
{
public:
    void SelectColumn(int index) override;
    void SourceChanged() override;
    void FieldMapChanged() override;
};
