#include "UDataConvertModel.h"

#include "IniFiles.h"

TDataConvertModel::~TDataConvertModel() = default;

void TDataConvertModel::AfterLoad() {}

QString TDataConvertModel::GetDescription() const
{
    return QStringLiteral("DataConvertModel class ") + ClassName();
}

QString ReadStringWithFallback(const TIniFile &ini, const QString &sectionName, const QString &key,
                               const QString &oldKey, const QString &defaultValue)
{
    const QString value = ini.ReadString(sectionName, key, QString());
    if (!value.isEmpty())
        return value;
    return ini.ReadString(sectionName, oldKey, defaultValue);
}
