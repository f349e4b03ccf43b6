#include "USqlCreator.h"

#include "Exception.h"
#include "SysUtils.h"
#include "UDBHelper.h"
#include "UDBObjectFactory.h"
#include "UDBUtil.h"
#include "UDateConvertShortcut.h"
#include "UDateFormatParser.h"
#include "ULog.h"
#include "UStringUtil.h"
#include "UTableStruct.h"
#include "UUniDBReader.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Texts the first-value rule reads the same under every number form: plain
// digits with at most a sign and "." (no comma, no letters, no trailing "-").
bool IsPlainDecimalText(const QString &s)
{
    if (s.isEmpty() || s.endsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-'))
            return false;
    }
    return true;
}

bool SameNumberText(const QString &a, const QString &b, QChar separator)
{
    if (a == b)
        return true;
    double x = 0, y = 0;
    return TryStrToFloat(a, x, separator) && TryStrToFloat(b, y, separator) && x == y;
}

// Pairs of hexadecimal digits, at least one.
bool IsHexText(const QString &s)
{
    if (s.isEmpty() || s.size() % 2 != 0)
        return false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f')))
            return false;
    }
    return true;
}

// Whether a number literal keeps every digit when the engine reads it as a
// double: at most 15 significant digits (trailing zeros do not count), the
// shortest text of a double (as the reader gives a stored value), or an
// integer that the engine reads as a 64-bit integer anyway.
bool FitsADouble(const QString &literal)
{
    int digits = 0;
    int zerosAfter = 0;
    bool leading = true;
    bool fraction = false;
    for (const QChar c : literal) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
            fraction = true;
            break;
        }
        if (c == QLatin1Char('.')) {
            fraction = true;
            continue;
        }
        if (!IsAsciiDigit(c))
            continue;
        if (leading && c == QLatin1Char('0'))
            continue;
        leading = false;
        ++digits;
        zerosAfter = c == QLatin1Char('0') ? zerosAfter + 1 : 0;
    }
    if (!fraction && digits <= 18)
        return true;
    return digits - zerosAfter <= 15 || IsShortestFloatText(literal);
}

} // namespace

