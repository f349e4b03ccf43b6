#include "database/UUniDBReader.h"

#include "platform/dac/AccessTypes.h"
#include "platform/dac/DB.h"
#include "platform/dac/EngineValue.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UBlobUnloadOptions.h"
#include "database/UDBHelper.h"
#include "database/UDBUtil.h"
#include "convert/UConvertApp.h"
#include "foundation/ULog.h"
#include "foundation/UStringUtil.h"
#include "platform/dac/DacEngine.h"
#include "platform/dac/Uni.h"
#include "platform/dac/UniScript.h"
#include "platform/dac/genuine/UGenuineAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// An empty binary value is an empty text, never the null text that stands
// for NULL on the copy path (an empty array's hexadecimal form is null).
QString BinaryValueText(const QByteArray &bytes)
{
    const QString hex = BytesToHexText(bytes);
    return hex.isNull() ? QStringLiteral("") : hex;
}



void MakeQueryDefaults(TUniQuery &query)
{
    query.Options().TrimFixedChar = false;
    query.SetUniDirectional(true);
    query.SetFetchRows(50);
    query.Options().QueryRecCount = true;
}

} // namespace

QString ShortestFloatText(double value, QChar decimalSeparator)
{
    if (!std::isfinite(value))
        return FloatToStr(value, decimalSeparator);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    // The mantissa as it stands; an exponent "e+20" becomes "E20" and
    // "e-07" "E-7" (the program's own form), rewritten in the buffer.
    char *end = res.ptr;
    if (char *e = std::find(buf, end, 'e'); e != end) {
        const char *digits = e + 1;
        const bool negative = *digits == '-';
        if (*digits == '-' || *digits == '+')
            ++digits;
        while (digits + 1 < end && *digits == '0')
            ++digits;
        char *out = e;
        *out++ = 'E';
        if (negative)
            *out++ = '-';
        out = std::copy(digits, const_cast<const char *>(end), out);
        end = out;
    }
    QString text = QString::fromLatin1(buf, qsizetype(end - buf));
    if (decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

namespace {

// The significant digits of a "." decimal number text with its sign and the
// power of ten of its first digit: "-0.0120" and "-1.2E-2" both give
// "-12@-2". Empty for zero.
QString NumberDigits(const QString &text)
{
    QString digits;
    bool negative = false;
    int pointAt = -1;  // digits before the point, counted over leading zeros too
    int position = 0;  // digits seen so far
    int firstAt = -1;  // position of the first non-zero digit
    int exponent = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('-')) {
            negative = true;
        } else if (c == QLatin1Char('.')) {
            pointAt = position;
        } else if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
            exponent = text.mid(i + 1).toInt();
            break;
        } else if (c.isDigit()) {
            if (c != QLatin1Char('0') && firstAt < 0)
                firstAt = position;
            if (firstAt >= 0)
                digits += c;
            ++position;
        }
    }
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.isEmpty())
        return QString();
    if (pointAt < 0)
        pointAt = position;
    const int power = pointAt - firstAt - 1 + exponent;
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char('@') + QString::number(power);
}

} // namespace

bool IsShortestFloatText(const QString &text)
{
    const qsizetype n = text.size();
    if (n == 0 || n >= 64)
        return false;
    char buf[64];
    qsizetype start = text.at(0) == QLatin1Char('+') ? 1 : 0;
    int len = 0;
    for (qsizetype i = start; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u >= 128)
            return false;
        buf[len++] = char(u);
    }
    double d = 0;
    const auto r = std::from_chars(buf, buf + len, d);
    if (r.ec != std::errc() || r.ptr != buf + len || !std::isfinite(d))
        return false;
    // Compared as numbers written out: "0.00012345678901234567" is the
    // double whose shortest text is "1.2345678901234567E-4".
    return NumberDigits(ShortestFloatText(d, QLatin1Char('.'))) == NumberDigits(text);
}

TUniDBReader::TUniDBReader() : FQuery(std::make_unique<TUniQuery>()), FScript(std::make_unique<TUniScript>())
{
    UseStandardDateTimeText = TConvertApp::DateAsText();
    MakeQueryDefaults(*FQuery);
    FScript->SetDataSet(FQuery.get());
}

