/*
 * Builds the pieces of SQL text that differ for Access. QuoteName relies on IsBracketQuotedName to
 * tell a finished quoted name from a plain one.
 */
#include "database/access/UAccessDBHelper.h"

#include "platform/rtl/Exception.h"

// Walks the name one bracketed part per round: "[a].[b]" moves i from 0 to 3, steps over the dot
// to 4, and ends at 7, the size. An empty name, a missing "]" or a dot at the end gives false.
bool IsBracketQuotedName(const QString &name)
{
    if (name.isEmpty())
        return false;
    qsizetype i = 0;
    const qsizetype n = name.size();
    while (i < n) {
        if (name[i] != QLatin1Char('['))
            return false;
        const qsizetype close = name.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0)
            return false;
        if (name.mid(i + 1, close - i - 1).contains(QLatin1Char('[')))
            return false;
        i = close + 1;
        if (i == n)
            return true;
        if (name[i] != QLatin1Char('.'))
            return false;
        ++i;
        if (i == n)
            return false;
    }
    return false;
}

QString TAccessDBHelper::QuoteName(const QString &name) const
{
    // A dot alone does not split a name: "a.b" becomes the single part "[a.b]".
    const bool hasBracket = name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']'));
    if (!hasBracket)
        return QLatin1Char('[') + name + QLatin1Char(']');
    if (IsBracketQuotedName(name))
        return name;
    throw Exception(QStringLiteral("Name \"") + name
                    + QStringLiteral("\" can not contain char \"[\" or \"]\"."));
}

bool TAccessDBHelper::HasStringToDateFunction() const
{
    return false;
}

QString TAccessDBHelper::GetTopNSql(const QString &sql, int n) const
{
    // Only the first lower-case "select" is the keyword the reader wrote; a
    // statement without one is left for the database to reject.
    const qsizetype at = sql.indexOf(QStringLiteral("select"));
    // The 6 skips the word "select", so "select a from t" with n = 5 becomes "select top 5 a from
    // t".
    const QString rest = at < 0 ? QString() : sql.mid(at + 6);
    return QStringLiteral("select top ") + QString::number(n) + rest;
}

QString TAccessDBHelper::GetClobTypeName() const
{
    return QStringLiteral("Memo");
}
