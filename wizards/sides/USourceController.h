// Base of the controller of one source item (a table, a query, a file). The
// set controllers of the source side make one per item type through the
// factory and hand it the set type, so that a file source of a many-item copy
// knows it is one of many.
#pragma once

#include "wizards/frame/UDataConvertController.h"

#include <QString>

class TSourceController : public TDataConvertController
{
public:
    TSourceController();
    ~TSourceController() override;

    virtual void SetSetType(const QString &setType);
    // Makes the named item the current source item.
    virtual void SelectItem(const QString &name) = 0;

    const QString &SetType() const { return FSetType; }

private:
    QString FSetType;
};