TUniDBReader::~TUniDBReader() = default;

QString TUniDBReader::GetSourceFileName() const
{
    return FConnection ? FConnection->Database() : QString();
}

void TUniDBReader::SetConnection(TUniConnection *connection)
{
    FConnection = connection;
    FQuery->SetConnection(connection);
    FScript->SetConnection(connection);
    FQuery->SpecificOptions().SetValues(QStringLiteral("FetchAll"), QStringLiteral("False"));
    FQuery->Options().QueryRecCount = true;
    FDBHelper = connection ? CreateDBHelperForKind(connection->ProviderName()) : nullptr;
}

void TUniDBReader::SetFetchRows(int rows)
{
    FQuery->SetFetchRows(rows);
}

int TUniDBReader::GetFetchRows() const
{
    return FQuery->FetchRows();
}

void TUniDBReader::RenewQuery()
{
    auto query = std::make_unique<TUniQuery>();
    query->Options().TrimFixedChar = false;
    query->SetUniDirectional(true);
    query->SetFetchRows(50);
    query->Options().QueryRecCount = FQuery->Options().QueryRecCount;
    query->SetConnection(FConnection);
    query->SpecificOptions().SetValues(QStringLiteral("FetchAll"), QStringLiteral("False"));
    ResetColumns();
    FQuery = std::move(query);
    FScript->SetDataSet(FQuery.get());
}

void TUniDBReader::ScriptError(const Exception &error, const QString &statement, bool lastStatement)
{
    TLog::Global()->Debug(QStringLiteral("Script Error: ") + statement + CRLF + error.Message);
    TLog::GetLogger(QStringLiteral("cmdline"))->Error(QStringLiteral("Run sql error: ") + statement + CRLF
                                                      + error.Message);
    if (lastStatement)
        FScriptFailure = statement + CRLF + CRLF + error.Message;
}

void TUniDBReader::ExecuteScript()
{
    FScriptFailure.clear();
    FScript->SetSQL(Sql);
    const QStringList statements = FScript->Statements();
    const QString last = statements.isEmpty() ? QString() : statements.last();
    FScript->OnError = [this, last](TUniScript &, const Exception &error, const QString &statement,
                                    TErrorAction &action) {
        const bool isLast = statement == last;
        ScriptError(error, statement, isLast);
        // The failing statement that should have given the rows ends the
        // open: a copy must fail, not read nothing and report success.
        if (isLast)
            action = eaAbort;
    };
    FScript->Execute();
    if (!FScriptFailure.isEmpty())
        throw Exception(FScriptFailure);
}

void TUniDBReader::FillFieldNames()
{
    if (!FFieldNames.isEmpty())
        return;
    if (FQuery->Active())
        FFieldNames = FQuery->FieldNames();
}

void TUniDBReader::ResetColumns()
{
    FFields.clear();
    FKinds.clear();
    FTextColumns.clear();
}

void TUniDBReader::BindColumns()
{
    ResetColumns();
    FDecimalSeparator = FormatSettings().DecimalSeparator;
    if (!FQuery->Active())
        return;
    const int n = FQuery->FieldCount();
    FFields.reserve(n);
    FKinds.reserve(n);
    for (int i = 0; i < n; ++i) {
        TField *f = FQuery->Fields(i);
        FFields.push_back(f);
        const TFieldType t = f->DataType();
        TValueKind k = TValueKind::Text;
        if (t == ftBytes || t == ftVarBytes)
            k = TValueKind::Bytes;
        else if (IsDateTimeFieldType(t) && UseStandardDateTimeText)
            k = t == ftDate ? TValueKind::Date
                : t == ftTime ? TValueKind::Time
                : t == ftDateTime ? TValueKind::DateTime
                                  : TValueKind::TimeStamp;
        else if (IsBlobFieldType(t))
            k = TValueKind::Blob;
        else if (IsLobFieldType(t))
            k = TValueKind::Lob;
        else if (t == ftFloat || t == ftCurrency || t == ftBCD)
            k = TValueKind::Float;
        FKinds.push_back(k);
        FTextColumns.push_back(t == ftString || t == ftWideString || t == ftFixedChar || t == ftFixedWideChar
                               || IsMemoFieldType(t));
    }
}

