// The settings of one logon and the places they move between: the current
// user's registry, where every successful logon is remembered under its
// connection name (the logon history), an INI section of a session file for
// unattended runs, and the command line. Stored passwords are enciphered
// (UCryptUtil); a password the cipher could not give back unchanged is
// refused before anything is written.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>

class TStringList;
class TIniFile;
class TRegistry;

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
    // The history entry of that connection name (HKEY_CURRENT_USER).
    virtual void LoadFromRegistry(const QString &entryName);
    virtual void SaveToRegistry(const QString &entryName);
    // One section of an INI file (a session file's "SourceDB"/"TargetDB").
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

protected:
    // Raises, before anything is written, when a password that would be
    // stored could not be kept unchanged by the cipher. The base's save
    // operations call it first, so it covers what subclasses write too.
    virtual void CheckStorable(bool forIni) const;
    // Opens the entry key of the name, creating it when asked.
    void OpenEntry(TRegistry &registry, const QString &entryName, bool create) const;
};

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
