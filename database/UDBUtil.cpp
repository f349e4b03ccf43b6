/*
 * Translates between the names a database kind goes by and derives texts from fields, columns and
 * connections. Free-form text first goes through NormalizeDBType, whose words are what the
 * display-name lookup expects and what GetDBClassName passes to the kind registry. The functions
 * keep no state; only ReopenDBFConnection changes an object it is given.
 */
#include "database/UDBUtil.h"

#include "platform/rtl/SysUtils.h"
#include "convert/UDBKindRegistry.h"
#include "foundation/UTimeUtil.h"
#include "platform/dac/Uni.h"

#include <cmath>

QString NormalizeDBType(const QString &text)
{
    const QString t = text.toLower();
    // Substring tests let display names and longer texts through, such as "PostgreSQL". Each word
    // returned here maps to itself, so normalising twice does no harm.
    if (t.contains(QLatin1String("postgres")))
        return QStringLiteral("Postgres");
    if (t.contains(QLatin1String("sql server")))
        return QStringLiteral("MsSql");
    if (t.contains(QLatin1String("mysql")))
        return QStringLiteral("Mysql");
    if (t.contains(QLatin1String("sqlite")))
        return QStringLiteral("Sqlite");
    if (t.contains(QLatin1String("dbf")))
        return QStringLiteral("DBF");
    return text;
}

QString GetDBTypeDisplayName(const QString &kind)
{
    if (kind == QLatin1String("MsSql"))
        return QStringLiteral("SQL Server");
    if (kind == QLatin1String("Mysql"))
        return QStringLiteral("MySQL");
    if (kind == QLatin1String("Postgres"))
        return QStringLiteral("PostgreSQL");
    if (kind == QLatin1String("Sqlite"))
        return QStringLiteral("SQLite");
    return kind;
}

QString ShortCodeToDBType(const QString &code)
{
    if (code == QLatin1String("My"))
        return QStringLiteral("Mysql");
    if (code == QLatin1String("Ora"))
        return QStringLiteral("Oracle");
    if (code == QLatin1String("PG"))
        return QStringLiteral("Postgres");
    if (code == QLatin1String("Sql"))
        return QStringLiteral("MsSql");
    if (code == QLatin1String("Mdb"))
        return QStringLiteral("Access");
    return code;
}

QString GetDBClassName(const QString &kind, const QString &role)
{
    return DBKindClassName(NormalizeDBType(kind), role);
}

bool ContainsSizedVarchar(const QString &typeText)
{
    // Neither the order of the brackets nor what is between them is checked: "nvarchar(50)" and
    // "varchar(max)" pass, "VARCHAR(50)" does not.
    return typeText.contains(QLatin1String("varchar")) && typeText.contains(QLatin1Char('(')) &&
           typeText.contains(QLatin1Char(')'));
}

namespace {

TSQLTimeStamp timeStampOf(TDateTime value)
{
    TSQLTimeStamp ts;
    int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, mi, s, ms);
    ts.Year = qint16(y);
    ts.Month = quint16(m);
    ts.Day = quint16(d);
    ts.Hour = quint16(h);
    ts.Minute = quint16(mi);
    ts.Second = quint16(s);
    // The fraction is carried in milliseconds, so half a second is 500.
    ts.Fractions = quint32(ms);
    return ts;
}

}  // namespace

QString GetFieldValueText(const TField &field)
{
    // Nulls leave here, so the date branches below only convert fields that hold a value.
    if (field.IsNull())
        return field.AsString();
    switch (field.DataType()) {
    case ftDate:
        return DateToText(field.AsDateTime());
    case ftTime:
        return TimeToText(field.AsDateTime());
    case ftDateTime:
        return DateTimeToText(field.AsDateTime());
    case ftTimeStamp:
        return SQLTimeStampToText(timeStampOf(field.AsDateTime()));
    case ftTimeStampOffset: {
        TSQLTimeStampOffset ts;
        // Fills only the part inherited from TSQLTimeStamp; the offset is not taken from the field
        // and stays as constructed.
        static_cast<TSQLTimeStamp &>(ts) = timeStampOf(field.AsDateTime());
        return SQLTimeStampOffsetToText(ts);
    }
    default:
        return field.AsString();
    }
}

QString MakeParamName(const QString &columnName)
{
    QString s = columnName;
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    for (QChar c : QStringLiteral(".-:\"\\?|`~!@#$%^&*()[]<>"))
        s.replace(c, QLatin1Char('_'));
    s.replace(QLatin1Char('\''), QLatin1Char('_'));
    // Line breaks must go before the last loop, which would turn them into "_" instead.
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\r'));
    // The slash is absent from the replacements above so that it can still be found here:
    // "Price/Unit" ends as "p_Price_0".
    const qsizetype slash = s.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        s.truncate(slash);
    // Whatever else cannot stand in a parameter name (",", ";", "=", "+",
    // braces, tabs and other controls) would split the name in the
    // statement and make every row fail.
    for (QChar &c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    s = QStringLiteral("p_") + s;
    // With "_0" the result has at most 30 characters. Names are not made unique: "a b" and "a_b"
    // both give "p_a_b_0", as do columns whose first 26 cleaned characters agree.
    if (s.size() > 28)
        s.truncate(28);
    return s + QStringLiteral("_0");
}

QString GetConnectionName(const TUniConnection &connection)
{
    QString s;
    if (!connection.Username().isEmpty())
        s += connection.Username() + QLatin1Char('@');
    if (!connection.Server().isEmpty())
        s += connection.Server() + QLatin1Char(':');
    if (connection.Port() > 0)
        s += QString::number(connection.Port()) + QLatin1Char(':');
    if (!connection.Database().isEmpty())
        s += connection.Database();
    // Without a database the text ends in the separator of the server or port: "bob@db1:3306:"
    // becomes "bob@db1:3306". Only one can trail, since each part adds its own single colon after
    // some text.
    if (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s;
}

void ReopenDBFConnection(TUniConnection &connection)
{
    // The comparison is exact, so other providers are left untouched. A DBF connection is open
    // afterwards even if it was closed before, unless Open raises an error.
    if (connection.ProviderName() == QLatin1String("DBF")) {
        connection.Close();
        connection.Open();
    }
}
