// Moves the target table, load type and update key between their options and
// the table part of the destination page, and follows the source: a target
// table of the source item's name is picked when there is one.
#pragma once

#include "wizards/sides/UDestController.h"

class TDestSchemaOptions;
class TDestTableOptions;
class TDestTableView;

class TDestTableController : public TDestController
{
public:
    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;
    // Also hands the source to the view, for a new table made from it.
    void SetSourceOptions(TSourceOptions *sourceOptions);
    // Nothing to show for the table part alone; its parent shows the table.
    void ViewTarget() override;

    // The table list follows the schema options' name.
    void SetSchema(TDestSchemaOptions *schemaOptions);
    void SourceItemChanged();

    TDestTableOptions *TableOptions() const { return FTableOptions; }
    TDestTableView *TableView() const;

private:
    TDestTableOptions *FTableOptions = nullptr;
};
