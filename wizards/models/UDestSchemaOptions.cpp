#include "wizards/models/UDestSchemaOptions.h"

#include "platform/rtl/IniFiles.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"

TDestSchemaOptions::TDestSchemaOptions()
{
    TDBSide &side = RequireTargetDBSide();
    if (side.IsConnected())
        SchemaName = side.RequireDictionary().GetDefaultSchemaName();
}

TDestSchemaOptions::~TDestSchemaOptions() = default;

void TDestSchemaOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("DestSchema"), SchemaName);
}

void TDestSchemaOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    SchemaName =
        ReadStringWithFallback(ini, sectionName, QStringLiteral("DestSchema"), QStringLiteral("Schema"), QString());
}

bool TDestSchemaOptions::IsEqual(const TDataConvertModel *other) const
{
    return SchemaName == SameClass<TDestSchemaOptions>(other).SchemaName;
}
