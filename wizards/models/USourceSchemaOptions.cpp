/*
 * Holds the source schema and the list of tables and views it offers. The constructor picks a
 * starting schema from the dictionary, and loading a session replaces it. TableList is derived
 * from SchemaName and ShowViews and is not saved, so code that changes either must call
 * RefreshTables.
 */
#include "wizards/models/USourceSchemaOptions.h"

#include "platform/rtl/Classes.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"

TSourceSchemaOptions::TSourceSchemaOptions() : FSide(&RequireSourceDBSide())
{
    TDBDictionary &dictionary = FSide->RequireDictionary();
    SchemaName = dictionary.CurrentSchema;
    // The default schema is asked for only when no schema is preset and the side is connected;
    // otherwise the name stays empty.
    if (SchemaName.isEmpty() && FSide->IsConnected())
        SchemaName = dictionary.GetDefaultSchemaName();
    if (FSide->IsConnected())
        RefreshTables();
}

TSourceSchemaOptions::~TSourceSchemaOptions() = default;

void TSourceSchemaOptions::RefreshTables()
{
    TableList.clear();
    TDBDictionary &dictionary = FSide->RequireDictionary();
    // A null result adds nothing, so the list may end up empty.
    if (std::unique_ptr<TStringList> tables = dictionary.GetTableNames(SchemaName))
        TableList << tables->ToStringList();
    if (ShowViews)
        if (std::unique_ptr<TStringList> views = dictionary.GetViewNames(SchemaName))
            TableList << views->ToStringList();
}

const TSessionKeys<TSourceSchemaOptions> &TSourceSchemaOptions::Keys()
{
    using T = TSourceSchemaOptions;
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Key(QStringLiteral("SourceSchema"), &T::SchemaName, RenamedTextKeyForm(QStringLiteral("Schema")))
            .Key(QStringLiteral("ShowViews"), &T::ShowViews, FlagKeyForm(false));
    return keys;
}

void TSourceSchemaOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    // The keys come first, because the refresh reads the schema and the views flag they set.
    TSessionKeyModel::LoadFromFile(fileName, sectionName);
    RefreshTables();
}
