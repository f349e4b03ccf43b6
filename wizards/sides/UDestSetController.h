// Base of the controllers of the whole destination side. It keeps the source
// set options, since the destination follows the source, and the destination
// set options it is given as its model (checked). The item destination
// controller is made and owned by the subclass.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/USessionControllerIntf.h"

#include <QString>

class TDestController;
class TDestSetOptions;
class TSourceSetOptions;

class TDestSetController : public TDataConvertController, public TDestSideControllerIntf
{
public:
    explicit TDestSetController(const QString &destType);
    ~TDestSetController() override;

    void SetSourceSetOptions(TSourceSetOptions *options) override;
    // The source side changed.
    void SourceChanged() override = 0;
    // Shows what was written.
    void ViewTarget() override = 0;
    // A model of another class raises the checked cast's "Cast Error: ".
    void SetModel(TDataConvertModel *model) override;

    const QString &DestType() const { return FDestType; }
    TSourceSetOptions *SourceSetOptions() const { return FSourceSetOptions; }
    TDestSetOptions *DestSetOptions() const { return FDestSetOptions; }
    TDestController *ItemDestController() const { return FDestController; }

protected:
    void SetItemDestController(TDestController *controller) { FDestController = controller; }

private:
    QString FDestType;
    TSourceSetOptions *FSourceSetOptions = nullptr;
    TDestSetOptions *FDestSetOptions = nullptr;
    TDestController *FDestController = nullptr;
};
