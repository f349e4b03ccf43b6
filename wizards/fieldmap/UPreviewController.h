// The base of the previews that follow a field map: it holds the current
// item's source and destination options, and hears of a new source, a
// changed map and a column the user picked in the map.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/USessionControllerIntf.h"

class TDestOptions;
class TSourceOptions;

class TPreviewController : public TDataConvertController, public TPreviewControllerIntf
{
public:
    TPreviewController();
    ~TPreviewController() override;

    void SetDestOptions(TDestOptions *options) override { FDestOptions = options; }
    void SetSourceOptions(TSourceOptions *options) override { FSourceOptions = options; }
    // Shows the column of that index as the current one.
    virtual void SelectColumn(int index) = 0;

    TDestOptions *DestOptions() const { return FDestOptions; }
    TSourceOptions *SourceOptions() const { return FSourceOptions; }

private:
    TDestOptions *FDestOptions = nullptr;
    TSourceOptions *FSourceOptions = nullptr;
};
