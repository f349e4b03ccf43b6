#include "database/UDBLogonOption.h"
#include "foundation/URegistryKeys.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "foundation/UMyIniFile.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UCryptUtil.h"
#include "convert/UDataConvertModel.h"
#include "database/UDBUtil.h"
#include "database/USSHConnection.h"
#include "database/USSHConnectionOption.h"
#include "platform/dac/Uni.h"

namespace {

bool ReadBoolDefault(const TRegistry &registry, const QString &name, bool defaultValue)
{
    return registry.ValueExists(name) ? registry.ReadBool(name) : defaultValue;
}

} // namespace

TDBLogonOption::TDBLogonOption() : FSshOption(std::make_unique<TSSHConnectionOption>()) {}

TDBLogonOption::~TDBLogonOption() = default;

void TDBLogonOption::LoadFromConnectionAndSSH(TUniConnection *connection, TSSHConnection *tunnel)
{
    UseSSH = tunnel->ChannelConnected();
    FSshOption->SSHHost = tunnel->HostName;
    FSshOption->SSHPort = tunnel->Port;
    FSshOption->SSHUserName = tunnel->UserName;
    FSshOption->SSHPassword = tunnel->Password;
    LoadFromConnection(connection);
}

void TDBLogonOption::ApplyToConnectionAndSSH(TUniConnection *connection, TSSHConnection *tunnel)
{
    tunnel->HostName = FSshOption->SSHHost;
    tunnel->Port = FSshOption->SSHPort;
    tunnel->UserName = FSshOption->SSHUserName;
    tunnel->Password = FSshOption->SSHPassword;
    ApplyToConnection(connection);
}

void TDBLogonOption::PrepareConnection(TUniConnection *) {}

void TDBLogonOption::AfterConnect(TUniConnection *) {}

QString TDBLogonOption::GetConnectionName(TUniConnection *connection) const
{
    return ::GetConnectionName(*connection);
}

QString TDBLogonOption::GetRegistryBaseKey() const
{
    QString kind = GetDBType();
    if (kind == QLatin1String("PostgreSQL"))
        kind = QStringLiteral("Postgres");
    else if (kind == QLatin1String("SQL Server"))
        kind = QStringLiteral("SqlServer");
    return CompanyRegistryKey() + QLatin1Char('\\') + kind + QStringLiteral("List");
}

QString TDBLogonOption::GetTypeName() const
{
    return GetDBType();
}

QString TDBLogonOption::GetDescription() const
{
    return QStringLiteral("DBType: %1, UseSSH: %2, UseUnicode: %3").arg(GetDBType(), BoolToStr(UseSSH), UseUnicode);
}

void TDBLogonOption::CheckStorable(bool forIni) const
{
    TLogonOption::CheckStorable(forIni);
    QString why;
    if (UseSSH && (forIni || FSshOption->SSHSavePassword) && !IsPasswordStorable(FSshOption->SSHPassword, &why))
        throw Exception(QStringLiteral("SSH: ") + why);
}

void TDBLogonOption::LoadFromRegistry(const QString &entryName)
{
    TLogonOption::LoadFromRegistry(entryName);
    TRegistry registry;
    OpenEntry(registry, entryName, true);
    UseUnicode = registry.ValueExists(QStringLiteral("UseUnicode"))
                     ? BoolToStr(registry.ReadBool(QStringLiteral("UseUnicode")), true)
                     : QStringLiteral("0");
    UseSSH = ReadBoolDefault(registry, QStringLiteral("UseSSH"), false);
    if (!UseSSH)
        return;
    TSSHConnectionOption &ssh = *FSshOption;
    ssh.SSHHost = registry.ReadString(QStringLiteral("SSHHost"));
    // Typed values that must be there: a missing one fails the load with the
    // registry's own read error.
    ssh.SSHPort = registry.ReadInteger(QStringLiteral("SSHPort"));
    ssh.SSHUserName = registry.ReadString(QStringLiteral("SSHUserName"));
    ssh.SSHSavePassword = registry.ReadBool(QStringLiteral("SSHSavePassword"));
    ssh.SSHPasswordEncrypted = ReadBoolDefault(registry, QStringLiteral("SSHPasswordEncrypted"), false);
    ssh.SSHPassword = ReadStoredPassword(registry.ReadString(QStringLiteral("SSHPassword")), ssh.SSHPasswordEncrypted);
}

