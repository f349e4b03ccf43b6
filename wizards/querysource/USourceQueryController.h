// Moves the SQL text between the query page's editor and the query options.
#pragma once

#include "wizards/frame/UDataConvertController.h"

class TSourceQueryOptions;
class TSourceQueryView;

class TSourceQueryController : public TDataConvertController
{
public:
    // The model must be query options.
    void SetModel(TDataConvertModel *model) override;
    // The package must be an SQL editor part.
    void InitUI() override;
    void SaveSessionOptions() override;
    void LoadSessionOptions() override;
    // Next refuses a text that would not simply return rows, with the
    // message Show Data gives for it (the view has refused an empty one).
    bool Validate() override;

    TSourceQueryOptions *QueryOptions() const { return FQueryOptions; }
    TSourceQueryView *QueryView() const;

private:
    TSourceQueryOptions *FQueryOptions = nullptr;
};