bool IsSqlNumberLiteral(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && IsAsciiDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && IsAsciiDigit(text.at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && IsAsciiDigit(text.at(i))) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

TSqlCreator::TSqlCreator() : FNumberFormatParser(std::make_unique<TNumberFormatParser>())
{
}

TSqlCreator::~TSqlCreator() = default;

void TSqlCreator::SetTableStruct(TTableStruct *tableStruct)
{
    FTableStruct = tableStruct;
    FDBHelper = tableStruct ? CreateDBHelperForKind(tableStruct->DBType()) : nullptr;
    FPostgres = tableStruct && LowerCase(tableStruct->DBType()).contains(QLatin1String("postgres"));
}

void TSqlCreator::SetNumberFields(const TTableStruct *sourceStruct)
{
    FNumberFields.clear();
    if (!sourceStruct)
        return;
    for (const QString &name : sourceStruct->FieldNames)
        if (sourceStruct->HasFieldType(name) && IsNumericFieldType(sourceStruct->FieldType(name)))
            FNumberFields << name;
}

void TSqlCreator::ReadSourceSample(const TSampleRows &rows)
{
    if (!FTableStruct)
        return;
    FTableStruct->ReadSourceSampleForToFile(rows);
    FDateColumns.clear();
    for (int i = 0; i < FTableStruct->DateFormats.Count(); ++i)
        FDateColumns << FTableStruct->DateFormats.Names(i);
}

void TSqlCreator::SetNumberFormatParser(std::unique_ptr<TNumberFormatParser> parser)
{
    if (parser)
        FNumberFormatParser = std::move(parser);
}

// ---------------------------------------------------------------------------
// Read-through accessors

QString TSqlCreator::GetKindName() const
{
    return FTableStruct ? FTableStruct->DBType() : QString();
}

QString TSqlCreator::GetSchemaName() const
{
    return FTableStruct ? FTableStruct->SchemaName : QString();
}

QString TSqlCreator::GetTableName() const
{
    return FTableStruct ? FTableStruct->TableName : QString();
}

QStringList TSqlCreator::GetFieldNames() const
{
    return FTableStruct ? FTableStruct->FieldNames.ToStringList() : QStringList();
}

QString TSqlCreator::GetFieldDBType(int column) const
{
    if (!FTableStruct || column < 0 || column >= FTableStruct->FieldNames.Count())
        return QString();
    return FTableStruct->FieldDBTypes.Values(FTableStruct->FieldNames[column]);
}

QString TSqlCreator::GetLoadType() const
{
    return FTableStruct ? FTableStruct->LoadType : QString();
}

QString TSqlCreator::GetUpdateKey() const
{
    return FTableStruct ? FTableStruct->UpdateKey : QString();
}

TDateFormatParser *TSqlCreator::GetDateFormatParser() const
{
    return FTableStruct ? FTableStruct->GetDateFormatParser() : nullptr;
}

TFieldType TSqlCreator::GetFieldType(int column) const
{
    if (!FTableStruct || column < 0 || column >= FTableStruct->FieldNames.Count())
        return ftUnknown;
    return FTableStruct->FieldType(FTableStruct->FieldNames[column]);
}

QString TSqlCreator::GetParamName(int column) const
{
    return column >= 0 && column < FParamNames.size() ? FParamNames.at(column) : QString();
}

// ---------------------------------------------------------------------------
// Preparation

void TSqlCreator::Prepare()
{
    if (TDateFormatParser *parser = GetDateFormatParser())
        parser->ClearTranslationCaches();
    BuildParamNames();
    ClassifyColumns();
    FNumberFormats.assign(size_t(FParamNames.size()), nfUndefined);
    FValueExprs.clear();
    for (int i = 0; i < FParamNames.size(); ++i)
        FValueExprs << GetValueExpr(i);
    BuildPlans();
}

void TSqlCreator::BuildParamNames()
{
    FParamNames.clear();
    for (const QString &name : GetFieldNames()) {
        QString p = MakeParamName(name);
        // The layer finds parameters ignoring case.
        while (FParamNames.contains(p, Qt::CaseInsensitive))
            p = MakeNumberedName(p, 30, 4);
        FParamNames << p;
    }
}

void TSqlCreator::ClassifyColumns()
{
    FDateColumns.clear();
    FNumberColumns.clear();
    FLobColumns.clear();
    if (!FTableStruct)
        return;
    if (FTableStruct->FieldTypeCount() == 0) {
        for (int i = 0; i < FTableStruct->DateFormats.Count(); ++i)
            FDateColumns << FTableStruct->DateFormats.Names(i);
        FNumberColumns = FNumberFields.isEmpty() ? FTableStruct->NumberColumns.ToStringList() : FNumberFields;
        return;
    }
    for (const QString &name : FTableStruct->FieldNames) {
        const TFieldType t = FTableStruct->FieldType(name);
        if (IsDateTimeFieldType(t))
            FDateColumns << name;
        else if (IsNumericFieldType(t))
            FNumberColumns << name;
        else if (IsLobFieldType(t))
            FLobColumns << name;
    }
}

void TSqlCreator::BuildPlans()
{
    FPlans.clear();
    const QStringList names = GetFieldNames();
    auto *shortcut = dynamic_cast<TDateConvertShortcut *>(GetDateFormatParser());
    FPlans.resize(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        TColumnPlan &p = FPlans[size_t(i)];
        p.Name = names.at(i);
        p.Type = GetFieldType(i);
        if (FDateColumns.contains(p.Name))
            p.Class = TValueClass::Date;
        else if (p.Type == ftBoolean)
            p.Class = TValueClass::Boolean;
        else if (FNumberColumns.contains(p.Name))
            p.Class = TValueClass::Number;
        else if (p.Type == ftBytes || IsBlobFieldType(p.Type))
            p.Class = TValueClass::Binary;
        const int nullIf = FTableStruct->NullIfTexts.IndexOfName(p.Name);
        p.HasNullIf = nullIf >= 0;
        if (p.HasNullIf)
            p.NullIf = FTableStruct->NullIfTexts.ValueFromIndex(nullIf);
        p.DateFormat = FTableStruct->DateFormats.Values(p.Name);
        p.DateOnlyTrailingZ = shortcut && shortcut->ConvertsOnlyTrailingZ(p.DateFormat);
    }
}

QString TSqlCreator::GetValueExpr(int column) const
{
    const QString p = FParamNames.at(column);
    const QString t = GetFieldDBType(column);
    const QString name = GetFieldNames().value(column);
    if (FLobColumns.contains(name))
        return t.isEmpty() ? QLatin1Char(':') + p : FDBHelper->GetLobParamMarker(p, t);
    if (FDateColumns.contains(name))
        return GetDateValueExpr(column);
    return t.isEmpty() || !FDBHelper ? QLatin1Char(':') + p : FDBHelper->GetParamMarker(p, t);
}

QString TSqlCreator::GetDateValueExpr(int column) const
{
    const QString p = FParamNames.at(column);
    const QString t = GetFieldDBType(column);
    const QString plain = t.isEmpty() || !FDBHelper ? QLatin1Char(':') + p : FDBHelper->GetParamMarker(p, t);
    if (!FDBHelper || !FDBHelper->HasStringToDateFunction())
        return plain;
    const TFieldType type = FTableStruct->FieldTypeCount() == 0 ? ftDateTime : GetFieldType(column);
    TDateFormatParser *parser = GetDateFormatParser();
    const QString format = FTableStruct->DateFormats.Values(GetFieldNames().value(column));
    const QString f = parser ? parser->GetDBDateFormat(format, int(type)) : format;
    if (Trim(f).isEmpty() || LowerCase(f) == QLatin1String("auto detect"))
        return plain;
    if (!f.contains(QLatin1String("ParamName")))
        return FDBHelper->GetStringToDateFunction(FieldTypeName(type)) + QStringLiteral("(:") + p
            + QStringLiteral(",'") + f + QStringLiteral("')");
    QString expr = f;
    expr.replace(expr.indexOf(QLatin1String("ParamName")), 9, QLatin1Char(':') + p);
    return expr;
}

// ---------------------------------------------------------------------------
// Statements

QString TSqlCreator::GetFullTableName() const
{
    return FDBHelper ? FDBHelper->GetFullTableName(GetSchemaName(), GetTableName()) : GetTableName();
}

QString TSqlCreator::GetTruncateSql() const
{
    return QStringLiteral("truncate table ") + GetFullTableName();
}

QString TSqlCreator::GetDeleteSql() const
{
    return QStringLiteral("delete from ") + GetFullTableName();
}

QString TSqlCreator::GetInsertSql() const
{
    const QStringList names = GetFieldNames();
    QString columns;
    QString values;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) {
            columns += QLatin1Char(',');
            values += QLatin1Char(',');
        }
        columns += FDBHelper ? FDBHelper->QuoteName(names.at(i)) : names.at(i);
        values += FValueExprs.value(i);
    }
    return QStringLiteral("insert into ") + GetFullTableName() + QStringLiteral(" (") + columns
        + QStringLiteral(") ") + CRLF + QStringLiteral("  values (") + values + QStringLiteral(") ");
}