void TDBLogonOption::SaveToRegistry(const QString &entryName)
{
    TLogonOption::SaveToRegistry(entryName);
    TRegistry registry;
    OpenEntry(registry, entryName, true);
    registry.WriteBool(QStringLiteral("UseUnicode"), StrToBoolDef(UseUnicode, false));
    registry.WriteBool(QStringLiteral("UseSSH"), UseSSH);
    if (!UseSSH)
        return;
    const TSSHConnectionOption &ssh = *FSshOption;
    registry.WriteString(QStringLiteral("SSHHost"), ssh.SSHHost);
    registry.WriteInteger(QStringLiteral("SSHPort"), ssh.SSHPort);
    registry.WriteString(QStringLiteral("SSHUserName"), ssh.SSHUserName);
    registry.WriteBool(QStringLiteral("SSHSavePassword"), ssh.SSHSavePassword);
    registry.WriteBool(QStringLiteral("SSHPasswordEncrypted"), true);
    registry.WriteString(QStringLiteral("SSHPassword"), StoredPasswordText(ssh.SSHPassword, ssh.SSHSavePassword));
}

void TDBLogonOption::LoadFromIni(const QString &fileName, const QString &section)
{
    TLogonOption::LoadFromIni(fileName, section);
    const TMyIniFile ini(ExpandFileName(fileName));
    UseUnicode = BoolToStr(ReadStoredBool(ini, fileName, section, QStringLiteral("UseUnicode"), false), true);
    UseSSH = ReadStoredBool(ini, fileName, section, QStringLiteral("UseSSH"), false);
    if (!UseSSH)
        return;
    TSSHConnectionOption &ssh = *FSshOption;
    ssh.SSHHost = ini.ReadString(section, QStringLiteral("SSHHost"), QString());
    ssh.SSHPort = ReadStoredInteger(ini, fileName, section, QStringLiteral("SSHPort"), 1, 65535, 22);
    ssh.SSHUserName = ini.ReadString(section, QStringLiteral("SSHUserName"), QString());
    ssh.SSHSavePassword = ReadStoredBool(ini, fileName, section, QStringLiteral("SSHSavePassword"), false);
    ssh.SSHPasswordEncrypted = ReadStoredBool(ini, fileName, section, QStringLiteral("SSHPasswordEncrypted"), false);
    ssh.SSHPassword = ReadStoredPassword(ini, fileName, section, QStringLiteral("SSHPassword"), ssh.SSHPasswordEncrypted);
}

void TDBLogonOption::SaveToIni(const QString &fileName, const QString &section)
{
    TLogonOption::SaveToIni(fileName, section);
    TIniFile ini(fileName);
    ini.WriteBool(section, QStringLiteral("UseUnicode"), StrToBoolDef(UseUnicode, false));
    ini.WriteBool(section, QStringLiteral("UseSSH"), UseSSH);
    ini.WriteString(section, QStringLiteral("DBType"), GetDBType());
    if (!UseSSH)
        return;
    const TSSHConnectionOption &ssh = *FSshOption;
    ini.WriteString(section, QStringLiteral("SSHHost"), ssh.SSHHost);
    ini.WriteInteger(section, QStringLiteral("SSHPort"), ssh.SSHPort);
    ini.WriteString(section, QStringLiteral("SSHUserName"), ssh.SSHUserName);
    ini.WriteBool(section, QStringLiteral("SSHSavePassword"), ssh.SSHSavePassword);
    ini.WriteBool(section, QStringLiteral("SSHPasswordEncrypted"), true);
    ini.WriteString(section, QStringLiteral("SSHPassword"), StoredPasswordText(ssh.SSHPassword, true));
}
