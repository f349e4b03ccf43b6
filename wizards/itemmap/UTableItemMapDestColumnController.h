// The destination column controller of the many-tables item map: the rows'
// target tables, offered from the target schema.
#pragma once

#include "wizards/itemmap/UItemMapDestColumnController.h"

class TSchemaContainOptions;
class TTableItemMapDestColumnView;

class TTableItemMapDestColumnController : public TItemMapDestColumnController
{
public:
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;

    void SourceSetChanged() override;
    void DestSetChanged() override;
    void UpdateNewItemNames() override;

    TTableItemMapDestColumnView *TableView() const;

protected:
    std::unique_ptr<TItemMapDestColumnView> CreateView() override;

private:
    TSchemaContainOptions *Container() const;
};
