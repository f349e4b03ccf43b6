// The destination of a copy into one table of the target database: a schema
// part and a table part on one page. The table list follows the schema; a
// change of the table part reads the chosen table's structure and reaches the
// session's listeners (field map, item map).
#pragma once

#include "wizards/sides/UDestController.h"

#include <memory>

class TDestSchemaController;
class TDestTableController;
class TTableDestOptions;

class TTableDestController : public TDestController
{
public:
    TTableDestController();
    ~TTableDestController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;
    void SourceChanged() override;
    // Runs the select of the target table in the query window, modally.
    void ViewTarget() override;

    TTableDestOptions *TableDestOptions() const { return FTableDestOptions; }
    TDestSchemaController *SchemaController() const { return FSchemaController.get(); }
    TDestTableController *TableController() const { return FTableController.get(); }

private:
    void OnSchemaChange(QObject *sender);

    TTableDestOptions *FTableDestOptions = nullptr;
    std::unique_ptr<TDestSchemaController> FSchemaController;
    std::unique_ptr<TDestTableController> FTableController;
};
