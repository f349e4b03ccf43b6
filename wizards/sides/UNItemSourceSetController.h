// The source side of a many-item copy: the registered choice controller of
// the item type lets the user pick the items. A file type also has the
// controller of one file, which always shows the first chosen file, so the
// page after the choice offers that file's columns.
#pragma once

#include "wizards/frame/USessionControllerIntf.h"
#include "wizards/sides/USourceSetController.h"

#include <memory>

class TNItemSourceSetOptions;

class TNItemSourceSetController : public TSourceSetController, public TNItemSourceSideControllerIntf
{
public:
    TNItemSourceSetController(const QString &itemSourceType, const QString &setType);
    ~TNItemSourceSetController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;

    TDataConvertController *ChoiceController() const override { return FChoiceController.get(); }
    // Null for database types.
    TSourceController *ItemController() const { return FItemController.get(); }
    const QString &SetType() const { return FSetType; }
    TNItemSourceSetOptions *NItemSourceSetOptions() const { return FNItemOptions; }

private:
    void OnChoiceChange(QObject *sender);

    std::unique_ptr<TSourceController> FItemController;
    QString FSetType;
    TNItemSourceSetOptions *FNItemOptions = nullptr;
    std::unique_ptr<TDataConvertController> FChoiceController;
};
