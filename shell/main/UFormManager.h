// What the main window asks of its child-window manager.
#pragma once

#include "platform/rtl/RtlObject.h"

class TFormManager : public TObject
{
public:
    virtual void ActivatePage(int index) = 0;
    virtual int PageCount() const = 0;
    // Asks every child window to close; false when one refused.
    virtual bool CloseAll() = 0;
};
