// The source column controller of the many-tables item map.
#pragma once

#include "wizards/itemmap/UItemMapSourceColumnController.h"

class TTableItemMapSourceColumnController : public TItemMapSourceColumnController
{
public:
    void InitUI() override;
};
