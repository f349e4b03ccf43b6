/*
 * Builds the SQL that writes rows into a target table and turns source texts into the literals and
 * numbers that go with it. The table structure is set first; Prepare then derives parameter names,
 * column classes and value expressions from it, and readies the converter. Parameter names,
 * expressions and number forms share one column index, the field's position in the structure.
 * GetWriteSql and GetParamInsertSql run Prepare themselves, while the single insert, update and
 * upsert builders read what the last Prepare left. Values follow after that, and the first one in
 * a column can fix its number form or date format for the later ones.
 */
#include "database/USqlCreator.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBHelper.h"
#include "database/UDBObjectFactory.h"
#include "database/UDBUtil.h"
#include "database/UDateConvertShortcut.h"
#include "formats/UDateFormatParser.h"
#include "foundation/ULog.h"
#include "foundation/UStringUtil.h"
#include "convert/UTableStruct.h"
#include "database/UUniDBReader.h"

namespace {

// Compares with '0' to '9' because QChar::isDigit also accepts the digits of other scripts, which
// are no part of an SQL number.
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

// Compares by value, so "1.50" and "1.5" agree. Equal texts pass without being parsed, even when
// they are no numbers; differing texts must both parse with the given separator. The comparison is
// made in doubles, so a difference beyond a double's precision does not count.
bool SameNumberText(const QString &a, const QString &b, QChar separator)
{
    if (a == b)
        return true;
    double x = 0, y = 0;
    return TryStrToFloat(a, x, separator) && TryStrToFloat(b, y, separator) && x == y;
}

} // namespace

// Accepts an optional sign, digits with at most one ".", and an optional exponent. "-1.5e3"
// passes; "1,5", "1e" and " 1" do not. ConvertForStatement relies on this check, because a Float
// text is written into the statement without quotes.
bool IsSqlNumberLiteral(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while a lone
    // "." or "-" is refused.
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
    // The whole text must be used up: a trailing space, a second point or any other remainder
    // makes it no literal.
    return i == n;
}

TSqlCreator::TSqlCreator() : FNumberFormatParser(std::make_unique<TNumberFormatParser>())
{
}

TSqlCreator::~TSqlCreator() = default;

// Keeps the pointer without taking ownership, so the structure must outlive its use here. Null
// also drops the dialect helper and the Postgres flag. Names, column classes and expressions of
// the former structure stay until the next Prepare.
void TSqlCreator::SetTableStruct(TTableStruct *tableStruct)
{
    FTableStruct = tableStruct;
    FDBHelper = tableStruct ? CreateDBHelperForKind(tableStruct->DBType()) : nullptr;
    FPostgres = tableStruct && LowerCase(tableStruct->DBType()).contains(QLatin1String("postgres"));
}

// These names matter to ClassifyColumns when the target structure has no field types. A null
// source, or one without numeric fields, leaves the list empty, and the structure's own
// NumberColumns are used instead.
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
    // The sample is read first because the date columns are then taken from the names in
    // DateFormats. The next Prepare rebuilds this list, from the field types if the structure has
    // them.
    FTableStruct->ReadSourceSampleForToFile(rows);
    FDateColumns.clear();
    for (int i = 0; i < FTableStruct->DateFormats.Count(); ++i)
        FDateColumns << FTableStruct->DateFormats.Names(i);
}

void TSqlCreator::SetNumberFormatParser(std::unique_ptr<TNumberFormatParser> parser)
{
    // Null is ignored, so the parser from the constructor stays in place; ParseNumber dereferences
    // it without a check. Number forms already chosen are kept until the next Prepare.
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

// Returns an empty text without a structure or for an index out of range. GetValueExpr takes an
// empty type as the sign to write a bare ":name" marker.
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

// A parser that is not null also proves that there is a structure, which is why FormatDate and
// ParseDateTime read FTableStruct after testing the parser alone.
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
    // The order matters: value expressions need the parameter names and the date and LOB lists,
    // and the converter is prepared last, from this object with all of them in place.
    BuildParamNames();
    ClassifyColumns();
    // Every column goes back to an undefined form, so the next value that ParseNumber sees in it
    // decides afresh.
    FNumberFormats.assign(size_t(FParamNames.size()), nfUndefined);
    FValueExprs.clear();
    for (int i = 0; i < FParamNames.size(); ++i)
        FValueExprs << GetValueExpr(i);
    FConverter.Prepare(*this);
}

