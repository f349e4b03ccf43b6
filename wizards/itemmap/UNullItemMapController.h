// The item map of sessions with one destination: nothing to map.
#pragma once

#include "UDataConvertController.h"
#include "USessionControllerIntf.h"

class TNullItemMapController : public TDataConvertController, public TItemMapControllerIntf
{
public:
    void SourceSetChanged() override;
    void DestSetChanged() override;
    void UpdateNewItemNames() override;
};
