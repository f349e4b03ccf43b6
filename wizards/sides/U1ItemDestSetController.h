// The destination side of a copy into one item: the registered controller of
// the destination type does the work; this one hands it the item options,
// the current source item and the whole destination area to bind to.
#pragma once

#include "wizards/sides/UDestSetController.h"

#include <memory>

class T1ItemDestSetController : public TDestSetController
{
public:
    explicit T1ItemDestSetController(const QString &destType);
    ~T1ItemDestSetController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;
    void SetSourceSetOptions(TSourceSetOptions *options) override;
    void SourceChanged() override;
    void ViewTarget() override;

    TDestController *ItemController() const { return FItemController.get(); }

private:
    std::unique_ptr<TDestController> FItemController;
};
