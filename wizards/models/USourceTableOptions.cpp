#include "wizards/models/USourceTableOptions.h"

#include "platform/rtl/IniFiles.h"
#include "wizards/models/USessionNameCheck.h"

TSourceTableOptions::~TSourceTableOptions() = default;

void TSourceTableOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("SourceTable"), TableName);
}

void TSourceTableOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    const QString name =
        ReadStringWithFallback(ini, sectionName, QStringLiteral("SourceTable"), QStringLiteral("Table"), QString());
    CheckSessionName(name, QStringLiteral("source table"), QStringLiteral("SourceTable"), fileName);
    TableName = name;
}

bool TSourceTableOptions::IsEqual(const TDataConvertModel *other) const
{
    return TableName == SameClass<TSourceTableOptions>(other).TableName;
}