QString TSqlCreator::GetParamInsertSql()
{
    Prepare();
    const QStringList names = GetFieldNames();
    QString columns;
    QString values;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) {
            columns += QLatin1Char(',');
            values += QLatin1Char(',');
        }
        columns += FDBHelper ? FDBHelper->QuoteName(names.at(i)) : names.at(i);
        values += QLatin1Char(':') + FParamNames.at(i);
    }
    return QStringLiteral("insert into ") + GetFullTableName() + QStringLiteral(" (") + columns
        + QStringLiteral(") ") + CRLF + QStringLiteral("  values (") + values + QStringLiteral(") ");
}

QString TSqlCreator::GetUpdateSql() const
{
    const QStringList names = GetFieldNames();
    const QString key = GetUpdateKey();
    const QString table = GetFullTableName();
    QString set;
    QString where;
    bool keyFound = false;
    for (int i = 0; i < names.size(); ++i) {
        const QString quoted = FDBHelper ? FDBHelper->QuoteName(names.at(i)) : names.at(i);
        if (!SameText(names.at(i), key)) {
            set += quoted + QLatin1Char('=') + FValueExprs.value(i) + QLatin1Char(',');
        } else if (!keyFound) {
            keyFound = true;
            where = QStringLiteral("where ") + quoted + QLatin1Char('=') + FValueExprs.value(i) + QLatin1Char(' ');
        }
    }
    // Without a key every row would rewrite the whole table; without a set
    // list the statement cannot run at all. Either is refused before a row.
    if (Trim(key).isEmpty())
        throw Exception(QStringLiteral("Cannot update ") + table + QStringLiteral(": no update key is chosen."));
    if (!keyFound)
        throw Exception(QStringLiteral("Cannot update ") + table + QStringLiteral(": the update key \"") + key
                        + QStringLiteral("\" is not among the written columns."));
    if (set.isEmpty())
        throw Exception(QStringLiteral("Cannot update ") + table + QStringLiteral(": only the update key \"") + key
                        + QStringLiteral("\" is written, so there is nothing to set."));
    set.chop(1);
    return QStringLiteral("update ") + table + QStringLiteral(" set ") + set + CRLF + where;
}

