/*
 * Moves logon settings between an option object, a live connection with its SSH tunnel, and the
 * stored keys. Keys() is the table that says how each field is written and read; it starts from
 * the base option's keys and reaches the tunnel fields through accessors into the
 * TSSHConnectionOption made by the constructor. The two methods that take a tunnel copy its four
 * fields and then pass the connection to the subclass. The subclass's GetDBType also feeds the
 * registry path, the type name, the description and the written DBType key.
 */
#include "database/UDBLogonOption.h"
#include "foundation/URegistryKeys.h"

#include "platform/rtl/Exception.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UCryptUtil.h"
#include "convert/UDataConvertModel.h"
#include "database/UDBUtil.h"
#include "database/USSHConnection.h"
#include "database/USSHConnectionOption.h"
#include "platform/dac/Uni.h"

namespace {

// "True"/"False" in the option, a flag where it is kept; a registry entry
// without the value gives "0".
TKeyForm<QString> UnicodeKeyForm()
{
    // Text that is no boolean counts as false, so an empty or misspelt flag is kept as "0".
    return {[](const QString &value) { return StrToBoolDef(value, false) ? QStringLiteral("1") : QStringLiteral("0"); },
            [](const TStoredKey &key, const QString &) {
                // The last argument asks for the words "True" and "False" instead of -1 and 0, the
                // form the field has by default.
                return BoolToStr(ReadStoredBool(key.Ini, key.FileName, key.Section, key.Key, false), true);
            }};
}

TRegistryForm<QString> RegistryUnicodeForm()
{
    return {[](TRegistry &registry, const QString &name, const QString &value) {
                registry.WriteBool(name, StrToBoolDef(value, false));
            },
            [](const TRegistry &registry, const QString &name) {
                // ReadBool raises an error for a missing value, hence the test first. The "0"
                // returned instead still reads as false in StrToBoolDef, so the next save writes
                // false.
                return registry.ValueExists(name) ? BoolToStr(registry.ReadBool(name), true) : QStringLiteral("0");
            }};
}

} // namespace

// The tunnel option exists from construction on and is never replaced here, so the methods below
// use FSshOption without a null test.
TDBLogonOption::TDBLogonOption() : FSshOption(std::make_unique<TSSHConnectionOption>()) {}

// Defined here because the header only declares TSSHConnectionOption, and unique_ptr needs the
// complete type to delete it.
TDBLogonOption::~TDBLogonOption() = default;

void TDBLogonOption::LoadFromConnectionAndSSH(TUniConnection *connection, TSSHConnection *tunnel)
{
    // Reflects the channel's state at this moment, not whether a tunnel is configured. With a
    // closed channel the four fields are still copied, but Keys() then leaves them out of a save.
    UseSSH = tunnel->ChannelConnected();
    FSshOption->SSHHost = tunnel->HostName;
    FSshOption->SSHPort = tunnel->Port;
    FSshOption->SSHUserName = tunnel->UserName;
    FSshOption->SSHPassword = tunnel->Password;
    LoadFromConnection(connection);
}

void TDBLogonOption::ApplyToConnectionAndSSH(TUniConnection *connection, TSSHConnection *tunnel)
{
    // UseSSH is not consulted: the fields are copied either way, and opening the channel is not
    // done here.
    tunnel->HostName = FSshOption->SSHHost;
    tunnel->Port = FSshOption->SSHPort;
    tunnel->UserName = FSshOption->SSHUserName;
    tunnel->Password = FSshOption->SSHPassword;
    ApplyToConnection(connection);
}

// This hook and the next have empty bodies rather than being pure, so a kind without extra steps
// need not override them.
void TDBLogonOption::PrepareConnection(TUniConnection *) {}

void TDBLogonOption::AfterConnect(TUniConnection *) {}

QString TDBLogonOption::GetConnectionName(TUniConnection *connection) const
{
    // The leading :: is needed because the member of the same name hides the free function.
    return ::GetConnectionName(*connection);
}

