// The field map of a session that has none (a many-to-many copy maps each
// table in its own dialog): it hears everything and does nothing.
#pragma once

#include "wizards/fieldmap/UFieldMapController.h"

class TNullFieldMapController : public TFieldMapController
{
public:
    void SaveSessionOptions() override;
    void LoadSessionOptions() override;
    void FillSourceFields() override;
    void FillDestFields() override;
    void SourceChanged() override;
    void DestChanged() override;
};
