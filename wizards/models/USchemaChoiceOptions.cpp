/*
 * Joins a source schema with an ordered list of chosen tables and sets a table source to one of
 * them by position. The two parts are saved, loaded and compared together. IndexOfItem turns a
 * name into the position SelectItem expects, and that position holds only while the list stays
 * unchanged.
 */
#include "wizards/models/USchemaChoiceOptions.h"

#include "platform/rtl/Exception.h"
#include "wizards/models/UDBSide.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/models/USourceSchemaOptions.h"
#include "wizards/models/USourceTableOptions.h"
#include "wizards/models/UTableSourceOptions.h"

TSchemaChoiceOptions::TSchemaChoiceOptions()
    : FSchemaOptions(std::make_unique<TSourceSchemaOptions>()), FItemsOptions(std::make_unique<TSourceItemsOptions>())
{
}

TSchemaChoiceOptions::~TSchemaChoiceOptions() = default;

void TSchemaChoiceOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    FSchemaOptions->SaveToFile(fileName, sectionName);
    FItemsOptions->SaveToFile(fileName, sectionName);
}

void TSchemaChoiceOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    FSchemaOptions->LoadFromFile(fileName, sectionName);
    FItemsOptions->LoadFromFile(fileName, sectionName);
}

bool TSchemaChoiceOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TSchemaChoiceOptions>(other);
    return FSchemaOptions->IsEqual(that.FSchemaOptions.get()) && FItemsOptions->IsEqual(that.FItemsOptions.get());
}

QString TSchemaChoiceOptions::GetFirstItemName() const
{
    // value(0) gives an empty string for an empty list, where at(0) would be out of range.
    return FItemsOptions->Items.value(0);
}

int TSchemaChoiceOptions::GetItemCount() const
{
    return FItemsOptions->Items.size();
}

void TSchemaChoiceOptions::SelectItem(TSourceOptions *itemSourceOptions, int index)
{
    auto *table = TRttiUtil::Cast<TTableSourceOptions>(itemSourceOptions);
    // This also stops the -1 that IndexOfItem returns for an unknown name. With three tables,
    // positions 0 to 2 pass.
    if (index < 0 || index >= FItemsOptions->Items.size())
        throw Exception(QStringLiteral("TSchemaChoiceOptions.SelectItem: no chosen table at position ")
                        + QString::number(index));
    table->SetSchemaName(FSchemaOptions->SchemaName);
    // The choice decides what the item's schema shows, as it decides its schema.
    table->SchemaOptions()->ShowViews = FSchemaOptions->ShowViews;
    // The table source holds this flag in two option objects, and both are set so that they agree.
    table->TableOptions()->ShowViews = FSchemaOptions->ShowViews;
    table->SetItemName(FItemsOptions->Items.at(index));
}

int TSchemaChoiceOptions::IndexOfItem(const QString &name) const
{
    const QStringList &items = FItemsOptions->Items;
    // The first match wins, so of two names that differ only in case the earlier is found.
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QStringList &TSchemaChoiceOptions::GetItems() const
{
    return FItemsOptions->Items;
}

QString TSchemaChoiceOptions::GetSetText() const
{
    if (!FSchemaOptions->SchemaName.isEmpty())
        return FSchemaOptions->SchemaName;
    // The source side is required only here, so a named schema can be shown without one.
    return RequireSourceDBSide().DatabaseName();
}
