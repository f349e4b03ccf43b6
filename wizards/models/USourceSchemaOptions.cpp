#include "wizards/models/USourceSchemaOptions.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"

TSourceSchemaOptions::TSourceSchemaOptions() : FSide(&RequireSourceDBSide())
{
    TDBDictionary &dictionary = FSide->RequireDictionary();
    SchemaName = dictionary.CurrentSchema;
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
    if (std::unique_ptr<TStringList> tables = dictionary.GetTableNames(SchemaName))
        TableList << tables->ToStringList();
    if (ShowViews)
        if (std::unique_ptr<TStringList> views = dictionary.GetViewNames(SchemaName))
            TableList << views->ToStringList();
}

void TSourceSchemaOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("SourceSchema"), SchemaName);
    ini.WriteBool(sectionName, QStringLiteral("ShowViews"), ShowViews);
}

void TSourceSchemaOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    SchemaName = ReadStringWithFallback(ini, sectionName, QStringLiteral("SourceSchema"), QStringLiteral("Schema"),
                                        QString());
    ShowViews = ReadStoredBool(ini, fileName, sectionName, QStringLiteral("ShowViews"), false);
    RefreshTables();
}

bool TSourceSchemaOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TSourceSchemaOptions>(other);
    return SchemaName == that.SchemaName && ShowViews == that.ShowViews;
}
