/*
 * Carries an Access logon between the option's fields and three outside forms: a connection, the
 * command line and the stored session keys. Validate checks the file before a logon, and
 * ApplyToConnection then writes the fields to the connection, deriving the driver version from the
 * file's extension. LoadFromCmdLine, CmdLineKeys and GetCmdLineText share the same key names and
 * must be changed together.
 */
#include "database/access/UAccessDBLogonOption.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/dac/Uni.h"

#include <QRegularExpression>

namespace {

// "/data//x.mdb" names the same file as "/data/x.mdb", but the history's
// escape reads "//" back as "\", so the doubled separators are collapsed.
QString CollapseSeparators(const QString &path)
{
    if (!path.contains(QStringLiteral("//")))
        return path;
    QString collapsed = path;
    // Static, so the pattern is built once. A run of any length becomes one separator:
    // "/data///x.mdb" gives "/data/x.mdb".
    static const QRegularExpression doubled(QStringLiteral("/{2,}"));
    return collapsed.replace(doubled, QStringLiteral("/"));
}

// Trims before testing, so a key holding only blanks counts as empty and the fallback key is read.
QString CmdValue(const TStringList &values, const QString &key, const QString &fallbackKey)
{
    QString value = Trim(values.Values(key));
    if (value.isEmpty())
        value = Trim(values.Values(fallbackKey));
    return value;
}

} // namespace

QString TAccessDBLogonOption::GetDBType() const
{
    return QStringLiteral("Access");
}

bool TAccessDBLogonOption::Validate()
{
    // Tested first, so that a missing choice gets its own message instead of "File  not exists."
    if (Database.isEmpty()) {
        ErrorMessage = QStringLiteral("Please choose Access file.");
        return false;
    }
    if (!FileExists(Database)) {
        ErrorMessage = QStringLiteral("File ") + Database + QStringLiteral(" not exists.");
        return false;
    }
    return true;
}

// DriverVersion is not read back, because ApplyToConnection works it out again from the file name.
void TAccessDBLogonOption::LoadFromConnection(TUniConnection *connection)
{
    Username = connection->Username();
    Password = connection->Password();
    Database = connection->Database();
    UseUnicode = connection->SpecificOptions().Values(QStringLiteral("UseUnicode"));
}

void TAccessDBLogonOption::ApplyToConnection(TUniConnection *connection)
{
    connection->SetServer(QString());
    connection->SetPort(0);
    connection->SetDatabase(CollapseSeparators(Database));
    connection->SetUsername(Username);
    connection->SetPassword(Password);
    TStringList &options = connection->SpecificOptions();
    options.SetValues(QStringLiteral("UseUnicode"), UseUnicode);
    // Lower-cased first, so "X.ACCDB" is recognised as well.
    const bool accdb = LowerCase(ExtractFileExt(Database)) == QLatin1String(".accdb");
    options.SetValues(QStringLiteral("DriverVersion"), accdb ? QStringLiteral("dvAccdb") : QStringLiteral("dvAuto"));
}

const TSessionKeys<TAccessDBLogonOption> &TAccessDBLogonOption::Keys()
{
    using T = TAccessDBLogonOption;
    // Built at the first call and shared by all options of this type. The included base keys come
    // before the two added here.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Include(TDBLogonOption::Keys())
            .Key(QStringLiteral("Username"), &T::Username, TextKeyForm(), RegistryTextForm())
            .Key(QStringLiteral("Database"), &T::Database, TextKeyForm(), RegistryTextForm());
    return keys;
}

void TAccessDBLogonOption::LoadFromCmdLine(const TStringList &values)
{
    Username = CmdValue(values, QStringLiteral("access_username"), QStringLiteral("username"));
    Password = CmdValue(values, QStringLiteral("access_password"), QStringLiteral("password"));
    Database = CmdValue(values, QStringLiteral("access_database"), QStringLiteral("database"));
    // Unlike the other three values, this one has no unprefixed fallback key.
    UseUnicode = LowerCase(Trim(values.Values(QStringLiteral("access_unicode"))));
    if (UseUnicode.isEmpty())
        UseUnicode = QStringLiteral("False");
}

// Names the keys LoadFromCmdLine reads, fallbacks included; a key added there belongs here too.
QStringList TAccessDBLogonOption::CmdLineKeys() const
{
    return {QStringLiteral("access_username"), QStringLiteral("username"), QStringLiteral("access_password"),
            QStringLiteral("password"),        QStringLiteral("access_database"), QStringLiteral("database"),
            QStringLiteral("access_unicode")};
}

// Writes the prefixed keys, which LoadFromCmdLine prefers over the plain ones. The leading blank
// lets the text be appended directly to a command.
QString TAccessDBLogonOption::GetCmdLineText() const
{
    return QStringLiteral(" access_username=") + QuoteCmdLineValue(Username) + QStringLiteral(" access_password=") +
           QuoteCmdLineValue(Password) + QStringLiteral(" access_database=") + QuoteCmdLineValue(Database) +
           QStringLiteral(" access_unicode=") + QuoteCmdLineValue(UseUnicode);
}