QString TDBLogonOption::GetRegistryBaseKey() const
{
    QString kind = GetDBType();
    // These words differ from those of NormalizeDBType, which turns "SQL Server" into "MsSql"
    // where the key uses "SqlServer". Changing them would make existing saved entries unreachable.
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
    // For an ini the password is checked even when SSHSavePassword is off, because Keys() applies
    // that flag only to the registry text. Without UseSSH the password is not saved at all, so it
    // is not checked.
    if (UseSSH && (forIni || FSshOption->SSHSavePassword) && !IsPasswordStorable(FSshOption->SSHPassword, &why))
        throw Exception(QStringLiteral("SSH: ") + why);
}

const TSessionKeys<TDBLogonOption> &TDBLogonOption::Keys()
{
    using T = TDBLogonOption;
    // One constant serves as the key's name and as the ReadWhenSet condition, so the two cannot
    // drift apart.
    const QString useSSH = QStringLiteral("UseSSH");
    const auto onlyWithSSH = [](const T &o) { return o.UseSSH; };
    // Built on the first call and then shared by all option objects, so the accessors take the
    // object as a parameter and must not capture one.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Include(TLogonOption::Keys())
            .Key(QStringLiteral("UseUnicode"), &T::UseUnicode, UnicodeKeyForm(), RegistryUnicodeForm())
            .Key(useSSH, &T::UseSSH, FlagKeyForm(false), RegistryFlagForm(false))
            .Written(QStringLiteral("DBType"), [](const T &o) { return o.GetDBType(); })
            .KeyAt(QStringLiteral("SSHHost"), [](auto &o) -> auto & { return o.FSshOption->SSHHost; }, TextKeyForm(),
                   RegistryTextForm())
            .SavedWhen(onlyWithSSH)
            .ReadWhenSet(useSSH)
            // Typed registry values that must be there: a missing one fails
            // the load with the registry's own read error.
            .KeyAt(QStringLiteral("SSHPort"), [](auto &o) -> auto & { return o.FSshOption->SSHPort; },
                   IntegerKeyForm(1, 65535, 22), RegistryIntegerForm())
            .SavedWhen(onlyWithSSH)
            .ReadWhenSet(useSSH)
            .KeyAt(QStringLiteral("SSHUserName"), [](auto &o) -> auto & { return o.FSshOption->SSHUserName; },
                   TextKeyForm(), RegistryTextForm())
            .SavedWhen(onlyWithSSH)
            .ReadWhenSet(useSSH)
            .KeyAt(QStringLiteral("SSHSavePassword"), [](auto &o) -> auto & { return o.FSshOption->SSHSavePassword; },
                   FlagKeyForm(false), RegistryFlagForm())
            .SavedWhen(onlyWithSSH)
            .ReadWhenSet(useSSH)
            .KeyAt(QStringLiteral("SSHPasswordEncrypted"),
                   [](auto &o) -> auto & { return o.FSshOption->SSHPasswordEncrypted; }, AlwaysSetFlagKeyForm(),
                   AlwaysSetRegistryFlagForm())
            .SavedWhen(onlyWithSSH)
            .ReadWhenSet(useSSH)
            .KeyAt(QStringLiteral("SSHPassword"), [](auto &o) -> auto & { return o.FSshOption->SSHPassword; },
                   PasswordKeyForm(QStringLiteral("SSHPasswordEncrypted")),
                   RegistryPasswordForm(QStringLiteral("SSHPasswordEncrypted")))
            .InRegistryWritten([](const T &o) {
                // The text depends on two fields, the password and its save flag, so this writer
                // takes the whole option instead of the password alone.
                return StoredPasswordText(o.FSshOption->SSHPassword, o.FSshOption->SSHSavePassword);
            })
            .SavedWhen(onlyWithSSH)
            .ReadWhenSet(useSSH);
    return keys;
}
