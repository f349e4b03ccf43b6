/*
 * Builds the target table's structure by reading the source structure from the dictionary and
 * rewriting it in place. Default values are first stripped of their source dialect, then types are
 * converted, and then defaults, indexes and keys are adjusted to what the target kind takes. The
 * normalised source and destination kinds are kept as members, and each step reads them, so they
 * must be set before the steps run. The text helpers step over string literals, so parentheses,
 * colons and doubled quotes inside a literal never count as syntax.
 */
#include "database/UTableInfoMapper.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBDictionary.h"
#include "database/UDBFieldTypeMap.h"
#include "database/UDBUtil.h"
#include "foundation/ULog.h"
#include "foundation/UStringUtil.h"
#include "database/UTableInfo.h"

namespace {

// Index just past the string literal that starts at `open` (a "'" ), or -1
// when it is not closed.
qsizetype SkipLiteral(const QString &text, qsizetype open)
{
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\''))
            continue;
        // A doubled quote is an escaped one, so both characters are skipped: in "'it''s'" the scan
        // passes positions 3 and 4 and stops at the closing quote, giving 7.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\''))
            ++i;
        else
            return i + 1;
    }
    return -1;
}

// True when the text's first "(" is closed by its very last character, so the
// pair wraps the whole value ("((0))", "(getdate())"), not a call ("Now()").
bool IsWrappedInParentheses(const QString &text)
{
    if (text.size() < 2 || !text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')))
        return false;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype next = SkipLiteral(text, i);
            if (next < 0)
                return false;
            // One before the index after the literal, because the loop's own increment moves on to
            // it.
            i = next - 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // The first return to depth 0 decides: in "(a)+(b)" that happens at position 2, not at
            // the last character, so the outer characters are no pair.
            if (--depth == 0)
                return i == text.size() - 1;
        }
    }
    return false;
}

// Position of the first "::" outside string literals and parentheses, -1.
qsizetype TopLevelCast(const QString &text)
{
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype next = SkipLiteral(text, i);
            if (next < 0)
                return -1;
            i = next - 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && c == QLatin1Char(':') && i + 1 < text.size()
                   && text[i + 1] == QLatin1Char(':')) {
            // A cast inside parentheses is left for a later pass: "('now'::text)::date" gives the
            // position of the second "::", after the closing parenthesis.
            return i;
        }
    }
    return -1;
}

// True when the whole text is one string literal ('it''s', not 'a' + 'b').
bool IsSingleLiteral(const QString &text)
{
    return text.startsWith(QLatin1Char('\'')) && SkipLiteral(text, 0) == text.size();
}

} // namespace

TTableInfoMapper::TTableInfoMapper(TDBDictionary *sourceDictionary)
    : FSourceDictionary(sourceDictionary)
    , FFieldTypeMap(std::make_unique<TDBFieldTypeMap>())
{
}

TTableInfoMapper::~TTableInfoMapper() = default;

