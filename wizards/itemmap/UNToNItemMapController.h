// The "Map Items" page of a many-to-many session: three column controllers
// of the item types (source items, destination items, per-item field maps)
// share the page's grid; this controller binds them to it and passes the
// changes of the source and destination sets on to them.
#pragma once

#include "wizards/sides/UItemMapController.h"

#include <memory>

class TConvertTypeOptions;
class TItemMapDestColumnController;
class TItemMapFiledsConfigColumnController;
class TItemMapSourceColumnController;
class TItemMapUIPackage;
class TNToNItemMapOptions;

class TNToNItemMapController : public TItemMapController
{
public:
    // The column controllers come from the process-wide session object
    // factory, by the options' source and destination types.
    explicit TNToNItemMapController(const TConvertTypeOptions *options);
    ~TNToNItemMapController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;

    void SourceSetChanged() override;
    void DestSetChanged() override;
    void UpdateNewItemNames() override;

    TItemMapSourceColumnController *SourceColumn() const { return FSourceColumn.get(); }
    TItemMapDestColumnController *DestColumn() const { return FDestColumn.get(); }
    TItemMapFiledsConfigColumnController *FieldsColumn() const { return FFieldsColumn.get(); }
    TNToNItemMapOptions *ItemMapOptions() const { return FItemMapOptions; }

private:
    const TConvertTypeOptions *FConvertTypeOptions;
    TItemMapUIPackage *FPackage = nullptr;
    TNToNItemMapOptions *FItemMapOptions = nullptr;
    std::unique_ptr<TItemMapSourceColumnController> FSourceColumn;
    std::unique_ptr<TItemMapDestColumnController> FDestColumn;
    std::unique_ptr<TItemMapFiledsConfigColumnController> FFieldsColumn;
};
