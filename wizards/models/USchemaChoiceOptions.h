// The source side of the many-tables copies: a schema of the source database
// and the tables of it that are copied. It points the item's table source at
// each chosen table in turn.
#pragma once

#include "wizards/models/USourceSetChoiceOptions.h"

#include <memory>

class TSourceItemsOptions;
class TSourceSchemaOptions;

class TSchemaChoiceOptions : public TSourceSetChoiceOptions
{
public:
    TSchemaChoiceOptions();
    ~TSchemaChoiceOptions() override;

    // The schema's keys, then the chosen items'.
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    // Empty when nothing is chosen.
    QString GetFirstItemName() const override;
    int GetItemCount() const override;
    // The item options must be table source options.
    void SelectItem(TSourceOptions *itemSourceOptions, int index) override;
    // Ignoring case.
    int IndexOfItem(const QString &name) const override;
    const QStringList &GetItems() const override;
    // The schema, or the source database when the schema is empty.
    QString GetSetText() const override;

    TSourceSchemaOptions *SchemaOptions() const { return FSchemaOptions.get(); }
    TSourceItemsOptions *ItemsOptions() const { return FItemsOptions.get(); }

private:
    std::unique_ptr<TSourceSchemaOptions> FSchemaOptions;
    std::unique_ptr<TSourceItemsOptions> FItemsOptions;
};
