// Moves the destination column of the item-map grid to and from the item
// map's rows. The kind's subclass makes the view and says whether the
// destination and fields columns are shown at all.
#pragma once

#include "wizards/frame/UDataConvertController.h"

#include <memory>

class TItemMapDestColumnView;
class TNToNItemMapOptions;

class TItemMapDestColumnController : public TDataConvertController
{
public:
    ~TItemMapDestColumnController() override;

    void SetModel(TDataConvertModel *model) override;
    // Makes the kind's view, then hides the columns the flags say.
    void InitUI() override;

    virtual void SourceSetChanged() = 0;
    virtual void DestSetChanged() = 0;
    // After a run: rows whose destination was to be created show its name.
    virtual void UpdateNewItemNames() = 0;

    TNToNItemMapOptions *ItemMapOptions() const { return FItemMapOptions; }

protected:
    virtual std::unique_ptr<TItemMapDestColumnView> CreateView() = 0;

    bool FHideDestColumn = false;
    bool FHideFieldsColumn = false;

private:
    TNToNItemMapOptions *FItemMapOptions = nullptr;
};

// The fields column of the item-map grid: each row's field map.
class TItemMapFiledsConfigColumnController : public TDataConvertController
{
public:
    // The source or destination set changed: the maps are made again.
    virtual void Refresh() = 0;
};
