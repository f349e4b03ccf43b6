// Moves the table choice between the table options and their view; the
// owning table source controller hands it schema changes.
#pragma once

#include "wizards/frame/UDataConvertController.h"

#include <QString>

class TSourceSchemaOptions;
class TSourceTableOptions;
class TSourceTableUIPackage;
class TSourceTableView;

class TSourceTableController : public TDataConvertController
{
public:
    TSourceTableController();
    ~TSourceTableController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;

    // The view lists the tables of the given schema options' schema.
    void ApplySchema(const TSourceSchemaOptions *schemaOptions);
    void SelectTable(const QString &name);

    TSourceTableOptions *TableOptions() const { return FOptions; }
    TSourceTableView *TableView() const { return FView; }

private:
    TSourceTableOptions *FOptions = nullptr;
    TSourceTableUIPackage *FPackage = nullptr;
    TSourceTableView *FView = nullptr;
};
