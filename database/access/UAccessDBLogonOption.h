// The logon option of an Access side: the database file and the user name,
// besides the password and the Unicode flag.
#pragma once

#include "database/UDBLogonOption.h"

class TAccessDBLogonOption : public TLogonKeyOption<TAccessDBLogonOption, TDBLogonOption>
{
public:
    QString Username;
    // The Access file name.
    QString Database;

    QString GetDBType() const override;
    // "Please choose Access file." / "File <name> not exists." in ErrorMessage.
    bool Validate() override;
    void LoadFromConnection(TUniConnection *connection) override;
    // Database, user name and password; "UseUnicode" and "DriverVersion"
    // ("dvAccdb" for an .accdb file, else "dvAuto"). A file has no server:
    // Server and Port are cleared, so a tunnel of an earlier logon does not
    // stay in the connection's name.
    void ApplyToConnection(TUniConnection *connection) override;

    // "access_username" else "username", "access_password" else "password",
    // "access_database" else "database", all trimmed; "access_unicode"
    // trimmed and lower-cased, "False" when empty.
    void LoadFromCmdLine(const TStringList &values) override;
    // " access_username=" ... " access_unicode=", each value quoted.
    QString GetCmdLineText() const override;
    QStringList CmdLineKeys() const override;

    // The database part's keys, then "Username" and "Database".
    static const TSessionKeys<TAccessDBLogonOption> &Keys();
};
