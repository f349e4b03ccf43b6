// What the main window keeps of its work area: the form manager.
#pragma once

#include "platform/rtl/RtlObject.h"

class TDBConvertFormManager;

class TWorkspace : public TObject
{
public:
    explicit TWorkspace(TDBConvertFormManager *formManager) : FFormManager(formManager) {}
    TDBConvertFormManager *FormManager() const { return FFormManager; }

private:
    TDBConvertFormManager *FFormManager;  // not owned
};