QString TSqlCreator::GetUpsertSql() const
{
    if (!FDBHelper)
        throw Exception(QStringLiteral("No SQL dialect for the table structure"));
    return FDBHelper->GetUpsertSql(GetSchemaName(), GetTableName(), GetUpdateKey(), GetFieldNames(), FValueExprs);
}

QString TSqlCreator::GetWriteSql()
{
    Prepare();
    const QString loadType = LowerCase(GetLoadType());
    if (loadType == QLatin1String("update"))
        return GetUpdateSql();
    if (loadType == QLatin1String("upsert"))
        return GetUpsertSql();
    return GetInsertSql();
}

// ---------------------------------------------------------------------------
// Values

bool TSqlCreator::IsNullMarker(const QString &text) const
{
    if (text.isEmpty() || (text.size() == 3 && UpperCase(text) == QLatin1String("N/A")))
        return true;
    static const QStringList markers = {
        QStringLiteral("-"),
        QStringLiteral("--"),
        QStringLiteral("null"),
        QStringLiteral("1899-12-31"),
        QStringLiteral("1899-12-31 00:00:00"),
        QStringLiteral("1900-01-01"),
        QStringLiteral("1900-01-01 00:00:00"),
        QStringLiteral("0000-00-00 00:00:00.0"),
        QStringLiteral("00-00-0000"),
        QStringLiteral("0/0/0 0:0:0.0"),
    };
    // Most values are real dates: only texts of a marker's length can match.
    if (text.size() > 21)
        return false;
    return markers.contains(text);
}

bool TSqlCreator::IsNullIfValue(const QString &columnName, const QString &text) const
{
    if (!FTableStruct)
        return false;
    const int at = FTableStruct->NullIfTexts.IndexOfName(columnName);
    return at >= 0 && SameText(FTableStruct->NullIfTexts.ValueFromIndex(at), text);
}

bool TSqlCreator::IsNullIfValueAt(int column, const QString &text) const
{
    if (column < 0 || column >= int(FPlans.size()))
        return IsNullIfValue(GetFieldNames().value(column), text);
    const TColumnPlan &p = FPlans[size_t(column)];
    return p.HasNullIf && text.size() == p.NullIf.size() && SameText(p.NullIf, text);
}

