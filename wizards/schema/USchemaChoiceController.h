// The source set page of the many-tables copies: a schema of the source
// database and the tables of it to copy. Choosing another schema refills the
// list with all of its tables, ticked; loading a session then unticks the
// tables it did not choose.
#pragma once

#include "wizards/frame/UDataConvertController.h"

#include <memory>

class TSchemaChoiceOptions;
class TSourceItemsController;
class TSourceSchemaController;

class TSchemaChoiceController : public TDataConvertController
{
public:
    TSchemaChoiceController();
    ~TSchemaChoiceController() override;

    // The model must be schema choice options.
    void SetModel(TDataConvertModel *model) override;
    // The package must be a schema choice package.
    void InitUIForSubControllers() override;

    // The list shows every table of the schema, once both the page and the
    // options are there.
    void FillItemList();

    TSchemaChoiceOptions *ChoiceOptions() const { return FChoiceOptions; }
    TSourceSchemaController *SchemaController() const { return FSchemaController.get(); }
    TSourceItemsController *ItemsController() const { return FItemsController.get(); }

private:
    void OnSchemaChange(QObject *sender);

    TSchemaChoiceOptions *FChoiceOptions = nullptr;
    std::unique_ptr<TSourceSchemaController> FSchemaController;
    std::unique_ptr<TSourceItemsController> FItemsController;
};
