// Moves the target schema between its options and the schema combo box.
#pragma once

#include "wizards/frame/UDataConvertController.h"

class TDestSchemaOptions;
class TDestSchemaUIPackage;
class TDestSchemaView;

class TDestSchemaController : public TDataConvertController
{
public:
    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;

    TDestSchemaOptions *SchemaOptions() const { return FSchemaOptions; }
    TDestSchemaView *SchemaView() const;

private:
    TDestSchemaOptions *FSchemaOptions = nullptr;
};
