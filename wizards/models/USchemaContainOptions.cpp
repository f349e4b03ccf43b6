/*
 * Gives each destination table the same target schema and load type, and tells from a held list of
 * names whether a table is new. The list is read from the database at construction, if connected,
 * and again after a load. Between refreshes it does not follow tables being created or the schema
 * being changed.
 */
#include "wizards/models/USchemaContainOptions.h"

#include "platform/rtl/Classes.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "wizards/models/UDestBatchDBOptions.h"
#include "wizards/models/UDestSchemaOptions.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/UTableDestOptions.h"

TSchemaContainOptions::TSchemaContainOptions()
    : FSchemaOptions(std::make_unique<TDestSchemaOptions>()), FBatchOptions(std::make_unique<TDestBatchDBOptions>()),
      FSide(&RequireTargetDBSide())
{
    // Without a connection the list stays empty, and every name counts as new until a refresh.
    if (FSide->IsConnected())
        RefreshTables();
}

TSchemaContainOptions::~TSchemaContainOptions() = default;

QString TSchemaContainOptions::GetSchemaName() const
{
    return FSchemaOptions->SchemaName;
}

QString TSchemaContainOptions::GetLoadType() const
{
    return FBatchOptions->LoadType;
}

void TSchemaContainOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    FSchemaOptions->SaveToFile(fileName, sectionName);
    FBatchOptions->SaveToFile(fileName, sectionName);
}

void TSchemaContainOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    FSchemaOptions->LoadFromFile(fileName, sectionName);
    FBatchOptions->LoadFromFile(fileName, sectionName);
}

bool TSchemaContainOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TSchemaContainOptions>(other);
    return FSchemaOptions->IsEqual(that.FSchemaOptions.get()) && FBatchOptions->IsEqual(that.FBatchOptions.get());
}

void TSchemaContainOptions::AfterLoad()
{
    // A load may have brought another schema, and until this runs the list still describes the
    // former one.
    RefreshTables();
}

void TSchemaContainOptions::RefreshTables()
{
    // Cleared first, so that no names of the former schema remain if the dictionary returns
    // nothing or throws.
    FTables.clear();
    if (std::unique_ptr<TStringList> tables = FSide->RequireDictionary().GetTableNames(GetSchemaName()))
        FTables = tables->ToStringList();
}

void TSchemaContainOptions::SelectItem(TDestOptions *itemDestOptions, const TReferableItems &items)
{
    // A table name is used exactly as the database holds it: "\" and "/"
    // are legal in Access names (the replacement is for file names).
    ConfigureItem(itemDestOptions, items.DestItemName);
}

void TSchemaContainOptions::ConfigureItem(TDestOptions *itemDestOptions, const QString &tableName)
{
    auto *table = TRttiUtil::Cast<TTableDestOptions>(itemDestOptions);
    table->SetSchemaName(GetSchemaName());
    table->SetTableName(tableName);
    table->SetLoadType(GetLoadType());
    // One options object can serve table after table, so its items are cleared on each call, and
    // AfterLoad runs once the new names and load type are set.
    table->ClearItems();
    table->AfterLoad();
}

bool TSchemaContainOptions::IsNewItem(const QString &name) const
{
    // With "Orders" in the list, "ORDERS" is not new.
    return !FTables.contains(name, Qt::CaseInsensitive);
}

QString TSchemaContainOptions::GetDestText() const
{
    if (!GetSchemaName().isEmpty())
        return GetSchemaName();
    return FSide->DatabaseName();
}
