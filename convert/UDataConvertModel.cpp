#include "convert/UDataConvertModel.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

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

QString ReadStoredChoice(const TIniFile &ini, const QString &fileName, const QString &sectionName,
                         const QString &key, const QList<TStoredForm> &forms, const QString &defaultValue)
{
    const QString stored = ini.ReadString(sectionName, key, QString());
    if (stored.isEmpty())
        return defaultValue;
    QStringList accepted;
    for (const TStoredForm &form : forms) {
        if (SameText(form.Stored, stored))
            return form.Value;
        accepted.append(form.Stored);
    }
    RaiseUnknownStoredValue(fileName, sectionName, key, stored, accepted);
}

void RaiseUnknownStoredValue(const QString &fileName, const QString &sectionName, const QString &key,
                             const QString &value, const QStringList &accepted)
{
    QStringList quoted;
    for (const QString &text : accepted)
        quoted.append(QLatin1Char('"') + text + QLatin1Char('"'));
    throw Exception(QStringLiteral("The session file \"") + fileName + QStringLiteral("\" holds \"") + value
                    + QStringLiteral("\" in [") + sectionName + QStringLiteral("] ") + key
                    + QStringLiteral(", which is none of its accepted values: ") + quoted.join(QStringLiteral(", "))
                    + QLatin1Char('.'));
}
