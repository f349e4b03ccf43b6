// The settings of one logon and the places they move between: the current
// user's registry, where every successful logon is remembered under its
// connection name (the logon history), an INI section of a session file for
// unattended runs, and the command line. Stored passwords are enciphered
// (UCryptUtil); a password the cipher could not give back unchanged is
// refused before anything is written.
#pragma once

#include "convert/USessionKeys.h"
#include "foundation/UCryptUtil.h"
#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>

class TStringList;

class TLogonOption : public TObject
{
public:
    TLogonOption() = default;
    ~TLogonOption() override = default;

    QString Password;
    bool SavePassword = false;
    bool PasswordEncrypted = false;
    // Why Validate failed.
    QString ErrorMessage;

    virtual QString GetRegistryBaseKey() const = 0;
    virtual bool Validate() = 0;
    // The history entry of that connection name (HKEY_CURRENT_USER), and one
    // section of an INI file (a session file's "SourceDB"/"TargetDB"): the
    // keys of the class's key table (Keys()), in its order. A load reads
    // every key before it changes a member.
    virtual void LoadFromRegistry(const QString &entryName);
    virtual void SaveToRegistry(const QString &entryName);
    virtual void LoadFromIni(const QString &fileName, const QString &section);
    virtual void SaveToIni(const QString &fileName, const QString &section);
    virtual QString GetTypeName() const = 0;
    // name=value lines of the command line; names ignore case.
    virtual void LoadFromCmdLine(const TStringList &values) = 0;
    virtual QString GetCmdLineText() const = 0;
    // Every argument name LoadFromCmdLine reads, so that the command line can
    // tell an unknown name from one of the logon's.
    virtual QStringList CmdLineKeys() const { return {}; }
    virtual QString GetDescription() const;

    // History.
    QString GetEntryKey(const QString &name) const;
    // "\" becomes "//" (a registry key name cannot hold "\").
    static QString EscapeName(const QString &name);
    // "//" becomes "\", then the older escape "_$slash$_" becomes "\".
    static QString UnescapeName(const QString &name);
    // The remembered connection names (creating the base key when missing),
    // without "LastTime", unescaped.
    void ListConnections(TStringList &list) const;
    QStringList ListConnections() const;
    // The value "Last" + side + "Server" of the base key; side is "Source",
    // "Dest" or empty.
    QString GetLastServer(const QString &side) const;
    void SetLastServer(const QString &name, const QString &side) const;

    // "SavePassword" (the registry's "Save Password"), "PasswordEncrypted"
    // and "Password"; each subclass's table adds its own keys after these.
    static const TSessionKeys<TLogonOption> &Keys();

    // Whether two options hold the same settings: every key of the table.
    template <class T>
    static bool SameSettings(const T &a, const T &b)
    {
        return T::Keys().Same(a, b);
    }

protected:
    // Raises, before anything is written, when a password that would be
    // stored could not be kept unchanged by the cipher. Every save calls it
    // first, so it covers what subclasses write too.
    virtual void CheckStorable(bool forIni) const;
    // Opens the entry key of the name, creating it when asked.
    void OpenEntry(TRegistry &registry, const QString &entryName, bool create) const;

    // The four moves of the class T (this object) through its key table.
    template <class T>
    void LoadKeysFromRegistry(T &self, const QString &entryName)
    {
        TRegistry registry;
        OpenEntry(registry, entryName, true);
        T::Keys().LoadFromRegistry(self, registry);
    }
    template <class T>
    void SaveKeysToRegistry(const T &self, const QString &entryName)
    {
        CheckStorable(false);
        TRegistry registry;
        OpenEntry(registry, entryName, true);
        T::Keys().SaveToRegistry(self, registry);
    }
    template <class T>
    void LoadKeysFromIni(T &self, const QString &fileName, const QString &section)
    {
        T::Keys().Load(self, fileName, section);
    }
    template <class T>
    void SaveKeysToIni(const T &self, const QString &fileName, const QString &section)
    {
        CheckStorable(true);
        // The section holds an enciphered password for unattended runs, and
        // the cipher is reversible: only the user may read the file.
        MakeFileUserOnly(fileName);
        T::Keys().Save(self, fileName, section);
    }
};

// A logon option class T (derived from Base) whose history entry and INI
// section are its key table T::Keys().
template <class T, class Base>
class TLogonKeyOption : public Base
{
public:
    using Base::Base;

    void LoadFromRegistry(const QString &entryName) override
    {
        this->LoadKeysFromRegistry(static_cast<T &>(*this), entryName);
    }
    void SaveToRegistry(const QString &entryName) override
    {
        this->SaveKeysToRegistry(static_cast<const T &>(*this), entryName);
    }
    void LoadFromIni(const QString &fileName, const QString &section) override
    {
        this->LoadKeysFromIni(static_cast<T &>(*this), fileName, section);
    }
    void SaveToIni(const QString &fileName, const QString &section) override
    {
        this->SaveKeysToIni(static_cast<const T &>(*this), fileName, section);
    }
};

// The forms of the logon keys. A flag the program always writes set
// ("PasswordEncrypted"): read as stored, false when missing.
TKeyForm<bool> AlwaysSetFlagKeyForm();
TRegistryForm<bool> AlwaysSetRegistryFlagForm();
// A password under a key, enciphered whenever it is not empty (an unattended
// run needs it); read back deciphered when the flag key beside it says it is
// enciphered. A text the cipher cannot read back is refused naming the file,
// the section and the key.
TKeyForm<QString> PasswordKeyForm(const QString &encryptedFlag);
// The same in the registry; written by the key's own rule (InRegistryWritten).
TRegistryForm<QString> RegistryPasswordForm(const QString &encryptedFlag);

// Reads a stored password: deciphered when the entry says it is enciphered
// and it is not empty, else as stored.
QString ReadStoredPassword(const QString &stored, bool encrypted);
// The same for the key of a session file's logon section: a text the cipher
// cannot read back raises with the file, the section and the key.
QString ReadStoredPassword(const TIniFile &ini, const QString &fileName, const QString &section, const QString &key,
                           bool encrypted);
// What a registry entry or INI key holds for a password.
QString StoredPasswordText(const QString &password, bool save);

// A value of a command-line text in double quotes, with "\", '"', "$" and "`"
// escaped by a backslash as a POSIX shell reads them: a '"' in the value can
// neither end the value early nor add keys of its own.
QString QuoteCmdLineValue(const QString &value);
// The command-line text with the value of its first "password=" key shown as
// six asterisks; it honours the escapes of QuoteCmdLineValue, so no part of a
// password with a '"' in it shows.
QString MaskCmdLinePassword(const QString &text);
