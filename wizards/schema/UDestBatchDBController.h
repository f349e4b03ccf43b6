// Moves the many-tables load type between the import-type choice and its
// options.
#pragma once

#include "wizards/frame/UDataConvertController.h"

class TDestBatchDBOptions;
class TDestBatchDBView;

class TDestBatchDBController : public TDataConvertController
{
public:
    // The model must be batch load options.
    void SetModel(TDataConvertModel *model) override;
    // The package must be an import-type part.
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;

    TDestBatchDBOptions *BatchOptions() const { return FBatchOptions; }
    TDestBatchDBView *BatchView() const;

private:
    TDestBatchDBOptions *FBatchOptions = nullptr;
};