void TSqlCreator::BuildParamNames()
{
    FParamNames.clear();
    // Adds exactly one name per field, in field order, so one index serves both lists. The inner
    // loop repeats because a numbered name may itself be taken already.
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
    // Without field types, the date columns are those with a DateFormats entry, and the numbers
    // come from SetNumberFields or, failing that, from NumberColumns. The LOB list stays empty, so
    // LOB markers are not used in this case.
    if (FTableStruct->FieldTypeCount() == 0) {
        for (int i = 0; i < FTableStruct->DateFormats.Count(); ++i)
            FDateColumns << FTableStruct->DateFormats.Names(i);
        FNumberColumns = FNumberFields.isEmpty() ? FTableStruct->NumberColumns.ToStringList() : FNumberFields;
        return;
    }
    // A column enters at most one list. One that enters none gets the ordinary parameter marker in
    // GetValueExpr.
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

// Gives the text that stands for the column's value in a statement: a bare ":name", the helper's
// marker for the database type, or a date conversion around the parameter. The index must lie
// within FParamNames, and the column lists must be built already.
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
    // A structure without field types gives no type for the column, so it is treated as
    // ftDateTime, both for translating the format and for choosing the function.
    const TFieldType type = FTableStruct->FieldTypeCount() == 0 ? ftDateTime : GetFieldType(column);
    TDateFormatParser *parser = GetDateFormatParser();
    const QString format = FTableStruct->DateFormats.Values(GetFieldNames().value(column));
    const QString f = parser ? parser->GetDBDateFormat(format, int(type)) : format;
    // With no format, or just the words "auto detect", there is no mask to hand to a conversion
    // call, so the parameter is written plainly.
    if (Trim(f).isEmpty() || LowerCase(f) == QLatin1String("auto detect"))
        return plain;
    // A bare mask is wrapped in the dialect's function. With parameter p1, function TO_DATE and
    // mask YYYY-MM-DD the result is TO_DATE(:p1,'YYYY-MM-DD').
    if (!f.contains(QLatin1String("ParamName")))
        return FDBHelper->GetStringToDateFunction(FieldTypeName(type)) + QStringLiteral("(:") + p
            + QStringLiteral(",'") + f + QStringLiteral("')");
    // A format that contains ParamName is a complete expression already, and its first ParamName
    // (9 characters) gives way to the parameter: CAST(ParamName AS DATE) becomes CAST(:p1 AS
    // DATE).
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

// Reads FValueExprs as the last Prepare left them, so Prepare must have run for the current
// structure.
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

// Unlike GetInsertSql, this prepares by itself and writes bare markers, with no type marker or
// date conversion: parameters a and b give "values (:a,:b)". The caller therefore has to bind
// values that the columns accept as they are.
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

// Puts the key column into the where clause and the others into the set list. With plain markers,
// key ID and columns ID and NAME, this gives "set NAME=:NAME" and "where ID=:ID". The value
// expressions come from the last Prepare.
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
        // The key is matched ignoring case. Its first match makes the where clause; a further
        // match goes into neither part.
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
    // The set list is not empty here, so the character removed is the comma after its last
    // assignment.
    set.chop(1);
    return QStringLiteral("update ") + table + QStringLiteral(" set ") + set + CRLF + where;
}

