// Moves the schema choice between the schema options and their view.
#pragma once

#include "wizards/frame/UDataConvertController.h"

class TSourceSchemaOptions;
class TSourceSchemaUIPackage;
class TSourceSchemaView;

class TSourceSchemaController : public TDataConvertController
{
public:
    TSourceSchemaController();
    ~TSourceSchemaController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;

    TSourceSchemaOptions *SchemaOptions() const { return FOptions; }
    TSourceSchemaView *SchemaView() const { return FView; }

private:
    // The model cast to its own type by SetModel; null until then, and not deleted by this class.
    TSourceSchemaOptions *FOptions = nullptr;
    TSourceSchemaUIPackage *FPackage = nullptr;
    // Points at the view that InitUI hands to SetView; null before that, so loading and saving
    // must wait.
    TSourceSchemaView *FView = nullptr;
};