QString TTableInfoMapper::SimplifyDefaultValue(const QString &value)
{
    QString r = value;
    // Wrapping and casts may nest ("(('now'::text)::date)"): peel until stable.
    for (;;) {
        // "(('now'::text)::date)" takes three passes: the first leaves "('now'::text)", the second
        // "'now'", and the third changes nothing and ends the loop. Each pass that goes on has
        // shortened the text, so the loop terminates.
        const QString before = r;
        if (IsWrappedInParentheses(r))
            r = Trim(r.mid(1, r.size() - 2));
        if (r.contains(QStringLiteral("::"))) {
            // A sequence default ("nextval('t_id_seq'::regclass)") means none.
            if (r.contains(QStringLiteral("seq"))) {
                r.clear();
                break;
            }
            const qsizetype cast = TopLevelCast(r);
            if (cast >= 0)
                r = Trim(r.left(cast));
        }
        if (r == before)
            break;
    }
    // The prefix has to go before the literal test below, which expects a quote as the first
    // character: "N'abc'" becomes "'abc'" and then "abc".
    if (r.startsWith(QStringLiteral("N'")))
        r = r.mid(1);
    // Only a text that is a single literal loses its quotes, and its doubled quotes become single
    // ones: "'it''s'" gives "it's", while "'a' + 'b'" stays an expression.
    if (IsSingleLiteral(r))
        r = r.mid(1, r.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    TLog::Global()->Debug(QStringLiteral("TTableInfoMapper.SimplifyDefaultValue: ") + value
                          + QStringLiteral(" => ") + r);
    return r;
}

std::unique_ptr<TTableInfo> TTableInfoMapper::Map(const QString &sourceDBType, const QString &sourceSchema,
                                                  const QString &sourceTable, const QString &destDBType,
                                                  const QString &destSchema, const QString &destTable)
{
    TLog::Global()->Debug(QStringLiteral("TTableInfoMapper.Map: ") + sourceDBType + QLatin1Char(' ')
                          + sourceSchema + QLatin1Char('.') + sourceTable + QStringLiteral(" to ")
                          + destDBType + QLatin1Char(' ') + destSchema + QLatin1Char('.') + destTable);
    FSourceDBType = sourceDBType;
    FDestDBType = destDBType;
    FSourceKind = LowerCase(NormalizeDBType(sourceDBType));
    FDestKind = LowerCase(NormalizeDBType(destDBType));

    if (!FSourceDictionary)
        throw Exception(QStringLiteral("TTableInfoMapper.Map: no source dictionary."));
    std::unique_ptr<TTableInfo> info = FSourceDictionary->GetTableInfo(sourceSchema, sourceTable);
    info->Schema = destSchema;
    info->TableName = destTable;

    // The order matters. This step compares type names of the source kind, so it must run before
    // ConvertTypes replaces them; the later steps compare type names of the target kind, so they
    // must run after it.
    ConvertDefaultValuesBySourceDBType(*info);
    FFieldTypeMap->SetSourceDBType(sourceDBType);
    FFieldTypeMap->SetDestDBType(destDBType);
    std::unique_ptr<TStringList> types = FFieldTypeMap->ConvertTypes(info->Types);
    info->Types.Assign(*types);
    ConvertTypesByDestDBType(*info);
    ConvertDefaultValuesByDestDBType(*info);
    DropIndexesAndMarkAutoIncKeys(*info);
    return info;
}

void TTableInfoMapper::ConvertDefaultValuesBySourceDBType(TTableInfo &info)
{
    TStringList &defaults = info.Defaults;
    // Runs from the end because Delete(i) moves the following lines down; a forward loop would
    // skip the line after each deleted one.
    for (int i = defaults.Count() - 1; i >= 0; --i) {
        const QString name = defaults.Names(i);
        const QString asRead = defaults.ValueFromIndex(i);
        QString value = SimplifyDefaultValue(asRead);
        // The unwrapping above applies to every default, also between equal kinds; the dialect
        // rules below apply only when the kinds differ.
        if (KindsDiffer()) {
            const QString type = info.Types.Values(name);
            if (FSourceKind == QLatin1String("mysql")) {
                // Decided on the text as read, since unwrapping leaves a bit literal such as
                // "b'1'" alone: that gives "1", and "b'0'" gives "0".
                if (type == QLatin1String("bit"))
                    value = asRead.contains(QLatin1Char('1')) ? QStringLiteral("1") : QStringLiteral("0");
                else if (type.contains(QStringLiteral("int")))
                    value = DequoteText(value, QLatin1Char('"'));
            } else if (FSourceKind == QLatin1String("postgres")) {
                // Catches sequence defaults without a cast, such as "nextval('t_id_seq')", which
                // the unwrapping keeps because it looks for "seq" only in texts with "::".
                if (type.contains(QStringLiteral("int")) && asRead.contains(QStringLiteral("seq")))
                    value.clear();
            } else if (FSourceKind == QLatin1String("sqlite")) {
                if (type == QLatin1String("boolean"))
                    value = LowerCase(asRead).contains(QLatin1Char('t')) ? QStringLiteral("1")
                                                                        : QStringLiteral("0");
            }
            if (value != asRead)
                TLog::Global()->Debug(QStringLiteral("TTableInfoMapper.ConvertDefaultValuesBySourceDBType: ")
                                      + asRead + QStringLiteral(" => ") + value);
        }
        if (value.isEmpty())
            defaults.Delete(i);
        else
            defaults.SetValueFromIndex(i, value);
    }
}

void TTableInfoMapper::ConvertTypesByDestDBType(TTableInfo &info)
{
    if (!KindsDiffer())
        return;
    for (const QString &column : info.Columns) {
        const QString type = info.Types.Values(column);
        QString fixed = type;
        // DB2 decimals hold at most 31 digits, so "decimal(38,2)" becomes "double" while
        // "decimal(18,2)" stays.
        if (FDestKind == QLatin1String("db2") && type.contains(QStringLiteral("decimal("))) {
            const qsizetype open = type.indexOf(QLatin1Char('('));
            const qsizetype comma = type.indexOf(QLatin1Char(','), open + 1);
            const QString precision = Trim(comma < 0 ? QString() : type.mid(open + 1, comma - open - 1));
            if (StrToIntDef(precision, 0) >= 32)
                fixed = QStringLiteral("double");
        }
        // Applies to any target that differs in kind. Eighteen digits fit in a 64-bit integer, so
        // no key value is lost.
        if (info.IsAutoIncrement(column) && fixed == QLatin1String("numeric(18,0)"))
            fixed = QStringLiteral("bigint");
        if (fixed != type)
            info.Types.SetValues(column, fixed);
    }
}

void TTableInfoMapper::ConvertDefaultValuesByDestDBType(TTableInfo &info)
{
    if (!KindsDiffer())
        return;
    TStringList &defaults = info.Defaults;
    for (int i = defaults.Count() - 1; i >= 0; --i) {
        const QString name = defaults.Names(i);
        const QString previous = defaults.ValueFromIndex(i);
        const QString type = info.Types.Values(name);
        QString value = previous;
        // These tests see the converted types, and "text" also matches names such as "longtext".
        // MySQL refuses a plain literal default on its text types.
        if (FDestKind == QLatin1String("mysql")
            && (type.contains(QStringLiteral("text")) || type == QLatin1String("datetime")))
            value.clear();
        else if (FDestKind == QLatin1String("mssql") && info.IsPrimaryKey(name))
            value.clear();
        // A default of NULL is no real value: a column whose type contains "int" gets "0", so
        // "bigint" does too, and for any other type the default is removed.
        if (SameText(value, QStringLiteral("null")))
            value = type.contains(QStringLiteral("int")) ? QStringLiteral("0") : QString();
        if (value == previous)
            continue;
        TLog::Global()->Debug(QStringLiteral("TTableInfoMapper.ConvertDefaultValuesByDestDBType: ")
                              + previous + QStringLiteral(" => ") + value);
        if (value.isEmpty())
            defaults.Delete(i);
        else
            defaults.SetValueFromIndex(i, value);
    }
    if (FDestKind == QLatin1String("mysql")) {
        QStringList timestamps;
        for (const QString &column : info.Columns)
            if (info.Types.Values(column) == QLatin1String("timestamp"))
                timestamps << column;
        // A single timestamp column keeps its default; with two or more, all of them lose it.
        // Older MySQL servers accept the current time as default or update value for just one
        // timestamp column.
        if (timestamps.size() > 1)
            for (const QString &column : timestamps)
                defaults.SetValues(column, QString());
    }
}

// Removes single-column indexes whose converted column type the target cannot index, then makes
// the auto-increment columns keys. Unlike the type and default steps for the target, it also runs
// when both kinds are equal.
void TTableInfoMapper::DropIndexesAndMarkAutoIncKeys(TTableInfo &info)
{
    for (int i = info.IndexKinds.Count() - 1; i >= 0; --i) {
        const QString indexName = info.IndexKinds.Names(i);
        const QString columnText = info.IndexColumns.Values(indexName);
        // An index over several columns names no single column, so it has no
        // type and is never dropped.
        const QString t = columnText.isEmpty() ? QString() : info.Types.Values(columnText);
        bool drop = false;
        if (FDestKind == QLatin1String("db2")) {
            if (ContainsSizedVarchar(t)) {
                const qsizetype open = t.indexOf(QLatin1Char('('));
                const qsizetype close = t.indexOf(QLatin1Char(')'), open + 1);
                // "varchar(2000)" is dropped and "varchar(1022)" kept; a length that is no number
                // counts as 0 and keeps the index.
                drop = StrToIntDef(t.mid(open + 1, close - open - 1), 0) > 1022;
            }
            drop = drop || t == QLatin1String("blob") || t == QLatin1String("clob")
                   || t == QLatin1String("dbclob") || t == QLatin1String("long varchar")
                   || t == QLatin1String("long vargraphic");
        } else if (FDestKind == QLatin1String("oracle")) {
            drop = t == QLatin1String("blob") || t == QLatin1String("clob") || t == QLatin1String("nclob");
        } else if (FDestKind == QLatin1String("mysql")) {
            // MySQL indexes blob and text columns only with a prefix length, and the index lists
            // here carry column names alone.
            drop = LowerCase(t).contains(QStringLiteral("blob")) || LowerCase(t).contains(QStringLiteral("text"));
        } else if (FDestKind == QLatin1String("mssql")) {
            // SQL Server takes no "(max)" type as an index key column.
            drop = LowerCase(t).contains(QStringLiteral("(max)"));
        }
        if (!drop)
            continue;
        info.IndexKinds.Delete(i);
        // The line is looked up by name because the two index lists need not share the same order.
        const int line = info.IndexColumns.IndexOfName(indexName);
        if (line >= 0)
            info.IndexColumns.Delete(line);
        // A column that cannot be indexed cannot be a key either, so its flag is cleared whether
        // or not the dropped index was the key's. A drop implies that the text is one column name.
        info.PrimaryKey.SetValues(columnText, QStringLiteral("false"));
    }
    // Has to follow the loop above: an auto-increment column whose key flag was just cleared gets
    // it back.
    for (const QString &column : info.Columns)
        if (info.IsAutoIncrement(column))
            info.PrimaryKey.SetValues(column, TTableInfo::FlagText(true));
}
