// Base of the controller of one destination item (a table, a file). It is
// told the options of the current source item, since what it offers (the
// columns to map, a default file name) depends on them.
#pragma once

#include "wizards/frame/UDataConvertController.h"

class TSourceOptions;

class TDestController : public TDataConvertController
{
public:
    TDestController();
    ~TDestController() override;

    void SetSourceOptions(TSourceOptions *sourceOptions) { FSourceOptions = sourceOptions; }
    TSourceOptions *SourceOptions() const { return FSourceOptions; }

    // The source item changed; nothing here.
    virtual void SourceChanged();
    // Shows what was written.
    virtual void ViewTarget() = 0;

private:
    TSourceOptions *FSourceOptions = nullptr;
};
