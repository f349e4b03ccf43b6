/*
 * Keeps the column settings of one side of a copy and fills some of them from sample rows. The
 * place of a name in FieldNames is also the column read in each sample row, so the names must be
 * set before samples are read. Date detection goes through the parser that SetDBType() exchanges,
 * while the tests at the end of the file decide between number, integer, float and long text. A
 * sample narrower than the field list raises an exception instead of shifting columns.
 */
#include "convert/UTableStruct.h"

#include "platform/rtl/SysUtils.h"
#include "convert/UDBKindRegistry.h"
#include "formats/UDateFormatParser.h"
#include "foundation/URttiUtil.h"

#include <QRegularExpression>

namespace {
// Kept in lower case because the stored formats are lowered before they are compared with it.
const QString kAutoDetect = QStringLiteral("auto detect");

// Every access to FFieldTypes by name has to go through this key, so that "Id" and "ID" share one
// entry.
QString FieldTypeKey(const QString &name)
{
    return name.toCaseFolded();
}

// The value of column c in a row, empty when the row is too short.
QString SampleValue(const QStringList &row, int c)
{
    return c >= 0 && c < row.size() ? row.at(c) : QString();
}

bool IsCountedSample(const QString &value)
{
    return !IsSkippedSample(value);
}

// The first row sets the width, and a later row that is too short gives an empty value. Skipped
// values neither pass nor fail: "", "12", "N/A" is true for an integer test, while a column of
// only empty values is false because nothing was tested.
template <class Test>
bool AllCountedSamples(const TSampleRows &rows, int c, Test test)
{
    if (rows.isEmpty() || c < 0 || c >= rows.first().size())
        return false;
    bool any = false;
    for (const QStringList &row : rows) {
        const QString value = SampleValue(row, c);
        if (!IsCountedSample(value))
            continue;
        if (!test(value))
            return false;
        any = true;
    }
    return any;
}

// A raw format that stands for a real date: not undetectable, not one of the
// spreadsheet serial kinds, and not one of the six-digit forms that plain
// numbers (codes, periods) take as often as dates.
bool IsDateRawFormat(const QString &raw)
{
    const QString upper = UpperCase(raw);
    return upper != QStringLiteral("CANNOT DETECT") && !upper.contains(QStringLiteral("EXCEL"))
           && raw != QStringLiteral("yyyymm") && raw != QStringLiteral("yymmdd");
}
} // namespace

// The plain parser belongs to the empty kind, so parser and FDBType agree from the start and
// SetDBType("") has nothing to do.
TTableStruct::TTableStruct() : FDateFormatParser(NewDateFormatParser<TDateFormatParser>()) {}

TTableStruct::~TTableStruct() = default;

void TTableStruct::SetDBType(const QString &kind)
{
    if (kind == FDBType)
        return;
    // The new parser is completed in a local first. If creating it or its Init() throws, the
    // members still hold the old kind together with its own parser.
    std::unique_ptr<TDateFormatParser> parser;
    if (kind.isEmpty()) {
        parser = NewDateFormatParser<TDateFormatParser>();
    } else {
        // Found by name so that this layer needs no knowledge of the kinds.
        parser = TRttiUtil::CreateObjectAs<TDateFormatParser>(
            DBKindClassName(kind, QStringLiteral("DateFormatParser")));
        if (!parser->IsInitialized())
            parser->Init();
    }
    FDateFormatParser = std::move(parser);
    FDBType = kind;
}

void TTableStruct::Clear()
{
    SchemaName.clear();
    TableName.clear();
    UpdateKey.clear();
    LoadType = QStringLiteral("Replace");
    DateFormats.Clear();
    NullIfTexts.Clear();
    NumberColumns.Clear();
    AllFieldNames.Clear();
    FieldDBTypes.Clear();
    FieldNames.Clear();
    FFieldTypes.clear();
}

// Only the list of names is replaced; types, formats and NULLIF texts stored for earlier names
// stay until they are cleared or overwritten.
void TTableStruct::SetFieldNames(const QStringList &names)
{
    FieldNames.Clear();
    FieldNames.AddStrings(names);
}

TStringList TTableStruct::GetFieldTypes() const
{
    TStringList result;
    for (const QString &name : FieldNames)
        result.Add(name + QLatin1Char('=') + FieldTypeName(FieldType(name)));
    return result;
}

void TTableStruct::SetFieldType(const QString &name, TFieldType type)
{
    FFieldTypes.insert(FieldTypeKey(name), type);
}

// An absent name and a name stored as ftUnknown look the same here; HasFieldType() tells them
// apart.
TFieldType TTableStruct::FieldType(const QString &name) const
{
    return FFieldTypes.value(FieldTypeKey(name), ftUnknown);
}

bool TTableStruct::HasFieldType(const QString &name) const
{
    return FFieldTypes.contains(FieldTypeKey(name));
}

void TTableStruct::ClearFieldTypes()
{
    FFieldTypes.clear();
}

// The parser stays owned by this object, and a change of kind in SetDBType() destroys it, so
// callers must not keep the pointer across that call.
TDateFormatParser *TTableStruct::GetDateFormatParser() const
{
    return FDateFormatParser.get();
}

bool TTableStruct::IsDateTimeField(const QString &fieldName) const
{
    return IsDateTimeFieldType(FieldType(fieldName));
}

bool TTableStruct::HasAutoDetectDateFormat() const
{
    for (int i = 0; i < DateFormats.Count(); ++i)
        if (LowerCase(DateFormats.ValueFromIndex(i)) == kAutoDetect)
            return true;
    return false;
}