void TUniDBReader::Open()
{
    TLog::Global()->Debug(QStringLiteral("TUniDBReader.Open"));
    TLog::Global()->Debug(Sql);
    FQuery->Close();
    RenewQuery();
    const QString lower = LowerCase(Sql);
    FQuery->SetUniDirectional(!lower.contains(QLatin1String("declare ")));
    FQuery->Options().QueryRecCount =
        !lower.contains(QLatin1String(" pivot")) && !lower.contains(QLatin1String(" unpivot"));
    WatchGenuineFaults();
    ExecuteScript();
    if (!FQuery->Active())
        throw Exception(QStringLiteral("The source statement gives no rows to read: ") + Sql);
    FillFieldNames();
    BindColumns();
    TakeGenuineFaults();
    BuildRecordCount();
    if (FGenuineDb) {
        // The count's own pass met the same unreadable rows: they are rows
        // of the source, each to be counted and reported.
        const qint64 now = dac::GenuineReadFaultCount(FGenuineDb);
        if (RecordCount >= 0)
            RecordCount += int(now - FFaultMark);
        FFaultMark = now;
    }
    FRowNo = 1;
}

void TUniDBReader::WatchGenuineFaults()
{
    FGenuineDb = nullptr;
    FUnreadableRows.clear();
    if (!FConnection || !FConnection->Engine())
        return;
    sqlite3 *db = FConnection->Engine()->Db();
    const qint64 count = dac::GenuineReadFaultCount(db);
    if (count < 0)
        return;
    FGenuineDb = db;
    FFaultMark = count;
}

void TUniDBReader::TakeNewGenuineFaults()
{
    const QStringList faults = dac::GenuineReadFaultsSince(FGenuineDb, FFaultMark);
    FFaultMark += faults.size();
    FUnreadableRows += faults;
}

void TUniDBReader::Close()
{
    FGenuineDb = nullptr;
    FUnreadableRows.clear();
    FFieldNames.clear();
    ResetColumns();
    FQuery->Close();
    RecordCount = 0;
}

void TUniDBReader::OpenFirst(int rows)
{
    if (SourceType == QLatin1String("Query")) {
        Open();
        return;
    }
    FGenuineDb = nullptr;
    FUnreadableRows.clear();
    Sql = FDBHelper ? FDBHelper->GetTopNSql(Sql, rows) : Sql;
    TLog::Global()->Debug(QStringLiteral("TUniDBReader.OpenFirst"));
    TLog::Global()->Debug(Sql);
    FQuery->Close();
    ResetColumns();
    FQuery->SetUniDirectional(true);
    FQuery->SetSQL(Sql);
    try {
        try {
            FQuery->Execute();
        } catch (const std::exception &e) {
            if (Trim(ExceptionMessage(e)) != QLatin1String("Invalid expression"))
                throw;
            FQuery->Execute();
        }
    } catch (const std::exception &e) {
        if (Trim(ExceptionMessage(e)) == QLatin1String("Invalid expression"))
            throw;
        // A sample is only a help: the reader goes on without rows.
        FQuery->Close();
    }
    FillFieldNames();
    BindColumns();
    BuildRecordCount();
}

void TUniDBReader::BuildRecordCount()
{
    if (FDBHelper && !FDBHelper->CanUseRecordCount(FConnection, Sql)) {
        CountByQuery();
        return;
    }
    try {
        RecordCount = FQuery->RecordCount();
    } catch (const std::exception &) {
        CountByQuery();
    }
}

void TUniDBReader::CountByQuery()
{
    const QString countSql = QStringLiteral("select count(1) from (") + Sql + QStringLiteral(") a");
    TUniQuery count(FConnection);
    try {
        count.SetSQL(countSql);
        count.Open();
        RecordCount = count.Fields(0)->AsInteger();
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("count query error: ") + countSql + CRLF + ExceptionMessage(e));
        RecordCount = -1;
    }
    count.Close();
}

