// The source side of a session: one item or a set of items of one source
// type, with the options of the current item, which the item map points at
// each item in turn. The one-item and many-item sides fill it.
#pragma once

#include "convert/UDataConvertModel.h"

#include <QString>
#include <QStringList>
#include <memory>

class TSourceOptions;

class TSourceSetOptions : public TDataConvertModel
{
public:
    explicit TSourceSetOptions(const QString &itemSourceType);
    ~TSourceSetOptions() override;

    // Second construction step: the item source options from the process-wide
    // factory (the makers call it right after constructing).
    virtual void Init();

    // Runs before the items are walked (the many-item side prepares its choice).
    virtual void PrepareItems();
    virtual void SelectItem(int itemIndex) = 0;
    virtual int GetItemCount() const = 0;
    virtual QString GetSourceText() const = 0;
    // The items that were copied in the last run; nothing in the base.
    virtual void MarkSucceededItems(const QStringList &itemNames);

    const QString &ItemSourceType() const { return FItemSourceType; }
    TSourceOptions *ItemSourceOptions() const { return FItemSourceOptions.get(); }

protected:

private:
    QString FItemSourceType;
    std::unique_ptr<TSourceOptions> FItemSourceOptions;
};
