// The container that receives the items of an N-item destination (for
// databases: a target schema). The N-item destination set options own one and
// ask it to point their item destination options at each item in turn.
#pragma once

#include "convert/UDataConvertModel.h"
#include "convert/UReferableItems.h"

#include <QString>

class TDestOptions;

class TDestSetContainOptions : public TDataConvertModel
{
public:
    ~TDestSetContainOptions() override;

    // Configures the item destination options for one item.
    virtual void SelectItem(TDestOptions *itemDestOptions, const TReferableItems &items) = 0;
    // The named destination item does not exist yet; false here.
    virtual bool IsNewItem(const QString &name) const;
    // The text that names the container (descriptions).
    virtual QString GetDestText() const = 0;
    // Every "\" and then every "/" becomes "_".
    virtual QString NormalizeItemName(const QString &name) const;
};