QString TSqlCreator::StripQuoteAmp(const QString &text)
{
    if (!text.contains(QLatin1String("'&")))
        return text;
    QString s = text;
    return s.replace(QLatin1String("'&"), QLatin1String("&"));
}

QString TSqlCreator::FormatDate(const QString &columnName, const QString &text)
{
    TDateFormatParser *parser = GetDateFormatParser();
    if (!parser)
        return text;
    return parser->ConvertValue(text, FTableStruct->DateFormats.Values(columnName));
}

QString TSqlCreator::FormatDateAt(int column, const QString &text)
{
    if (column < 0 || column >= int(FPlans.size()))
        return FormatDate(GetFieldNames().value(column), text);
    const TColumnPlan &p = FPlans[size_t(column)];
    if (p.DateOnlyTrailingZ) {
        if (!text.endsWith(QLatin1Char('Z')))
            return text;
        return text.left(text.size() - 1);
    }
    TDateFormatParser *parser = GetDateFormatParser();
    return parser ? parser->ConvertValue(text, p.DateFormat) : text;
}

TDateTime TSqlCreator::ParseDateTime(int column, const QString &text)
{
    TDateFormatParser *parser = GetDateFormatParser();
    if (!parser)
        throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' is not a valid date and time"));
    const QString name = GetFieldNames().value(column);
    QString f = FTableStruct->DateFormats.Values(name);
    if (f.isEmpty()) {
        f = parser->DetectFormat(text);
        FTableStruct->DateFormats.SetValues(name, f);
        if (column >= 0 && column < int(FPlans.size())) {
            auto *shortcut = dynamic_cast<TDateConvertShortcut *>(parser);
            FPlans[size_t(column)].DateFormat = f;
            FPlans[size_t(column)].DateOnlyTrailingZ = shortcut && shortcut->ConvertsOnlyTrailingZ(f);
        }
    }
    return parser->ParseDateTime(text, f);
}

QString TSqlCreator::NumberFormName(int column) const
{
    return NumberFormatName(FNumberFormats[size_t(column)]);
}

void TSqlCreator::CheckColumn(int column) const
{
    if (column < 0 || column >= FParamNames.size())
        throw Exception(QStringLiteral("Column index out of range: ") + QString::number(column));
}

QString TSqlCreator::ParseNumber(int column, const QString &text, const QString &target)
{
    CheckColumn(column);
    if (FNumberFormats.size() != size_t(FParamNames.size()))
        FNumberFormats.assign(size_t(FParamNames.size()), nfUndefined);
    TNumberFormat &form = FNumberFormats[size_t(column)];
    const TNumberFormatParser &parser = *FNumberFormatParser;
    if (form == nfUndefined) {
        form = parser.Classify(text);
        TLog::Global()->Debug(QStringLiteral("In TSqlCreator.ParseNumber, ") + GetFieldNames().value(column)
                              + QStringLiteral(" => ") + NumberFormatName(form));
    }
    const bool forDB = target == QLatin1String("DB");
    if (form == nfNormal && IsPlainDecimalText(text)) {
        // What the normal form does to a plain text, without new strings
        // where nothing changes.
        if (forDB && parser.DecimalSeparator() != QLatin1Char('.'))
            return parser.Normalize(text, form, target);
        return text;
    }
    const QString result = parser.Normalize(text, form, target);
    const TNumberFormat own = parser.Classify(text);
    if (own != form) {
        const QString ownResult = parser.Normalize(text, own, target);
        const QChar separator = forDB ? parser.DecimalSeparator() : QLatin1Char('.');
        if (!SameNumberText(result, ownResult, separator))
            throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' does not have the number form of column ")
                                + GetFieldNames().value(column) + QStringLiteral(" (") + NumberFormName(column)
                                + QStringLiteral(", set by its first value)"));
    }
    return result;
}

QString TSqlCreator::ParseNumberDot(int column, const QString &text)
{
    QString n = ParseNumber(column, text, QStringLiteral("DB"));
    const QChar sep = FNumberFormatParser->DecimalSeparator();
    if (sep != QLatin1Char('.') && n.contains(sep))
        n.replace(sep, QLatin1Char('.'));
    return n;
}

