/*
 * Reads stored session values strictly. In the choice, integer and flag readers a missing or empty
 * value gives the caller's default, while one that is present but not understood raises instead of
 * being replaced quietly. Their failures end in RaiseBadStoredValue(), which builds one form of
 * message with file, section and key. ReadRequiredChoice() builds on the choice reader and refuses
 * an empty result as well.
 */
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
    // An empty value counts as absent, so a new key stored without text still lets the old key
    // speak.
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
        // Letter case is ignored in the stored text, but the result is the form's own Value, so
        // callers get one spelling whatever the file holds.
        if (SameText(form.Stored, stored))
            return form.Value;
        accepted.append(form.Stored);
    }
    RaiseUnknownStoredValue(fileName, sectionName, key, stored, accepted);
}

QString ReadRequiredChoice(const TIniFile &ini, const QString &fileName, const QString &sectionName,
                           const QString &key, const QList<TStoredForm> &forms)
{
    const QString value = ReadStoredChoice(ini, fileName, sectionName, key, forms, QString());
    // Empty when the key is missing or empty, or when the matched form has an empty Value; each of
    // these ends in the error below.
    if (!value.isEmpty())
        return value;
    QStringList accepted;
    for (const TStoredForm &form : forms)
        accepted.append(form.Stored);
    RaiseUnknownStoredValue(fileName, sectionName, key, value, accepted);
}

void RaiseUnknownStoredValue(const QString &fileName, const QString &sectionName, const QString &key,
                             const QString &value, const QStringList &accepted)
{
    QStringList quoted;
    for (const QString &text : accepted)
        quoted.append(QLatin1Char('"') + text + QLatin1Char('"'));
    RaiseBadStoredValue(fileName, sectionName, key, value,
                        QStringLiteral("is none of its accepted values: ") + quoted.join(QStringLiteral(", ")));
}

void RaiseBadStoredValue(const QString &fileName, const QString &sectionName, const QString &key,
                         const QString &value, const QString &why)
{
    // A reason that already ends with a full stop gets no second one.
    throw Exception(QStringLiteral("The session file \"") + fileName + QStringLiteral("\" holds \"")
                    + ValueForMessage(value) + QStringLiteral("\" in [") + sectionName + QStringLiteral("] ") + key
                    + QStringLiteral(", which ") + why + (why.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")));
}

int ReadStoredInteger(const TIniFile &ini, const QString &fileName, const QString &sectionName, const QString &key,
                      int minValue, int maxValue, int defaultValue)
{
    const QString stored = ini.ReadString(sectionName, key, QString());
    if (stored.isEmpty())
        return defaultValue;
    qint64 value = 0;
    // Parsed in 64 bits and tested against the range before the cast: 3000000000 with a maximum of
    // 100 is refused rather than squeezed into an int.
    if (!TryStrToInt64(stored, value) || value < minValue || value > maxValue)
        RaiseBadStoredValue(fileName, sectionName, key, stored,
                            QStringLiteral("is not a whole number from ") + QString::number(minValue)
                                + QStringLiteral(" to ") + QString::number(maxValue));
    return int(value);
}

bool ReadStoredBool(const TIniFile &ini, const QString &fileName, const QString &sectionName, const QString &key,
                    bool defaultValue)
{
    const QString stored = ini.ReadString(sectionName, key, QString());
    if (stored.isEmpty())
        return defaultValue;
    qint64 value = 0;
    if (!TryStrToInt64(stored, value))
        RaiseBadStoredValue(fileName, sectionName, key, stored,
                            QStringLiteral("is no flag: \"0\" (no) or \"1\" (yes) is accepted"));
    // Any whole number but 0 means yes, so "2" and "-1" do too, although the message above names
    // only "0" and "1".
    return value != 0;
}

QString ValueForMessage(const QString &value)
{
    constexpr qsizetype kShown = 200;
    // The 40 spare characters avoid cutting a value when the note would save little or nothing. A
    // value of 240 characters is shown whole; one of 241 becomes its first 200 and "... (41 more
    // characters)".
    if (value.size() <= kShown + 40)
        return value;
    return value.left(kShown) + QStringLiteral("... (") + QString::number(value.size() - kShown)
           + QStringLiteral(" more characters)");
}
