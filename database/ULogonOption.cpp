#include "database/ULogonOption.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "foundation/UMyIniFile.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UCryptUtil.h"
#include "convert/UDataConvertModel.h"

QString ReadStoredPassword(const QString &stored, bool encrypted)
{
    if (encrypted && !stored.isEmpty())
        return DecryptPassword(stored);
    return stored;
}

QString ReadStoredPassword(const TIniFile &ini, const QString &fileName, const QString &section, const QString &key,
                           bool encrypted)
{
    const QString stored = ini.ReadString(section, key, QString());
    try {
        return ReadStoredPassword(stored, encrypted);
    } catch (const std::exception &e) {
        RaiseBadStoredValue(fileName, section, key, stored,
                            QStringLiteral("is no enciphered password (") + ExceptionMessage(e) + QLatin1Char(')'));
    }
}

QString StoredPasswordText(const QString &password, bool save)
{
    return save && !password.isEmpty() ? EncryptPassword(password) : QString();
}

QString QuoteCmdLineValue(const QString &value)
{
    QString quoted;
    quoted.reserve(value.size() + 2);
    quoted += QLatin1Char('"');
    for (QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('$') || c == QLatin1Char('`'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QString MaskCmdLinePassword(const QString &text)
{
    static const QString key = QStringLiteral("password=\"");
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return text;
    qsizetype end = at + key.size();
    while (end < text.size() && text.at(end) != QLatin1Char('"')) {
        if (text.at(end) == QLatin1Char('\\'))
            ++end;
        ++end;
    }
    // No closing quote: nothing after the key is shown.
    const QString rest = end < text.size() ? text.mid(end + 1) : QString();
    return text.left(at) + key + QStringLiteral("******\"") + rest;
}

QString TLogonOption::GetDescription() const
{
    return QString();
}

QString TLogonOption::GetEntryKey(const QString &name) const
{
    return GetRegistryBaseKey() + QLatin1Char('\\') + EscapeName(name);
}

QString TLogonOption::EscapeName(const QString &name)
{
    QString escaped = name;
    return escaped.replace(QLatin1Char('\\'), QStringLiteral("//"));
}

QString TLogonOption::UnescapeName(const QString &name)
{
    QString plain = name;
    plain.replace(QStringLiteral("//"), QStringLiteral("\\"));
    return plain.replace(QStringLiteral("_$slash$_"), QStringLiteral("\\"));
}

void TLogonOption::ListConnections(TStringList &list) const
{
    list.Clear();
    list.AddStrings(ListConnections());
}

QStringList TLogonOption::ListConnections() const
{
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    QStringList names;
    if (!registry.OpenKey(GetRegistryBaseKey(), true))
        return names;
    QStringList keys = registry.GetKeyNames();
    // The registry lists sub-keys sorted ignoring case.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &key : keys)
        if (key.compare(QLatin1String("LastTime"), Qt::CaseInsensitive) != 0)
            names << UnescapeName(key);
    return names;
}

QString TLogonOption::GetLastServer(const QString &side) const
{
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(GetRegistryBaseKey()))
        return QString();
    return registry.ReadString(QStringLiteral("Last") + side + QStringLiteral("Server"));
}

void TLogonOption::SetLastServer(const QString &name, const QString &side) const
{
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (registry.OpenKey(GetRegistryBaseKey(), true))
        registry.WriteString(QStringLiteral("Last") + side + QStringLiteral("Server"), name);
}

void TLogonOption::CheckStorable(bool forIni) const
{
    QString why;
    if ((forIni || SavePassword) && !IsPasswordStorable(Password, &why))
        throw Exception(why);
}

void TLogonOption::OpenEntry(TRegistry &registry, const QString &entryName, bool create) const
{
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKey(GetEntryKey(entryName), create) && create)
        throw Exception(QStringLiteral("Can not open the registry key \"%1\".").arg(GetEntryKey(entryName)));
}

namespace {

bool ReadBoolDefault(const TRegistry &registry, const QString &name, bool defaultValue)
{
    return registry.ValueExists(name) ? registry.ReadBool(name) : defaultValue;
}

} // namespace

void TLogonOption::LoadFromRegistry(const QString &entryName)
{
    TRegistry registry;
    OpenEntry(registry, entryName, true);
    SavePassword = ReadBoolDefault(registry, QStringLiteral("Save Password"), false);
    PasswordEncrypted = ReadBoolDefault(registry, QStringLiteral("PasswordEncrypted"), false);
    Password = ReadStoredPassword(registry.ReadString(QStringLiteral("Password")), PasswordEncrypted);
}

void TLogonOption::SaveToRegistry(const QString &entryName)
{
    CheckStorable(false);
    TRegistry registry;
    OpenEntry(registry, entryName, true);
    registry.WriteBool(QStringLiteral("Save Password"), SavePassword);
    registry.WriteBool(QStringLiteral("PasswordEncrypted"), true);
    registry.WriteString(QStringLiteral("Password"), StoredPasswordText(Password, SavePassword));
}

void TLogonOption::LoadFromIni(const QString &fileName, const QString &section)
{
    const TMyIniFile ini(ExpandFileName(fileName));
    SavePassword = ReadStoredBool(ini, fileName, section, QStringLiteral("SavePassword"), false);
    PasswordEncrypted = ReadStoredBool(ini, fileName, section, QStringLiteral("PasswordEncrypted"), false);
    Password = ReadStoredPassword(ini, fileName, section, QStringLiteral("Password"), PasswordEncrypted);
}

void TLogonOption::SaveToIni(const QString &fileName, const QString &section)
{
    CheckStorable(true);
    // The section holds an enciphered password for unattended runs, and the
    // cipher is reversible: only the user may read the file.
    MakeFileUserOnly(fileName);
    TIniFile ini(fileName);
    ini.WriteBool(section, QStringLiteral("SavePassword"), SavePassword);
    ini.WriteBool(section, QStringLiteral("PasswordEncrypted"), true);
    // Written whatever SavePassword says: an unattended run needs it.
    ini.WriteString(section, QStringLiteral("Password"), StoredPasswordText(Password, true));
}
