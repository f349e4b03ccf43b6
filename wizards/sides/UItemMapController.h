// Base of the controller of the item map, the page part that pairs source
// items with destination items. It follows both sides, and after a run shows
// the names under which new destination items were created.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/USessionControllerIntf.h"

class TItemMapController : public TDataConvertController, public TItemMapControllerIntf
{
public:
    TItemMapController();
    ~TItemMapController() override;

    void SourceSetChanged() override = 0;
    void DestSetChanged() override = 0;
    void UpdateNewItemNames() override = 0;
};