void TUniDBReader::GotoIndex(int row)
{
    TLog::Global()->Debug(QStringLiteral("TUniDBReader.GotoIndex, param index: ") + QString::number(row)
                          + QStringLiteral(", self index: ") + QString::number(FRowNo) + QStringLiteral(", RecNo: ")
                          + QString::number(FQuery->RecNo()));
    if (row == 1 && FRowNo != 1) {
        if (!FQuery)
            throw Exception(QStringLiteral("Query is nil"));
        if (!FQuery->Active())
            throw Exception(QStringLiteral("Query is not active"));
        if (FQuery->Eof())
            throw Exception(QStringLiteral("Query is end"));
    }
    while (FRowNo < row)
        Next();
}

bool TUniDBReader::HasNext() const
{
    return OnUnreadableRow() || !FQuery->Eof();
}

void TUniDBReader::Next()
{
    ++FRowNo;
    if (OnUnreadableRow()) {
        FUnreadableRows.removeFirst();
        return;
    }
    FQuery->Next();
    TakeGenuineFaults();
}

QString TUniDBReader::GetColumnName(int column) const
{
    return FQuery->Fields(column)->FieldName();
}

QString TUniDBReader::GetValue(int column) const
{
    if (OnUnreadableRow())
        return QStringLiteral("");
    const QString v = ValueText(column, false);
    // The stored form of a null is the empty text (samples, bad rows).
    return v.isNull() ? QStringLiteral("") : v;
}

QString TUniDBReader::FilteredValue(int column) const
{
    // A row the source file could not give: its error, with the file's words.
    if (OnUnreadableRow())
        throw Exception(FUnreadableRows.first());
    if (!IsBinaryColumn(column))
        CheckStoredValue(column);
    return ValueText(column, true);
}

namespace {

// The first bytes of a value in hexadecimal pairs, for a message.
QString BytesForMessage(QByteArrayView bytes)
{
    constexpr qsizetype shown = 32;
    QString text = QString::fromLatin1(bytes.first(std::min(bytes.size(), shown)).toByteArray().toHex(' ').toUpper());
    if (bytes.size() > shown)
        text += QStringLiteral(" ...");
    return text;
}

} // namespace

bool TUniDBReader::IsStrayBinary(int column, const TEngineValue &value) const
{
    return value.Kind == dac::TEngineValueKind::Bytes && column >= 0 && column < int(FFields.size())
           && !IsBinaryColumn(column);
}

namespace {

[[noreturn]] void RaiseStrayBinary(const QString &column, QByteArrayView bytes)
{
    throw EStoredValueError(QStringLiteral("The column [%1] holds binary data here (bytes %2), which is no value of "
                                           "its type; it is not copied as a value read from its bytes.")
                                .arg(column, BytesForMessage(bytes)));
}

} // namespace

void TUniDBReader::CheckStoredValue(int column) const
{
    TEngineValue v;
    if (!FQuery->FieldEngineValue(column, v)) {
        // A scrollable query has no engine row to look at: its value.
        if (column >= 0 && column < int(FFields.size()) && !IsBinaryColumn(column)) {
            const QVariant value = FQuery->FieldValue(column);
            if (value.typeId() == QMetaType::QByteArray)
                RaiseStrayBinary(FFields[size_t(column)]->FieldName(), value.toByteArray());
        }
        return;
    }
    const QByteArrayView bytes = dac::EngineValueBytes(v);
    if (IsStrayBinary(column, v))
        RaiseStrayBinary(FFields[size_t(column)]->FieldName(), bytes);
    if (v.Kind != dac::TEngineValueKind::DecodedText || !IsTextColumn(column) || dac::IsWellFormedUtf8(bytes))
        return;
    throw EStoredValueError(QStringLiteral("The text in the column [%1] is no valid UTF-8 (bytes %2); it is not "
                                           "copied with its bad bytes replaced.")
                                .arg(FFields[size_t(column)]->FieldName(), BytesForMessage(bytes)));
}

