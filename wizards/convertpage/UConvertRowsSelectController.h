// Moves the rows selection between the Summary page and the session's rows
// select options ("LoadRowsType", "LoadRows", "SkipRows").
#pragma once

#include "wizards/frame/UDataConvertController.h"

class TConvertRowsSelectOptions;
class TConvertRowsSelectView;

class TConvertRowsSelectController : public TDataConvertController
{
public:
    TConvertRowsSelectController();
    ~TConvertRowsSelectController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void SaveSessionOptions() override;
    void LoadSessionOptions() override;

    TConvertRowsSelectOptions *Options() const { return FOptions; }
    TConvertRowsSelectView *View() const { return FView; }

private:
    TConvertRowsSelectOptions *FOptions = nullptr;
    TConvertRowsSelectView *FView = nullptr; // owned by the base
};