// Only positions beyond the sample are refused. With n = 3, position 2 is returned and position 3
// raises, while a name that is not in FieldNames comes back as -1 and is left to the caller.
int TTableStruct::CheckedFieldIndex(const QString &operation, const QString &name, int n) const
{
    const int i = FieldNames.IndexOf(name);
    if (i > n - 1)
        throw Exception(QStringLiteral("TTableStruct.") + operation + QStringLiteral(", FieldName: ") + name
                        + QStringLiteral(" FieldIndex: ") + QString::number(i) + QStringLiteral(" > ")
                        + QStringLiteral(" Source Column Count: ") + QString::number(n)
                        + QStringLiteral(" - 1"));
    return i;
}

void TTableStruct::ReadSourceSample(const TSampleRows &rows)
{
    if (DateFormats.IsEmpty() || rows.isEmpty())
        return;
    const int n = rows.first().size();
    // Names first: setting a value while walking the lines by index is unsafe.
    QStringList autoDetected;
    for (int k = 0; k < DateFormats.Count(); ++k)
        if (LowerCase(DateFormats.ValueFromIndex(k)) == kAutoDetect)
            autoDetected << DateFormats.Names(k);
    for (const QString &name : autoDetected) {
        const int i = CheckedFieldIndex(QStringLiteral("ReadSourceSample"), name, n);
        // A format for a column that does not take part has no samples to read.
        if (i < 0)
            continue;
        // The detected format takes the place of the "auto detect" entry, so a later call no
        // longer picks this column up unless detection gave that same text.
        DateFormats.SetValues(name, FDateFormatParser->DetectColumnFormat(rows, i));
    }
}

void TTableStruct::ReadSourceSampleForToFile(const TSampleRows &rows)
{
    if (rows.isEmpty())
        return;
    // Cleared only after the check for empty rows: without samples the earlier formats and number
    // columns stay, with samples they are built anew.
    DateFormats.Clear();
    NumberColumns.Clear();
    const int n = rows.first().size();
    for (const QString &name : FieldNames.ToStringList()) {
        const int i = CheckedFieldIndex(QStringLiteral("ReadSourceSampleForToFile"), name, n);
        const QString raw = FDateFormatParser->DetectColumnRawFormat(rows, i);
        // Dates are tested before numbers, since a column in a digits-only form such as yyyymmdd
        // would pass the number test as well. A column that fits neither is entered in neither
        // list.
        if (IsDateRawFormat(raw))
            DateFormats.SetValues(name, FDateFormatParser->FormatToDisplay(raw));
        else if (AllSamplesNumbers(rows, i))
            NumberColumns.Add(name);
    }
}

void TTableStruct::ReadSourceSampleForFieldTypes(const TSampleRows &rows)
{
    // Unlike the detection for file targets, this drops the old types even when there are no rows.
    // Every column starts as ftString, which is what remains when there are no samples, only
    // skipped ones, or no test that fits.
    FFieldTypes.clear();
    for (const QString &name : FieldNames)
        SetFieldType(name, ftString);
    if (rows.isEmpty())
        return;
    const int n = rows.first().size();
    const QStringList names = FieldNames.ToStringList();
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (i > n - 1)
            throw Exception(QStringLiteral("TTableStruct.ReadSourceSampleForFieldTypes, FieldName: ") + name
                            + QStringLiteral(" FieldIndex: ") + QString::number(i) + QStringLiteral(" > ")
                            + QStringLiteral(" Source Column Count: ") + QString::number(n)
                            + QStringLiteral(" - 1"));
        // Length comes first and ends the checks for the column: a single value of 256 characters
        // makes it ftMemo whatever the other rows hold, while 255 characters still go on to the
        // date and number tests.
        if (AnySampleLongerThan255(rows, i)) {
            SetFieldType(name, ftMemo);
            continue;
        }
        const QString raw = FDateFormatParser->DetectColumnRawFormat(rows, i);
        if (IsDateRawFormat(raw)) {
            const QString display = FDateFormatParser->FormatToDisplay(raw);
            // The raw format as well: a kind's display names may spell the
            // fraction differently (Access shows it as "n").
            const bool fraction = display.contains(QStringLiteral("ff")) || raw.contains(QStringLiteral("ff"));
            SetFieldType(name, fraction ? ftTimeStamp : ftDateTime);
            continue;
        }
        // Integer goes before float because whole numbers would pass the float test too. One value
        // outside the int range, such as 3000000000, fails the integer test and moves the whole
        // column on to the float test.
        if (AllSamplesIntegers(rows, i))
            SetFieldType(name, ftInteger);
        else if (AllSamplesFloats(rows, i))
            SetFieldType(name, ftFloat);
    }
}

bool IsNumberText(const QString &text)
{
    // Anchored with \A and \z, as $ would also accept a line break at the end. "5.", ".5" and
    // "-1.2E+3" match; "1,5", "." and "5 " with a trailing blank do not.
    static const QRegularExpression number(
        QStringLiteral("\\A[ \\t]*[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\z"));
    return number.match(text).hasMatch();
}

bool AllSamplesNumbers(const TSampleRows &rows, int c)
{
    return AllCountedSamples(rows, c, [](const QString &v) { return IsNumberText(v); });
}

bool AllSamplesIntegers(const TSampleRows &rows, int c)
{
    return AllCountedSamples(rows, c, [](const QString &v) {
        int value = 0;
        return TryStrToInt(v, value);
    });
}

bool AllSamplesFloats(const TSampleRows &rows, int c)
{
    return AllCountedSamples(rows, c, [](const QString &v) {
        double value = 0;
        return TryStrToFloat(v, value);
    });
}

// Rows too short for the column count as length 0, so they never make it long.
bool AnySampleLongerThan255(const TSampleRows &rows, int c)
{
    for (const QStringList &row : rows)
        if (SampleValue(row, c).size() > 255)
            return true;
    return false;
}