QString TSqlCreator::GetUpsertSql() const
{
    // Upsert syntax comes entirely from the dialect helper, so there is no general form to fall
    // back on as there is for an insert.
    if (!FDBHelper)
        throw Exception(QStringLiteral("No SQL dialect for the table structure"));
    return FDBHelper->GetUpsertSql(GetSchemaName(), GetTableName(), GetUpdateKey(), GetFieldNames(), FValueExprs);
}

// Any load type other than "update" and "upsert", including an empty one, gives an insert. Prepare
// also forgets the number forms chosen so far, so call this before the first row, not between
// rows.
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

bool TSqlCreator::IsNullIfValue(const QString &columnName, const QString &text) const
{
    if (!FTableStruct)
        return false;
    // The index tells a column without an entry from one whose entry is empty: in the second case
    // an empty text counts as null. Letter case is ignored in the comparison.
    const int at = FTableStruct->NullIfTexts.IndexOfName(columnName);
    return at >= 0 && SameText(FTableStruct->NullIfTexts.ValueFromIndex(at), text);
}

QString TSqlCreator::FormatDate(const QString &columnName, const QString &text)
{
    TDateFormatParser *parser = GetDateFormatParser();
    if (!parser)
        return text;
    return parser->ConvertValue(text, FTableStruct->DateFormats.Values(columnName));
}

TDateTime TSqlCreator::ParseDateTime(int column, const QString &text)
{
    TDateFormatParser *parser = GetDateFormatParser();
    if (!parser)
        throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' is not a valid date and time"));
    const QString name = GetFieldNames().value(column);
    QString f = FTableStruct->DateFormats.Values(name);
    // The first text of a column without a format decides it. The detected format is stored in the
    // structure for later texts and passed to the converter, which was prepared before it was
    // known. The range test covers a converter that does not hold this column.
    if (f.isEmpty()) {
        f = parser->DetectFormat(text);
        FTableStruct->DateFormats.SetValues(name, f);
        if (column >= 0 && column < FConverter.Count())
            FConverter.SetDateFormat(column, f);
    }
    return parser->ParseDateTime(text, f);
}

QString TSqlCreator::NumberFormName(int column) const
{
    return NumberFormatName(FNumberFormats[size_t(column)]);
}

// Guards the unchecked indexing of the per-column lists; before the first Prepare there are no
// columns, so every index raises.
void TSqlCreator::CheckColumn(int column) const
{
    if (column < 0 || column >= FParamNames.size())
        throw Exception(QStringLiteral("Column index out of range: ") + QString::number(column));
}

// Normalizes a number text under the form that the column's first text set. Later texts are read
// under that same form, and one whose own form gives a different number raises EConvertError
// instead of being stored with a wrong value.
QString TSqlCreator::ParseNumber(int column, const QString &text, const QString &target)
{
    CheckColumn(column);
    // A list whose size does not match the parameters is rebuilt, which drops all the forms chosen
    // so far.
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
    // A different form alone is no error; the two readings must differ in value. If the column's
    // form reads "1,234" as 1.234 and the text's own form reads it as 1234, the text is refused.
    if (own != form) {
        const QString ownResult = parser.Normalize(text, own, target);
        // Both results are parsed back with the separator that Normalize wrote for this target.
        const QChar separator = forDB ? parser.DecimalSeparator() : QLatin1Char('.');
        if (!SameNumberText(result, ownResult, separator))
            throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' does not have the number form of column ")
                                + GetFieldNames().value(column) + QStringLiteral(" (") + NumberFormName(column)
                                + QStringLiteral(", set by its first value)"));
    }
    return result;
}

// Goes through the "DB" target and then swaps the parser's separator for a point, so with a comma
// separator "1,5" comes back as "1.5". The form check of ParseNumber applies here too.
QString TSqlCreator::ParseNumberDot(int column, const QString &text)
{
    QString n = ParseNumber(column, text, QStringLiteral("DB"));
    const QChar sep = FNumberFormatParser->DecimalSeparator();
    if (sep != QLatin1Char('.') && n.contains(sep))
        n.replace(sep, QLatin1Char('.'));
    return n;
}