void TUniDBReader::GetRowFileValue(int column, TRowFileValue &value) const
{
    value.HasRaw = false;
    value.Raw.clear();
    value.Text.clear();
    value.IsNull = column >= 0 && column < int(FFields.size()) && FQuery->FieldIsNull(column);
    if (value.IsNull)
        return;
    if (column >= 0 && column < int(FFields.size())) {
        if (FKinds[size_t(column)] == TValueKind::Float) {
            // The very number: the stored text keeps the program's 15 digits.
            const QVariant v = FQuery->FieldValue(column);
            if (v.typeId() == QMetaType::Double) {
                value.Text = ShortestFloatText(v.toDouble(), FDecimalSeparator);
                return;
            }
        }
        // A value the copy refuses as stored keeps its own bytes.
        TEngineValue v;
        if (FQuery->FieldEngineValue(column, v)
            && (IsStrayBinary(column, v)
                || (IsTextColumn(column) && v.Kind == dac::TEngineValueKind::DecodedText
                    && !dac::IsWellFormedUtf8(dac::EngineValueBytes(v))))) {
            value.Raw = dac::EngineValueBytes(v).toByteArray();
            value.HasRaw = true;
            return;
        }
    }
    value.Text = GetValue(column);
}

TFieldType TUniDBReader::TypedValueType(int column) const
{
    if (column < 0 || column >= int(FFields.size()))
        return ftUnknown;
    const TFieldType t = FFields[size_t(column)]->DataType();
    switch (FKinds[size_t(column)]) {
    case TValueKind::Text:
        // Texts, integers and Yes/No as stored; other types of this kind
        // (a GUID's braces, a decimal's digits) have texts of their own.
        switch (t) {
        case ftString: case ftWideString: case ftFixedChar: case ftFixedWideChar:
        case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
        case ftBoolean:
            return t;
        case ftDateTime:
            return t;  // the stored text, also without the standard date texts
        default:
            return ftUnknown;
        }
    case TValueKind::DateTime:
    case TValueKind::Bytes:
        return t;
    case TValueKind::Float:
        return t == ftFloat || t == ftCurrency ? t : ftUnknown;
    case TValueKind::Blob: {
        auto *options = dynamic_cast<TBlobUnloadOptions *>(LobOptions);
        return options && options->ToSeparateFile ? ftUnknown : t;
    }
    case TValueKind::Lob:
        return LobOptions || !IsMemoFieldType(t) ? ftUnknown : t;
    default:
        return ftUnknown;
    }
}

bool TUniDBReader::TypedValue(int column, QVariant &value) const
{
    if (OnUnreadableRow())
        throw Exception(FUnreadableRows.first());
    // A text goes on as the engine's own value, its bytes untouched, unless
    // decoding would change them; the rules are the ones for the decoded
    // text below.
    TEngineValue engineValue;
    if (column >= 0 && column < int(FFields.size()) && FQuery->FieldEngineValue(column, engineValue)) {
        const TFieldType t = FFields[size_t(column)]->DataType();
        switch (engineValue.Kind) {
        case dac::TEngineValueKind::Null:
            value = QVariant();
            return true;
        case dac::TEngineValueKind::Text:
            if (t == ftDateTime) {
                const QByteArrayView b = dac::EngineValueBytes(engineValue);
                if (!dac::HasStoredDateTimeShape(b.data(), b.size()))
                    return false;
            } else if (IsNumericFieldType(t) || t == ftBoolean || IsBlobFieldType(t) || t == ftBytes) {
                return false;
            }
            // The loop hands the same variant for every value: one holding
            // a handle already takes the new one in place.
            if (value.typeId() == qMetaTypeId<TEngineValue>())
                *static_cast<TEngineValue *>(value.data()) = engineValue;
            else
                value = QVariant::fromValue(engineValue);
            return true;
        case dac::TEngineValueKind::Integer:
            value = QVariant(dac::EngineValueInteger(engineValue));
            break;
        case dac::TEngineValueKind::Float:
            value = QVariant(dac::EngineValueFloat(engineValue));
            break;
        case dac::TEngineValueKind::DecodedText:
            CheckStoredValue(column);
            value = FQuery->FieldValue(column);
            break;
        case dac::TEngineValueKind::Bytes:
            if (!IsBinaryColumn(column))
                CheckStoredValue(column);
            value = FQuery->FieldValue(column);
            break;
        default:
            value = FQuery->FieldValue(column);
            break;
        }
    } else {
        value = FQuery->FieldValue(column);
    }
    // Numbers, bytes and texts that decoding changes, as the query gives them.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return true;  // null
    case QMetaType::QString: {
        const TFieldType t = FFields[size_t(column)]->DataType();
        if (t != ftDateTime)
            return !IsNumericFieldType(t) && t != ftBoolean && !IsBlobFieldType(t) && t != ftBytes;
        // A date-time as the file keeps it; any other text is shown as the
        // text road shows it.
        const QString &text = *static_cast<const QString *>(value.constData());
        return dac::HasStoredDateTimeShape(text);
    }
    case QMetaType::LongLong: {
        const TFieldType t = FFields[size_t(column)]->DataType();
        return t == ftBoolean || t == ftCurrency || (IsNumericFieldType(t) && t != ftFloat && t != ftBCD);
    }
    case QMetaType::Double: {
        const TFieldType t = FFields[size_t(column)]->DataType();
        return (t == ftFloat || t == ftCurrency) && std::isfinite(*static_cast<const double *>(value.constData()));
    }
    case QMetaType::QByteArray: {
        const TFieldType t = FFields[size_t(column)]->DataType();
        return t == ftBytes || t == ftVarBytes || IsBlobFieldType(t);
    }
    default:
        return false;
    }
}

