#include "UDestTableOptions.h"

#include "IniFiles.h"
#include "USessionNameCheck.h"

namespace {
const QStringList &LoadTypes()
{
    static const QStringList types = {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Update"),
                                      QStringLiteral("Upsert")};
    return types;
}
} // namespace

TDestTableOptions::~TDestTableOptions() = default;

QString TDestTableOptions::LoadTypeOfNumber(int number)
{
    return LoadTypes().value(number);
}

int TDestTableOptions::NumberOfLoadType(const QString &loadType)
{
    return int(LoadTypes().indexOf(loadType));
}

bool TDestTableOptions::NeedsUpdateKey(const QString &loadType)
{
    return loadType == QLatin1String("Update") || loadType == QLatin1String("Upsert");
}

void TDestTableOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("DestTable"), TableName);
    if (LoadType.isEmpty())
        LoadType = QStringLiteral("Replace");
    const int number = NumberOfLoadType(LoadType);
    if (number >= 0) {
        ini.WriteInteger(sectionName, QStringLiteral("LoadType"), number);
        if (NeedsUpdateKey(LoadType))
            ini.WriteString(sectionName, QStringLiteral("UpdateKey"), UpdateKey);
    }
    ini.WriteString(sectionName, QStringLiteral("SaveToSqlFile"), SqlFileName);
    ini.WriteString(sectionName, QStringLiteral("SqlToSqlEncoding"), SqlFileEncoding);
}

void TDestTableOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    const QString table =
        ReadStringWithFallback(ini, sectionName, QStringLiteral("DestTable"), QStringLiteral("Table"), QString());
    const QString key = ini.ReadString(sectionName, QStringLiteral("UpdateKey"), QString());
    CheckSessionName(table, QStringLiteral("target table"), QStringLiteral("DestTable"), fileName);
    CheckSessionName(key, QStringLiteral("update key"), QStringLiteral("UpdateKey"), fileName);
    TableName = table;
    const QString loadType = LoadTypeOfNumber(ini.ReadInteger(sectionName, QStringLiteral("LoadType"), 0));
    if (!loadType.isEmpty())
        LoadType = loadType;
    UpdateKey = key;
    SqlFileName = ini.ReadString(sectionName, QStringLiteral("SaveToSqlFile"), QString());
    SqlFileEncoding = ini.ReadString(sectionName, QStringLiteral("SqlToSqlEncoding"), QString());
}

bool TDestTableOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TDestTableOptions>(other);
    return TableName == that.TableName && LoadType == that.LoadType && UpdateKey == that.UpdateKey
           && SqlFileName == that.SqlFileName && SqlFileEncoding == that.SqlFileEncoding;
}
