// The destination side of a session: one item or a container of items of one
// destination type, with the options of the current item.
#pragma once

#include "convert/UDataConvertModel.h"
#include "convert/UReferableItems.h"

#include <QString>
#include <memory>

class TDestOptions;

class TDestSetOptions : public TDataConvertModel
{
public:
    explicit TDestSetOptions(const QString &itemDestType);
    ~TDestSetOptions() override;

    // Second construction step: the item destination options from the
    // process-wide factory (the makers call it right after constructing).
    virtual void Init();

    // Points the item destination options at one item of a many-item copy.
    virtual void SelectItem(const TReferableItems &items) = 0;
    virtual QString GetDestText() const = 0;

    const QString &ItemDestType() const { return FItemDestType; }
    TDestOptions *ItemDestOptions() const { return FItemDestOptions.get(); }

protected:

private:
    QString FItemDestType;
    std::unique_ptr<TDestOptions> FItemDestOptions;
};
