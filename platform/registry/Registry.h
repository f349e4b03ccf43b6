// The registry of the program's settings and logon history, over our own
// store: one file per root key under $XDG_CONFIG_HOME/Quorvale/
// (HKEY_CURRENT_USER.reg, HKEY_LOCAL_MACHINE.reg ...). Key and value names keep their spelling and
// compare ignoring case; key paths use "\" between keys (a key name may hold
// "/"). Its reads follow a typed store: ReadString of a missing value gives "",
// typed reads (ReadInteger, ReadBool, ReadFloat) of a missing or mistyped value
// raise, and a key that cannot be opened gives empty results.
//
// Every write reaches the file before it returns. Two threads and two running
// copies of the program may write at the same time: a write takes a lock file,
// reads the file again, changes it and replaces it in one rename, so neither
// loses the other's values. The files are readable by the user only, since
// they hold stored (enciphered) passwords.
//
// The machine root comes with the key "SOFTWARE\ODBC\ODBCINST.INI\ODBC Drivers"
// naming the built-in Access driver, as a machine with the driver installed
// has it; a test may rewrite or delete that key.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TStringList;

class ERegistryException : public Exception
{
public:
    using Exception::Exception;
};

enum HKEY { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG };

constexpr quint32 KEY_READ = 0x20019;
constexpr quint32 KEY_WRITE = 0x20006;
constexpr quint32 KEY_ALL_ACCESS = 0xF003F;

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// The key of the ODBC driver list and the built-in driver's name in it.
extern const QString OdbcDriversKey;          // SOFTWARE\ODBC\ODBCINST.INI\ODBC Drivers
extern const QString BuiltInAccessDriverName;  // Microsoft Access Driver (*.mdb, *.accdb)

class TRegistry : public TObject
{
public:
    explicit TRegistry(quint32 access = KEY_ALL_ACCESS);
    ~TRegistry() override;
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    HKEY RootKey() const { return m_root; }
    void SetRootKey(HKEY root);
    quint32 Access = KEY_ALL_ACCESS;

    // Keys. A path that begins with "\" starts at the root, any other is
    // relative to the open key.
    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key);
    void CloseKey();
    bool CreateKey(const QString &key);
    // Deletes the key with every key below it.
    bool DeleteKey(const QString &key);
    bool KeyExists(const QString &key) const;
    // The open key's path (without a leading "\"), "" at the root.
    QString CurrentPath() const { return m_currentPath; }
    QStringList GetKeyNames() const;

    // Values of the open key.
    bool ValueExists(const QString &name) const;
    bool DeleteValue(const QString &name);
    QStringList GetValueNames() const;
    TRegDataType GetDataType(const QString &name) const;

    // "" when missing; raises "Invalid data type for '<name>'" for a value
    // that is no string.
    QString ReadString(const QString &name) const;
    // Raise "Failed to get data for '<name>'" when missing and "Invalid data
    // type for '<name>'" when of another type.
    int ReadInteger(const QString &name) const;
    bool ReadBool(const QString &name) const;
    double ReadFloat(const QString &name) const;

    // Raise "Failed to set data for '<name>'" when the key is open for
    // reading only or the store cannot be written.
    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    void WriteBool(const QString &name, bool value);
    void WriteFloat(const QString &name, double value);
    void WriteBinaryData(const QString &name, const QByteArray &value);
    // The open key then holds exactly these string values (names[i] =
    // texts[i]), its other values gone: one write of the store for a list
    // kept as numbered values. Raises as WriteString does.
    void ReplaceValuesWithStrings(const QStringList &names, const QStringList &texts);

    // The file that holds a root key (for tests and diagnostics).
    static QString StoreFileName(HKEY root);

private:
    QString resolve(const QString &key) const;
    void checkWritable(const QString &name) const;

    HKEY m_root = HKEY_CURRENT_USER;
    QString m_currentPath;
    bool m_open = false;
    bool m_readOnly = false;
};
