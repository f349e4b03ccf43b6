/*
 * Supplies the neutral answers a dialect gets when it overrides nothing: names stay bare,
 * parameters are written :name and work runs in transactions. Two questions have no neutral answer
 * and raise with the class name instead. The name-building methods go through the virtual
 * QuoteName, so a dialect that overrides it changes them too.
 */
#include "database/UDBHelper.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBUtil.h"
#include "foundation/URttiUtil.h"

QString TDBHelper::QuoteName(const QString &name) const
{
    return name;
}

QString TDBHelper::EscapeString(const QString &text) const
{
    // Only the inside of the literal is produced, so O'Brien becomes O''Brien and the caller adds
    // the enclosing quotes.
    QString result = text;
    return result.replace(QLatin1Char('\''), QStringLiteral("''"));
}

bool TDBHelper::UseTransaction() const
{
    return true;
}

int TDBHelper::GetCommitInterval() const
{
    return 1000;
}

QString TDBHelper::GetUpsertSql(const QString &, const QString &, const QString &,
                                const QStringList &, const QStringList &) const
{
    throw Exception(QStringLiteral("Class: ") + ClassName()
                    + QStringLiteral(" does not provide GetUpsertSql"));
}

QString TDBHelper::GetParamMarker(const QString &paramName, const QString &) const
{
    return QLatin1Char(':') + paramName;
}

QString TDBHelper::GetLobParamMarker(const QString &paramName, const QString &) const
{
    return QLatin1Char(':') + paramName;
}

QString TDBHelper::GetDateKeyword() const
{
    return QString();
}

bool TDBHelper::HasStringToDateFunction() const
{
    throw Exception(QStringLiteral("Class: ") + ClassName()
                    + QStringLiteral(" does not provide HasStringToDateFunction"));
}

// Empty text is reached only when a dialect overrides HasStringToDateFunction to answer false; the
// base answer raises first.
QString TDBHelper::GetStringToDateFunction(const QString &) const
{
    // A dialect that claims a function must name it.
    if (HasStringToDateFunction())
        throw Exception(QStringLiteral("Class: ") + ClassName()
                        + QStringLiteral(" Should implement GetStringToDateFunction"));
    return QString();
}

QString TDBHelper::GetTestSql() const
{
    return QString();
}

QString TDBHelper::GetTopNSql(const QString &sql, int) const
{
    // The row count is ignored here, so without an override the query returns its full result.
    return sql;
}

QString TDBHelper::GetClobTypeName() const
{
    return QStringLiteral("CLOB");
}

bool TDBHelper::CanUseRecordCount(TUniConnection *, const QString &) const
{
    return true;
}

void TDBHelper::AdjustFieldTypes(TStringList &) const
{
}

QString TDBHelper::GetFullTableName(const QString &schema, const QString &table) const
{
    const QString trimmedSchema = Trim(schema);
    const QString quotedTable = QuoteName(Trim(table));
    // The test uses the trimmed schema, so a blank one yields just Orders, while " dbo " yields
    // dbo.Orders under the base quoting.
    if (trimmedSchema.isEmpty())
        return quotedTable;
    return QuoteName(trimmedSchema) + QLatin1Char('.') + quotedTable;
}

QString TDBHelper::QuoteNames(const QStringList &names) const
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &name : names)
        quoted << QuoteName(name);
    return quoted.join(QLatin1Char(','));
}

std::unique_ptr<TDBHelper> CreateDBHelperForKind(const QString &kind)
{
    return TRttiUtil::CreateObjectAs<TDBHelper>(GetDBClassName(kind, QStringLiteral("DBHelper")));
}
