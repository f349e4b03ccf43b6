// The database part of a logon option: the Unicode flag, the SSH tunnel
// settings, and the moves between the option and a connection with its
// tunnel. Each database kind supplies its own subclass, made by class name.
#pragma once

#include "database/ULogonOption.h"

#include <memory>

class TSSHConnection;
class TSSHConnectionOption;
class TUniConnection;

class TDBLogonOption : public TLogonKeyOption<TDBLogonOption, TLogonOption>
{
public:
    TDBLogonOption();
    ~TDBLogonOption() override;

    // "True" or "False"; "0" after a registry entry without the value.
    QString UseUnicode = QStringLiteral("False");
    bool UseSSH = false;
    TSSHConnectionOption *SSHOption() const { return FSshOption.get(); }

    virtual void LoadFromConnection(TUniConnection *connection) = 0;
    virtual void ApplyToConnection(TUniConnection *connection) = 0;
    virtual QString GetDBType() const = 0;
    // UseSSH := the tunnel's channel is connected; host, port, user and
    // password from the tunnel; then LoadFromConnection.
    virtual void LoadFromConnectionAndSSH(TUniConnection *connection, TSSHConnection *tunnel);
    // The tunnel gets host, port, user and password; then ApplyToConnection.
    virtual void ApplyToConnectionAndSSH(TUniConnection *connection, TSSHConnection *tunnel);
    virtual void PrepareConnection(TUniConnection *connection);
    virtual void AfterConnect(TUniConnection *connection);
    virtual QString GetConnectionName(TUniConnection *connection) const;

    // "Software\Quorvale\" + kind + "List" ("PostgreSQL" as "Postgres",
    // "SQL Server" as "SqlServer").
    QString GetRegistryBaseKey() const override;
    QString GetTypeName() const override;
    // "DBType: <kind>, UseSSH: -1|0, UseUnicode: <UseUnicode>".
    QString GetDescription() const override;

    // The base's keys, then "UseUnicode", "UseSSH", "DBType" (written into a
    // section, never read; not in the registry) and, only while UseSSH is
    // set, the tunnel's "SSHHost", "SSHPort", "SSHUserName",
    // "SSHSavePassword", "SSHPasswordEncrypted" and "SSHPassword".
    static const TSessionKeys<TDBLogonOption> &Keys();

protected:
    void CheckStorable(bool forIni) const override;

private:
    std::unique_ptr<TSSHConnectionOption> FSshOption;
};