QString TSqlCreator::ReplaceParam(const QString &statement, int column, const QString &value)
{
    TSqlTemplate t;
    t.Parse(statement, FParamNames, FValueExprs);
    t.SetLiteral(column, GetValueLiteral(column, value));
    return t.Text();
}

TSqlLiteral TSqlCreator::GetValueLiteral(int column, const QString &value)
{
    CheckColumn(column);
    const QString null = QStringLiteral("null");
    // A source null is null in every column.
    if (value.isNull())
        return {null, true};
    const QString name = GetFieldNames().value(column);
    const TValueClass cls =
        column < int(FPlans.size()) ? FPlans[size_t(column)].Class : TValueClass::Other;
    QString v = IsNullIfValueAt(column, value) ? null : value;

    if (cls == TValueClass::Date) {
        v = LineBreaksToBlanks(StripQuoteAmp(v));
        const QString t = LowerCase(Trim(v));
        if (IsNullMarker(t))
            return {null, true};
        const QString keyword = FDBHelper ? FDBHelper->GetDateKeyword() : QString();
        if (!keyword.isEmpty() && t == keyword)
            return {t, true};
        // Escaped after the conversion, which may cut and reorder the text:
        // a quote doubled before it could be split and close the literal.
        const QString converted = FormatDateAt(column, v);
        return {QLatin1Char('\'') + (FDBHelper ? FDBHelper->EscapeString(converted) : converted)
                    + QLatin1Char('\''),
                false};
    }
    if (cls == TValueClass::Boolean) {
        if (value.isEmpty())
            return {null, false};
        const QString n = ParseNumber(column, value, QStringLiteral("SQL"));
        if (FPostgres)
            return {StrToBool(n) ? QStringLiteral("True") : QStringLiteral("False"), false};
        return {IntToStr(qint64(StrToInt(n))), false};
    }
    if (cls == TValueClass::Number) {
        v = LineBreaksToBlanks(StripQuoteAmp(v));
        const QString t = LowerCase(Trim(v));
        if (t.contains(QLatin1Char('(')))
            v = TextBetween(t, QStringLiteral("("), QStringLiteral(")"));
        static const QStringList nullWords = {QStringLiteral("null"), QStringLiteral("n/a"), QStringLiteral("na"),
                                              QStringLiteral("nan"), QStringLiteral("-"), QStringLiteral("--")};
        if (t.isEmpty() || nullWords.contains(t))
            return {null, false};
        const QString n = ParseNumber(column, v, QStringLiteral("SQL"));
        // The literal goes in unquoted: only a number (or null) may.
        if (IsSqlNumberLiteral(n)) {
            // The engine reads an unquoted fraction as a double: a currency or
            // decimal value with more digits than a double holds would be
            // rounded before the column sees it. As a quoted number text its
            // digits reach the column exactly, to be kept or refused there.
            const TFieldType type = column < int(FPlans.size()) ? FPlans[size_t(column)].Type : ftUnknown;
            if ((type == ftCurrency || type == ftBCD || type == ftFMTBcd) && !FitsADouble(n))
                return {QLatin1Char('\'') + n + QLatin1Char('\''), false};
            return {n, false};
        }
        if (n == null)
            return {null, false};
        throw EConvertError(QStringLiteral("'") + value + QStringLiteral("' is not a valid number for column ")
                            + name);
    }
    if (v == null)
        return {null, false};
    // The copy path carries binary values as hexadecimal text: a binary
    // column gets them as a binary literal, the same bytes in every binary
    // type. Any other text stays a quoted text.
    if (cls == TValueClass::Binary && IsHexText(v))
        return {QStringLiteral("X'") + v + QLatin1Char('\''), false};
    const QString s = StripQuoteAmp(v);
    return {QLatin1Char('\'') + (FDBHelper ? FDBHelper->EscapeString(s) : s) + QLatin1Char('\''), false};
}
