// Which items of an N-item source set are chosen (for databases: a schema and
// some of its tables). The N-item source set options own one and ask it to
// point their item source options at each chosen item in turn.
#pragma once

#include "convert/UDataConvertModel.h"

#include <QString>
#include <QStringList>

class TSourceOptions;

class TSourceSetChoiceOptions : public TDataConvertModel
{
public:
    ~TSourceSetChoiceOptions() override;

    // Name hooks between source and destination names; unchanged here.
    virtual QString MapName(const QString &name) const;
    virtual QString MapNameBack(const QString &name) const;
    // The first chosen name; empty when nothing is chosen.
    virtual QString GetFirstItemName() const = 0;
    virtual int GetItemCount() const = 0;
    // Points the item source options at chosen item `index`.
    virtual void SelectItem(TSourceOptions *itemSourceOptions, int index) = 0;
    // Position among the chosen names, -1 when absent.
    virtual int IndexOfItem(const QString &name) const = 0;
    virtual const QStringList &GetItems() const = 0;
    // The text that names the whole set (descriptions).
    virtual QString GetSetText() const = 0;
    // The destination name of an item whose destination is to be created.
    virtual QString NameForNewItem(const QString &sourceName) const;
    // Runs before the items are walked; nothing here.
    virtual void Prepare();
};
