// The target set page of the many-tables copy: the target schema and the
// import type. A change of schema is passed on after the container has read
// the schema's existing tables, so that whoever hears of it sees the tables
// of the new schema.
#pragma once

#include "wizards/sides/UDestSetContainController.h"

#include <memory>

class TDestBatchDBController;
class TDestSchemaController;
class TSchemaContainOptions;

class TSchemaContainController : public TDestSetContainController
{
public:
    TSchemaContainController();
    ~TSchemaContainController() override;

    // The model must be schema container options.
    void SetModel(TDataConvertModel *model) override;
    // The package must be a schema container package.
    void InitUIForSubControllers() override;

    TSchemaContainOptions *ContainOptions() const { return FContainOptions; }
    TDestSchemaController *SchemaController() const { return FSchemaController.get(); }
    TDestBatchDBController *BatchController() const { return FBatchController.get(); }

private:
    TSchemaContainOptions *FContainOptions = nullptr;
    std::unique_ptr<TDestSchemaController> FSchemaController;
    std::unique_ptr<TDestBatchDBController> FBatchController;
};
