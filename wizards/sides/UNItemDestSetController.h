// The destination side of a many-to-many copy: the registered container
// controller of the type is the page part the user sees. The item
// destination controller is kept only to show what was written; the item map
// configures the item destination per item, so it has no view of its own.
#pragma once

#include "wizards/sides/UDestSetController.h"

#include <memory>

class TDestSetContainController;
class TNItemDestSetOptions;

class TNItemDestSetController : public TDestSetController
{
public:
    explicit TNItemDestSetController(const QString &itemDestType);
    ~TNItemDestSetController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;
    void SourceChanged() override;
    void ViewTarget() override;

    TDestController *ItemController() const { return FItemController.get(); }
    TDestSetContainController *ContainController() const { return FContainController.get(); }
    TNItemDestSetOptions *NItemDestSetOptions() const { return FNItemOptions; }

private:
    std::unique_ptr<TDestController> FItemController;
    TNItemDestSetOptions *FNItemOptions = nullptr;
    std::unique_ptr<TDestSetContainController> FContainController;
};
