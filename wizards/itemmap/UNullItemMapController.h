// The item map of sessions with one destination: nothing to map.
#pragma once

#include "wizards/sides/UItemMapController.h"

class TNullItemMapController : public TItemMapController
{
public:
    void SourceSetChanged() override;
    void DestSetChanged() override;
    void UpdateNewItemNames() override;
};
