// The execute controller of many-item sessions: beside the run of each
// item, the Convert page shows the run over the items, either as results in
// the item grid (when the page has one) or as a second progress display.
#pragma once

#include "wizards/convertpage/UConvertSessionExecuteController.h"

#include <memory>

class TBatchOutputer;
class TNItemConvertExecuteUIPackage;

class TNItemConvertSessionExecuteController : public TConvertSessionExecuteController
{
public:
    TNItemConvertSessionExecuteController();
    ~TNItemConvertSessionExecuteController() override;

    void InitUI() override;

    TNItemConvertExecuteUIPackage *ExecutePackage() const { return FPackage; }
    // Null until InitUI.
    TBatchOutputer *BatchOutputer() const { return FBatchOutputer.get(); }

private:
    TNItemConvertExecuteUIPackage *FPackage = nullptr;
    std::unique_ptr<TBatchOutputer> FBatchOutputer;
};
