// Base of the controllers of the whole source side. The set options it is
// given must be source set options; the item source controller is made (and
// owned) by the subclass, and a many-item database set has none.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/USessionControllerIntf.h"

#include <QString>

class TSourceController;
class TSourceSetOptions;

class TSourceSetController : public TDataConvertController, public TSourceSideControllerIntf
{
public:
    explicit TSourceSetController(const QString &sourceType);
    ~TSourceSetController() override;

    // A model of another class raises the checked cast's "Cast Error: ".
    void SetModel(TDataConvertModel *model) override;

    // Makes the named item the source item (a downloaded file, for instance);
    // nothing when the set has no item source controller.
    void SelectSourceItem(const QString &name) override;

    const QString &SourceType() const { return FSourceType; }
    TSourceSetOptions *SourceSetOptions() const { return FSourceSetOptions; }
    TSourceController *ItemSourceController() const { return FSourceController; }

protected:
    void SetItemSourceController(TSourceController *controller) { FSourceController = controller; }

private:
    QString FSourceType;
    TSourceSetOptions *FSourceSetOptions = nullptr;
    TSourceController *FSourceController = nullptr;
};