TUniQuery *TUniDBReader::EngineValueSource(int column, int &rowColumn) const
{
    // A genuine file may stand on a row it could not read, which only
    // TypedValue reports; its values take that road.
    if (FGenuineDb || column < 0 || column >= int(FFields.size()) || !FQuery->UniDirectional())
        return nullptr;
    rowColumn = column;
    return FQuery.get();
}

QString TUniDBReader::ValueText(int column, bool unload) const
{
    if (column < 0 || column >= int(FFields.size()))
        return FQuery->Fields(column)->AsString();
    // The layer answers text and null straight from the row: no value object
    // per value on the common path.
    if (FQuery->FieldIsNull(column))
        return QString();
    TField *field = FFields[size_t(column)];
    switch (FKinds[size_t(column)]) {
    case TValueKind::Bytes:
        return BinaryValueText(field->AsBytes());
    case TValueKind::DateTime: {
        // The layer keeps date-times as their standard text already.
        QString text = FQuery->FieldText(column, ftString);
        if (dac::HasStoredDateTimeShape(text))
            return text;
        return DateTimeText(column);
    }
    case TValueKind::Date:
    case TValueKind::Time:
    case TValueKind::TimeStamp:
        return DateTimeText(column);
    case TValueKind::Float:
        // Display texts keep the program's 15 digits; the copy path must
        // carry the very number.
        if (unload) {
            const QVariant v = FQuery->FieldValue(column);
            if (v.typeId() == QMetaType::Double)
                return ShortestFloatText(v.toDouble(), FDecimalSeparator);
        }
        break;
    case TValueKind::Blob:
        if (!unload)
            break;
        if (auto *options = dynamic_cast<TBlobUnloadOptions *>(LobOptions); options && options->ToSeparateFile)
            return UnloadLob(column);
        // On the copy path every binary type is carried as hexadecimal text,
        // so that the writer can tell bytes from text and a binary value
        // arrives as the same bytes in a binary column of any kind.
        return BinaryValueText(field->AsBytes());
    case TValueKind::Lob:
        if (unload && LobOptions)
            return UnloadLob(column);
        break;
    case TValueKind::Text:
        break;
    }
    return FQuery->FieldText(column, field->DataType());
}

QString TUniDBReader::DateTimeText(int column) const
{
    try {
        return GetFieldValueText(*FFields[size_t(column)]);
    } catch (const std::exception &) {
        // A date column that another tool filled with a text that is no
        // date: the text as it is stored goes on, and the writer treats it
        // as any text (a no-date word is null, a text its target column
        // cannot take is that row's error), so one such cell never stops
        // the copy of the others.
        return FQuery->FieldText(column, ftString);
    }
}

QString TUniDBReader::UnloadLob(int column) const
{
    TField *field = FFields[size_t(column)];
    auto *options = dynamic_cast<TBlobUnloadOptions *>(LobOptions);
    if (!options || !options->ToSeparateFile)
        return field->AsString();
    const QString file = options->GetBlobFileBase(FRowNo) + QLatin1Char('.') + field->FieldName()
        + QStringLiteral(".blob");
    options->EnsureBlobFolder(FRowNo);
    field->SaveToFile(file);
    return file;
}
