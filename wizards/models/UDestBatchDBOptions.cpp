#include "UDestBatchDBOptions.h"

#include "IniFiles.h"

TDestBatchDBOptions::~TDestBatchDBOptions() = default;

void TDestBatchDBOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("LoadType"), LoadType);
}

void TDestBatchDBOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    const QString text = ini.ReadString(sectionName, QStringLiteral("LoadType"), QString());
    if (text == QLatin1String("0"))
        LoadType = QStringLiteral("Replace");
    else if (text == QLatin1String("1"))
        LoadType = QStringLiteral("Append");
    else
        LoadType = text;
}

bool TDestBatchDBOptions::IsEqual(const TDataConvertModel *other) const
{
    return LoadType == SameClass<TDestBatchDBOptions>(other).LoadType;
}
