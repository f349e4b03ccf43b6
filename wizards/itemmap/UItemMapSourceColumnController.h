// Moves the source column of the item-map grid to and from the item map's
// rows: the grid lists the source set's chosen items, and saving rebuilds
// the rows from the checked ones (the destination column, which saves after
// it, then fills in the destinations).
#pragma once

#include "wizards/frame/UDataConvertController.h"

class TItemMapSourceColumnOptions;
class TItemMapSourceColumnView;
class TNToNItemMapOptions;

class TItemMapSourceColumnController : public TDataConvertController
{
public:
    ~TItemMapSourceColumnController() override;

    void SetModel(TDataConvertModel *model) override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;

    // The grid's rows become the source set's chosen items.
    void RefreshItems();

    TNToNItemMapOptions *ItemMapOptions() const { return FItemMapOptions; }
    TItemMapSourceColumnOptions *ColumnOptions() const { return FColumnOptions; }
    TItemMapSourceColumnView *SourceView() const;

protected:
    // Runs first when the session loads; nothing here.
    virtual void BeforeLoad();

private:
    TNToNItemMapOptions *FItemMapOptions = nullptr;
    TItemMapSourceColumnOptions *FColumnOptions = nullptr;
};
