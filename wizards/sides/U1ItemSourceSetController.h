// The source side of a one-to-one copy: the registered controller of the
// source type does the work; this one hands it the item options and the
// whole source area to bind to.
#pragma once

#include "wizards/sides/USourceSetController.h"

#include <memory>

class T1ItemSourceSetController : public TSourceSetController
{
public:
    explicit T1ItemSourceSetController(const QString &sourceType);
    ~T1ItemSourceSetController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;

    TSourceController *ItemController() const { return FItemController.get(); }

private:
    std::unique_ptr<TSourceController> FItemController;
};
