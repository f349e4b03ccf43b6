#include "database/access/UAccessCreator.h"

#include "platform/dac/AccessEngine.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/USystemUtil.h"

namespace {

// A connection-text value: as it is, unless it holds ";" or begins with a
// quote or blank, then in double quotes with inner ones doubled.
QString connectionValue(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) &&
        !value.startsWith(QLatin1Char('\'')) && !value.startsWith(QLatin1Char(' ')) && !value.endsWith(QLatin1Char(' ')))
        return value;
    QString v = value;
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

}  // namespace

TAccessCreator::TAccessCreator() : Arch(AppArch()) {}

TAccessCreator::TAccessCreator(const QString &fileName, const QString &userName, const QString &password)
    : FileName(fileName), UserName(userName), Password(password), Arch(AppArch())
{
}

QString TAccessCreator::ConnectionText() const
{
    QString provider;
    if (Arch != QLatin1String("x86") || LowerCase(ExtractFileExt(FileName)) == QLatin1String(".accdb"))
        provider = QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;");
    else
        provider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;");
    QString text = provider + QStringLiteral("Data Source=") + connectionValue(FileName);
    if (!Password.isEmpty())
        text += QStringLiteral(";User ID=") + connectionValue(UserName) + QStringLiteral(";Jet OLEDB:Database Password=") +
                connectionValue(Password);
    return text;
}

void TAccessCreator::Execute()
{
    try {
        ConnectionText();  // what the catalog would be handed; the file is ours to write
        dac::CreateAccessDatabase(FileName, Password);
    } catch (const std::exception &e) {
        throw Exception(ExceptionMessage(e) + QStringLiteral("  Access file: ") + FileName);
    }
}
