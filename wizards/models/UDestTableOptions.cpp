#include "wizards/models/UDestTableOptions.h"

#include "platform/rtl/IniFiles.h"
#include "wizards/models/USessionNameCheck.h"

namespace {
const QStringList &LoadTypes()
{
    static const QStringList types = {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Update"),
                                      QStringLiteral("Upsert")};
    return types;
}

// The encodings the SQL file writer knows (spelled as it compares them).
const QStringList &SqlFileEncodings()
{
    static const QStringList names = {QStringLiteral("ANSI"), QStringLiteral("UTF-8"), QStringLiteral("UTF-8 + BOM"),
                                      QStringLiteral("Unicode"), QStringLiteral("Unicode Big Endian")};
    return names;
}
} // namespace

TDestTableOptions::~TDestTableOptions() = default;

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
    // Stored as its number; the word is read too, since a hand-written
    // session naturally says "Replace".
    QList<TStoredForm> loadTypes;
    for (int i = 0; i < LoadTypes().size(); ++i)
        loadTypes.append({QString::number(i), LoadTypes().at(i)});
    for (const QString &word : LoadTypes())
        loadTypes.append({word, word});
    LoadType = ReadStoredChoice(ini, fileName, sectionName, QStringLiteral("LoadType"), loadTypes, LoadTypes().at(0));
    UpdateKey = key;
    SqlFileName = ini.ReadString(sectionName, QStringLiteral("SaveToSqlFile"), QString());
    QList<TStoredForm> encodings;
    for (const QString &name : SqlFileEncodings())
        encodings.append({name, name});
    SqlFileEncoding = ReadStoredChoice(ini, fileName, sectionName, QStringLiteral("SqlToSqlEncoding"), encodings, QString());
}

bool TDestTableOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TDestTableOptions>(other);
    return TableName == that.TableName && LoadType == that.LoadType && UpdateKey == that.UpdateKey
           && SqlFileName == that.SqlFileName && SqlFileEncoding == that.SqlFileEncoding;
}
