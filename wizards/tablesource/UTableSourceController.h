// The table source page part: a schema controller and a table controller
// over the table source options. A schema change relists the tables; a table
// change names the item after the table, samples it again and tells the
// source side.
#pragma once

#include "wizards/sides/USourceController.h"

#include <memory>

class TSourceSchemaController;
class TSourceTableController;
class TTableSourceOptions;
class TTableSourceUIPackage;

class TTableSourceController : public TSourceController
{
public:
    TTableSourceController();
    ~TTableSourceController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;
    // The item map's choice: names the item and selects the table.
    void SelectItem(const QString &name) override;
    virtual void OnTableChange(QObject *sender);

    TSourceSchemaController *SchemaController() const { return FSchemaController.get(); }
    TSourceTableController *TableController() const { return FTableController.get(); }
    TTableSourceOptions *TableSourceOptions() const { return FOptions; }

private:
    void OnSchemaChange(QObject *sender);

    TTableSourceUIPackage *FPackage = nullptr;
    TTableSourceOptions *FOptions = nullptr;
    std::unique_ptr<TSourceSchemaController> FSchemaController;
    std::unique_ptr<TSourceTableController> FTableController;
};
