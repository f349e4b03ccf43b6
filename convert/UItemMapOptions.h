// How a session walks its items: the item map points the item source options
// and the item destination options at each item in turn. It refers to the
// session's two set options and owns neither.
#pragma once

#include "convert/UDataConvertModel.h"

class TDestSetOptions;
class TSourceSetOptions;

class TItemMapOptions : public TDataConvertModel
{
public:
    TItemMapOptions();
    ~TItemMapOptions() override;

    virtual void SetSourceSetOptions(TSourceSetOptions *options);
    virtual void SetDestSetOptions(TDestSetOptions *options);
    // The source set's item count (0 without a source set).
    virtual int GetItemCount() const;
    virtual void SelectItem(int itemIndex) = 0;
    // The name of an item without selecting it, for reports about an item
    // whose selection failed; empty when the map cannot tell.
    virtual QString ItemNameOf(int itemIndex) const;
    // After an item was converted; nothing in the base.
    virtual void AfterConvertOne(int itemIndex);

    TSourceSetOptions *SourceSetOptions() const { return FSourceSetOptions; }
    TDestSetOptions *DestSetOptions() const { return FDestSetOptions; }

private:
    TSourceSetOptions *FSourceSetOptions = nullptr;
    TDestSetOptions *FDestSetOptions = nullptr;
};