// Parses the statement anew on each call, using the names and expressions of the last Prepare, so
// the statement should come from that same Prepare. The other columns' parameters are not given a
// literal here.
QString TSqlCreator::ReplaceParam(const QString &statement, int column, const QString &value)
{
    TSqlTemplate t;
    t.Parse(statement, FParamNames, FValueExprs);
    t.SetLiteral(column, GetValueLiteral(column, value));
    return t.Text();
}

void TSqlCreator::ConvertForStatement(int column, const QString &text, TColumnValue &out)
{
    FConverter.Convert(column, text, out);
    // GetValueLiteral writes a Float's text unquoted, so a text such as "NaN" or "1,5" must raise
    // here before it can become part of the SQL.
    if (out.Kind == TValueKind::Float && !IsSqlNumberLiteral(out.Text))
        throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' is not a valid number for column ")
                            + GetFieldNames().value(column));
}

// The flag in the result tells whether the literal replaces the column's whole value expression or
// just the parameter inside it. For TO_DATE(:p1,'YYYY-MM-DD'), a null replaces the entire call,
// while a date text takes the place of :p1.
TSqlLiteral TSqlCreator::GetValueLiteral(int column, const QString &value)
{
    CheckColumn(column);
    const QString null = QStringLiteral("null");
    const bool date = FConverter.ClassOf(column) == TColumnClass::Date;
    if (date && FDBHelper) {
        // A dialect's word for "now" is written as that word.
        const QString keyword = FDBHelper->GetDateKeyword();
        // The column's own null text wins over the keyword. Only the value is trimmed and
        // lowercased, so the helper's keyword has to be in lower case to match. The flag is true
        // because the word must not end up inside a string-to-date call.
        if (!keyword.isEmpty() && LowerCase(Trim(value)) == keyword && !FConverter.IsNullIfValue(column, value))
            return {keyword, true};
    }
    TColumnValue v;
    ConvertForStatement(column, value, v);
    switch (v.Kind) {
    case TValueKind::Null:
        // In a date column the null stands for the whole value expression
        // (a string-to-date call of a dialect that has one).
        return {null, date};
    case TValueKind::Integer:
        return {QString::number(v.Int), false};
    case TValueKind::Float:
        // The number text the value was read from: its digits, unquoted; the
        // converter has checked it is a number.
        return {v.Text, false};
    case TValueKind::Exact:
        // The engine reads an unquoted fraction as a double: digits beyond a
        // double's go as a quoted number text, for the column to keep or
        // refuse exactly.
        return {QLatin1Char('\'') + v.Text + QLatin1Char('\''), false};
    case TValueKind::Boolean:
        // Postgres does not accept a bare integer for a boolean column, so it gets the words;
        // other dialects get -1 for true and 0 for false.
        if (FPostgres)
            return {v.Bool ? QStringLiteral("True") : QStringLiteral("False"), false};
        return {v.Bool ? QStringLiteral("-1") : QStringLiteral("0"), false};
    case TValueKind::Bytes:
        // Two hex digits per byte: the bytes 0A FF become X'0AFF', and an empty value becomes X''.
        return {QStringLiteral("X'") + QString::fromLatin1(v.Bytes.toHex().toUpper()) + QLatin1Char('\''), false};
    // A date leaves the converter as text too, so both kinds share the quoted and escaped return
    // below.
    case TValueKind::Date:
    case TValueKind::Text:
        break;
    }
    // Escaped after the conversion, which may cut and reorder a date text: a
    // quote doubled before it could be split and close the literal.
    return {QLatin1Char('\'') + (FDBHelper ? FDBHelper->EscapeString(v.Text) : v.Text) + QLatin1Char('\''), false};
}
