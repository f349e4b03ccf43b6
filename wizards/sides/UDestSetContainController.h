// Base of the controller of the container that receives the items of a
// many-item destination (a schema, a folder).
#pragma once

#include "wizards/frame/UDataConvertController.h"

class TSourceOptions;

class TDestSetContainController : public TDataConvertController
{
public:
    TDestSetContainController();
    ~TDestSetContainController() override;

    // The current source item changed; nothing here.
    virtual void SourceChanged(TSourceOptions *sourceOptions);
};
