/*
 * Moves logon settings between an object, its registry entry and an INI section, and handles the
 * stored and printed forms of passwords. The load and save methods hand the object to the header's
 * templates, which run the key table from Keys(); the table's password forms call the helpers
 * here. A save passes CheckStorable before it opens its destination. The history methods share one
 * base key, where connection names are sub-keys and the last servers are values.
 */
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
    // An empty text means no password and never reaches the cipher, even when the flag says
    // enciphered.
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
        // This call has to leave by an exception, because no return follows it.
        RaiseBadStoredValue(fileName, section, key, stored,
                            QStringLiteral("is no enciphered password (") + ExceptionMessage(e) + QLatin1Char(')'));
    }
}

QString StoredPasswordText(const QString &password, bool save)
{
    // An unwanted password and an empty one both become an empty text, which ReadStoredPassword
    // gives back as empty whatever the flag says.
    return save && !password.isEmpty() ? EncryptPassword(password) : QString();
}

QString QuoteCmdLineValue(const QString &value)
{
    QString quoted;
    // Room for the value and its two quotes; escapes may make the text grow further.
    quoted.reserve(value.size() + 2);
    quoted += QLatin1Char('"');
    for (QChar c : value) {
        // The backslash goes in before the character it protects. The five characters a$b"c become
        // "a\$b\"c", nine with the outer quotes.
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
    // Walks to the closing quote and steps over two characters at a backslash, so the escaped
    // quote in password="a\"b" does not end the value. A backslash at the very end can push the
    // position past the text, which is why the later test is "less than" and not "not equal".
    qsizetype end = at + key.size();
    while (end < text.size() && text.at(end) != QLatin1Char('"')) {
        if (text.at(end) == QLatin1Char('\\'))
            ++end;
        ++end;
    }
    // No closing quote: nothing after the key is shown.
    const QString rest = end < text.size() ? text.mid(end + 1) : QString();
    // The mask has a fixed width, so it does not show how long the password is.
    return text.left(at) + key + QStringLiteral("******\"") + rest;
}

QString TLogonOption::GetDescription() const
{
    return QString();
}

QString TLogonOption::GetEntryKey(const QString &name) const
{
    // Without escaping, a name such as srv\db would address a key db below a key srv instead of
    // one entry.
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
    // A base key that can be neither opened nor created gives an empty list, not an exception.
    if (!registry.OpenKey(GetRegistryBaseKey(), true))
        return names;
    // The sort below works on the names as stored, before UnescapeName changes them.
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
    // Read access only: looking up the last server neither creates the base key nor needs the
    // right to write it.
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
    // When the key does not open, the name is left unstored and the caller is not told.
    if (registry.OpenKey(GetRegistryBaseKey(), true))
        registry.WriteString(QStringLiteral("Last") + side + QStringLiteral("Server"), name);
}

void TLogonOption::CheckStorable(bool forIni) const
{
    QString why;
    // The test mirrors what a save writes: an INI section gets the password in any case, the
    // registry only with SavePassword. A subclass that stores further passwords has to extend it.
    if ((forIni || SavePassword) && !IsPasswordStorable(Password, &why))
        throw Exception(why);
}

void TLogonOption::OpenEntry(TRegistry &registry, const QString &entryName, bool create) const
{
    registry.SetRootKey(HKEY_CURRENT_USER);
    // With create false a missing entry passes silently, and since nothing is returned the caller
    // gets no sign of it.
    if (!registry.OpenKey(GetEntryKey(entryName), create) && create)
        throw Exception(QStringLiteral("Can not open the registry key \"%1\".").arg(GetEntryKey(entryName)));
}

TKeyForm<bool> AlwaysSetFlagKeyForm()
{
    // Only Write is replaced, so reading stays that of an ordinary flag. The constant "1" holds
    // because PasswordKeyForm enciphers each password that is not empty.
    TKeyForm<bool> form = FlagKeyForm(false);
    form.Write = [](const bool &) { return QStringLiteral("1"); };
    return form;
}

TRegistryForm<bool> AlwaysSetRegistryFlagForm()
{
    TRegistryForm<bool> form = RegistryFlagForm(false);
    form.Write = [](TRegistry &registry, const QString &name, const bool &) { registry.WriteBool(name, true); };
    return form;
}

TKeyForm<QString> PasswordKeyForm(const QString &encryptedFlag)
{
    return {[](const QString &password) { return StoredPasswordText(password, true); },
            [encryptedFlag](const TStoredKey &key, const QString &) {
                // The flag comes straight from the file, not from the object's PasswordEncrypted,
                // so the result does not depend on which key is loaded first.
                const bool encrypted = ReadStoredBool(key.Ini, key.FileName, key.Section, encryptedFlag, false);
                return ReadStoredPassword(key.Ini, key.FileName, key.Section, key.Key, encrypted);
            }};
}

TRegistryForm<QString> RegistryPasswordForm(const QString &encryptedFlag)
{
    return {[](TRegistry &registry, const QString &name, const QString &password) {
                registry.WriteString(name, StoredPasswordText(password, true));
            },
            [encryptedFlag](const TRegistry &registry, const QString &name) {
                // ValueExists is asked first, so an entry without the flag counts as plain text
                // and ReadBool is not called for it.
                const bool encrypted = registry.ValueExists(encryptedFlag) && registry.ReadBool(encryptedFlag);
                return ReadStoredPassword(registry.ReadString(name), encrypted);
            }};
}

const TSessionKeys<TLogonOption> &TLogonOption::Keys()
{
    using T = TLogonOption;
    // Built once, on first use. InRegistryAs and InRegistryWritten apply to the Key before them,
    // so the order of the chain matters.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Key(QStringLiteral("SavePassword"), &T::SavePassword, FlagKeyForm(false), RegistryFlagForm(false))
            .InRegistryAs(QStringLiteral("Save Password"))
            .Key(QStringLiteral("PasswordEncrypted"), &T::PasswordEncrypted, AlwaysSetFlagKeyForm(),
                 AlwaysSetRegistryFlagForm())
            // A session file's section holds the password whatever
            // SavePassword says (an unattended run needs it); the history
            // only when the user asked for it.
            .Key(QStringLiteral("Password"), &T::Password, PasswordKeyForm(QStringLiteral("PasswordEncrypted")),
                 RegistryPasswordForm(QStringLiteral("PasswordEncrypted")))
            .InRegistryWritten([](const T &o) { return StoredPasswordText(o.Password, o.SavePassword); });
    return keys;
}

void TLogonOption::LoadFromRegistry(const QString &entryName)
{
    // Here *this is a plain TLogonOption, so the three base keys are moved. TLogonKeyOption
    // overrides these four methods to pass the derived class, and with it the longer table.
    LoadKeysFromRegistry(*this, entryName);
}

void TLogonOption::SaveToRegistry(const QString &entryName)
{
    SaveKeysToRegistry(*this, entryName);
}

void TLogonOption::LoadFromIni(const QString &fileName, const QString &section)
{
    LoadKeysFromIni(*this, fileName, section);
}

void TLogonOption::SaveToIni(const QString &fileName, const QString &section)
{
    SaveKeysToIni(*this, fileName, section);
}
