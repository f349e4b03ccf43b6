#include "UDBWriteExecutor.h"

#include "Exception.h"
#include "SysUtils.h"
#include "UDBHelper.h"
#include "UDBUtil.h"
#include "ULog.h"
#include "USqlCreator.h"
#include "UStringUtil.h"
#include "UTableStruct.h"
#include "UUniDBReader.h"
#include "Uni.h"
#include "UniLoader.h"
#include "VirtualTable.h"

#include <charconv>
#include <climits>

namespace {

const QString CRLF = QStringLiteral("\r\n");

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// The ASCII characters of a short number text in a stack buffer; false for
// anything longer or not ASCII (the callers then take the slow road).
struct TAsciiNumber
{
    char Buf[64];
    int Len = 0;
    bool Read(const QString &text)
    {
        const qsizetype n = text.size();
        if (n == 0 || n >= qsizetype(sizeof Buf))
            return false;
        const QChar *d = text.constData();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = d[i].unicode();
            if (u >= 128)
                return false;
            Buf[i] = char(u);
        }
        Len = int(n);
        Buf[n] = 0;
        return true;
    }
};

bool TryInt64(const QString &text, qint64 &value)
{
    TAsciiNumber a;
    if (!a.Read(text))
        return false;
    const char *b = a.Buf;
    const char *e = a.Buf + a.Len;
    if (*b == '+')
        ++b;
    if (b == e)
        return false;
    const auto r = std::from_chars(b, e, value);
    return r.ec == std::errc() && r.ptr == e;
}

// A "."-decimal text read strictly: the whole text, digits, point, exponent.
double StrictDouble(const QString &dotText)
{
    TAsciiNumber a;
    if (a.Read(dotText) && IsSqlNumberLiteral(dotText)) {
        const char *b = a.Buf + (a.Buf[0] == '+' ? 1 : 0);
        double d = 0;
        const auto r = std::from_chars(b, a.Buf + a.Len, d);
        if (r.ec == std::errc() && r.ptr == a.Buf + a.Len)
            return d;
    }
    double d = 0;
    if (!TryStrToFloat(dotText, d, QLatin1Char('.')))
        throw EConvertError(QStringLiteral("'") + dotText + QStringLiteral("' is not a valid floating point value"));
    return d;
}

// A 32-bit integer text as StrToInt reads it, without its slow road for the
// plain decimal form.
int IntegerOf(const QString &text)
{
    qint64 v = 0;
    if (TryInt64(text, v) && v >= INT_MIN && v <= INT_MAX)
        return int(v);
    return StrToInt(text);
}

// The "not available" texts are at most three characters long: longer
// values skip the test (and its upper-casing).
bool IsNotAvailable(const QString &text)
{
    return text.size() <= 3 && IsNAText(text);
}

// Significant digits as the layer counts them for a fraction: integer and
// fraction digits without leading zeros, the fraction without trailing ones.
// Empty text or no fraction gives -1.
int FractionDigits(const QString &plain)
{
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        return -1;
    qsizetype end = plain.size();
    while (end > point + 1 && plain.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end == point + 1)
        return -1;
    qsizetype begin = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    bool leading = true;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = plain.at(i);
        if (c == QLatin1Char('.'))
            continue;
        if (leading && c == QLatin1Char('0'))
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

// Trim only when there is something to trim: most values have no blanks.
QString Trimmed(const QString &text)
{
    if (text.isEmpty() || (text.front().unicode() > 32 && text.back().unicode() > 32))
        return text;
    return Trim(text);
}

// The Boolean a text stands for: the words the number parser knows, or a
// number (non-zero is true); false for anything else.
bool BooleanOfText(const QString &text)
{
    // The reader's own words first.
    if (text == QLatin1String("True"))
        return true;
    if (text == QLatin1String("False"))
        return false;
    const QString t = LowerCase(Trim(text));
    static const QStringList yes = {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("y"),
                                    QStringLiteral("on"), QStringLiteral("是")};
    static const QStringList no = {QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("n"),
                                   QStringLiteral("off"), QStringLiteral("否")};
    if (yes.contains(t))
        return true;
    if (no.contains(t))
        return false;
    double d = 0;
    if (TryStrToFloat(t, d, QLatin1Char('.')) || TryStrToFloat(t, d))
        return d != 0;
    return false;
}

// The integer text inside "(...)" when the text holds a "(", as sources
// write negative amounts.
QString InsideParentheses(const QString &text)
{
    return text.contains(QLatin1Char('(')) ? TextBetween(text, QStringLiteral("("), QStringLiteral(")")) : text;
}

} // namespace

QByteArray BinaryFromText(const QString &text)
{
    const qsizetype n = text.size();
    if (n % 2 == 0) {
        QByteArray bytes(n / 2, Qt::Uninitialized);
        bool hex = true;
        for (qsizetype i = 0; i < n; i += 2) {
            const int hi = HexDigit(text.at(i));
            const int lo = HexDigit(text.at(i + 1));
            if (hi < 0 || lo < 0) {
                hex = false;
                break;
            }
            bytes[i / 2] = char((hi << 4) | lo);
        }
        if (hex)
            return bytes;
    }
    return text.toLatin1();
}

QString PlainDecimalText(const QString &number)
{
    if (!IsSqlNumberLiteral(number))
        return QString();
    QString s = number.startsWith(QLatin1Char('+')) ? number.mid(1) : number;
    const qsizetype e = s.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e < 0)
        return s;
    const int exponent = s.mid(e + 1).toInt();
    QString mantissa = s.left(e);
    QString sign;
    if (mantissa.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        mantissa.remove(0, 1);
    }
    qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = mantissa.size();
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    qsizetype newPoint = point + exponent;
    if (newPoint <= 0) {
        digits = QString(-newPoint, QLatin1Char('0')) + digits;
        newPoint = 0;
    } else if (newPoint > digits.size()) {
        digits += QString(newPoint - digits.size(), QLatin1Char('0'));
    }
    QString intPart = digits.left(newPoint);
    const QString frac = digits.mid(newPoint);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    return sign + intPart + (frac.isEmpty() ? QString() : QLatin1Char('.') + frac);
}

// ---------------------------------------------------------------------------

TDBWriteExecutor::TDBWriteExecutor() = default;
TDBWriteExecutor::~TDBWriteExecutor() = default;

void TDBWriteExecutor::SetQuery(TUniQuery *query)
{
    Query = query;
}

void TDBWriteExecutor::BeginRow()
{
}

QString TDBWriteExecutor::SqlError(const std::exception &error) const
{
    return (Query ? Query->SQLText() : QString()) + CRLF + ExceptionMessage(error);
}

QString TDBWriteExecutor::ColumnName(int column) const
{
    return FieldNames.value(column);
}

void TDBWriteExecutor::CountLostBatch(int rowsInBatch, const std::exception &error)
{
    if (rowsInBatch <= 1)
        return;
    FLostBatchRows += rowsInBatch - 1;
    if (FLostBatchReason.isEmpty())
        FLostBatchReason = ExceptionMessage(error);
}

void TDBWriteExecutor::RaiseIfRowsLost()
{
    if (FLostBatchRows == 0)
        return;
    const int lost = FLostBatchRows;
    FLostBatchRows = 0;
    const QString table = SqlCreator ? SqlCreator->GetFullTableName() : QString();
    throw Exception(QStringLiteral("Batches failed while writing to ") + table + QStringLiteral(": ")
                    + QString::number(lost) + QStringLiteral(" rows counted as written are not in the table.") + CRLF
                    + FLostBatchReason);
}

// ---------------------------------------------------------------------------
// One row at a time

TOneByOneExecutor::TOneByOneExecutor() = default;
TOneByOneExecutor::~TOneByOneExecutor() = default;

void TOneByOneExecutor::SetQuery(TUniQuery *query)
{
    TDBWriteExecutor::SetQuery(query);
    DBHelper = CreateDBHelperForKind(query->Connection()->ProviderName());
}

void TOneByOneExecutor::Prepare()
{
    TUniConnection *connection = Query->Connection();
    ProviderName = LowerCase(connection->ProviderName());
    FSqlServer = ProviderName == QLatin1String("sql server");
    BatchSize = DBHelper->GetCommitInterval();
    FTransactions = DBHelper->UseTransaction();
    bool unicode = false;
    UseUnicode = TryStrToBool(connection->SpecificOptions().Values(QStringLiteral("UseUnicode")), unicode) && unicode;
    if (FTransactions && connection->TransactionCount() == 1 && connection->Transactions(0)->Active())
        connection->Rollback();
    if (Query->Prepared())
        Query->UnPrepare();
    // A statement the generator refuses (an update without a usable key)
    // says so in its own words: no earlier statement text goes with it.
    const QString sql = SqlCreator->GetWriteSql();
    try {
        Query->Options().AutoPrepare = false;
        Query->SetSQL(sql);
        // Prepared in every case: the layer binds large objects as values,
        // so the statement is compiled once for the whole run.
        Query->Prepare();
        if (FTransactions)
            connection->StartTransaction();
        const size_t n = size_t(FieldNames.size());
        Params.assign(n, nullptr);
        FieldTypes.assign(n, ftUnknown);
        FBinds.assign(n, TBind::Text);
        for (size_t i = 0; i < n; ++i) {
            Params[i] = Query->ParamByName(SqlCreator->GetParamName(int(i)));
            const TFieldType t = SqlCreator->GetFieldType(int(i));
            FieldTypes[i] = t;
            TBind b = UseUnicode ? TBind::WideText : TBind::Text;
            if (IsMemoFieldType(t))
                b = UseUnicode || (FSqlServer && t == ftWideMemo) ? TBind::WideMemo : TBind::Memo;
            else if (t == ftVarBytes || t == ftBytes)
                b = TBind::Binary;
            else if (IsBlobFieldType(t))
                b = TBind::Blob;
            else if (t == ftBoolean)
                b = TBind::Boolean;
            else if (t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc)
                b = TBind::Int32;
            else if (t == ftFloat)
                b = TBind::Float;
            else if (t == ftLargeint)
                b = TBind::Int64;
            else if (t == ftCurrency || t == ftBCD)
                b = TBind::Decimal;
            else if (IsDateTimeFieldType(t))
                b = TBind::Date;
            FBinds[i] = b;
        }
    } catch (const std::exception &e) {
        if (FTransactions && connection->InTransaction())
            connection->Rollback();
        throw Exception(SqlError(e));
    }
    FDateTexts.assign(size_t(FieldNames.size()), QString());
    FDateColumnsSet.clear();
    FFailedRows = 0;
    FRowsInTransaction = 0;
    FLostRows = 0;
    FLossReason.clear();
}

void TOneByOneExecutor::BeginRow()
{
    FDateColumnsSet.clear();
}

void TOneByOneExecutor::SetValue(int row, int column, const QString &text)
{
    Q_UNUSED(row);
    const size_t i = size_t(column);
    if (i >= Params.size())
        throw Exception(QStringLiteral("TOneByOneExecutor.SetValue ") + QString::number(column) + CRLF
                        + QStringLiteral("Column index out of range"));
    if (column == 0)
        FDateColumnsSet.clear();
    TParam *p = Params[i];
    p->Clear();
    try {
        BindValue(i, text);
    } catch (const std::exception &e) {
        p->Clear();
        throw Exception(QStringLiteral("TOneByOneExecutor.SetValue ") + ColumnName(column) + CRLF + ExceptionMessage(e));
    }
}

void TOneByOneExecutor::BindValue(size_t i, const QString &text)
{
    TParam *p = Params[i];
    const TFieldType t = FieldTypes[i];
    const TBind bind = FBinds[i];
    const int column = int(i);
    const bool lob = IsLobFieldType(t);
    // A source null stays null; so do the null words and the NULLIF text.
    if (text.isNull() || IsNullWord(text) || SqlCreator->IsNullIfValueAt(column, text)) {
        p->SetDataType(t);
        if (lob)
            p->SetParamType(ptInput);
        return;
    }
    switch (bind) {
    case TBind::Memo:
    case TBind::WideMemo:
        if (text.isEmpty() && !FSqlServer) {
            p->SetAsString(text);
            return;
        }
        // Memo text always goes in as text, never as bytes, so "1.50" stays
        // "1.50"; both forms store the same characters.
        p->SetParamType(ptInput);
        if (bind == TBind::WideMemo)
            p->SetAsWideMemo(text);
        else
            p->SetAsMemo(text);
        return;
    case TBind::Blob:
        // The reader carries binary values of every kind as hexadecimal
        // text; other text maps characters to bytes 1:1.
        p->SetParamType(ptInput);
        p->SetAsBlob(BinaryFromText(text));
        p->SetDataType(t);
        return;
    case TBind::Binary:
        // The reader carries binary values as hexadecimal text: the same
        // bytes arrive.
        if (IsLobFieldType(t))
            p->SetParamType(ptInput);
        p->SetAsBytes(BinaryFromText(text));
        p->SetDataType(t);
        return;
    case TBind::Boolean:
        if (text.isEmpty() || (text.size() == 3 && UpperCase(text) == QLatin1String("N/A"))) {
            p->SetDataType(t);
            return;
        }
        p->SetAsBoolean(BooleanOfText(text));
        return;
    case TBind::Int32:
    case TBind::Float:
    case TBind::Int64:
    case TBind::Decimal: {
        const QString trimmed = Trimmed(text);
        if (IsNotAvailable(trimmed)) {
            p->SetDataType(t);
            return;
        }
        const QString n = SqlCreator->ParseNumberDot(column, InsideParentheses(trimmed));
        if (bind == TBind::Int32) {
            if (n.size() < 10) {
                p->SetAsInteger(IntegerOf(n));
                return;
            }
            qint64 big = 0;
            if (TryInt64(n, big))
                p->SetAsLargeInt(big);
            else
                p->SetAsString(n);
            p->SetDataType(t);
            return;
        }
        if (bind == TBind::Int64) {
            // Every digit of a 64-bit integer: a double holds only 53 bits.
            qint64 big = 0;
            if (TryInt64(n, big))
                p->SetAsLargeInt(big);
            else
                p->SetAsFloat(StrictDouble(n));
            return;
        }
        if (bind == TBind::Decimal) {
            // Currency and decimal digits go in as the exact text.
            const QString exact = PlainDecimalText(n);
            if (exact.isEmpty())
                throw EConvertError(QStringLiteral("'") + n + QStringLiteral("' is not a valid floating point value"));
            // A fraction the layer keeps as a double anyway goes in as that
            // double when the double holds every digit of it (15 digits, or
            // the shortest text of a double, as the reader gives a stored
            // value); every other text (integers, more digits) goes in as it
            // stands, for the layer to keep or refuse exactly.
            const int digits = FractionDigits(exact);
            if (digits > 0 && (digits <= 15 || IsShortestFloatText(exact)))
                p->SetValue(StrictDouble(exact));
            else
                p->SetValue(exact);
            p->SetDataType(t);
            return;
        }
        p->SetAsFloat(StrictDouble(n));
        return;
    }
    case TBind::Date: {
        const QString trimmed = Trimmed(text);
        FDateTexts[i] = trimmed;
        FDateColumnsSet.push_back(column);
        if (SqlCreator->IsNullMarker(trimmed)) {
            p->SetDataType(t);
            return;
        }
        p->SetAsString(SqlCreator->FormatDateAt(column, trimmed));
        p->SetDataType(t);
        return;
    }
    case TBind::Text:
    case TBind::WideText: {
        const QString v = FSqlServer && text.size() > 4000 ? text.left(4000) : text;
        if (bind == TBind::WideText) {
            p->SetParamType(ptInput);
            p->SetAsWideString(v);
        } else {
            p->SetAsString(v);
        }
        return;
    }
    }
}

QString TOneByOneExecutor::DateLog() const
{
    QString log;
    for (const int c : FDateColumnsSet)
        log += ColumnName(c) + QStringLiteral("=>\"") + FDateTexts[size_t(c)] + QStringLiteral("\"    ");
    return log;
}

void TOneByOneExecutor::LogDatesOfFailedRow()
{
    // Bounded: the current row's dates only, for the first 20 failing rows,
    // at debug level (the engine's error lines are capped per run).
    ++FFailedRows;
    if (FFailedRows > 20 || FDateColumnsSet.empty())
        return;
    TLog::Global()->Debug(QStringLiteral("In TUniDBWriter.Write, All Date: ") + DateLog());
}

void TOneByOneExecutor::CheckTransactionKept(const std::exception &error, int uncountedRows)
{
    TUniConnection *connection = Query->Connection();
    if (!FTransactions || connection->InTransaction())
        return;
    const int lost = FRowsInTransaction - uncountedRows;
    FRowsInTransaction = 0;
    if (lost > 0) {
        FLostRows += lost;
        if (FLossReason.isEmpty())
            FLossReason = ExceptionMessage(error);
    }
    try {
        connection->StartTransaction();
    } catch (const std::exception &e) {
        // The rows to come are then committed one by one; the row's own
        // error is the one to report.
        TLog::Global()->Debug(QStringLiteral("TOneByOneExecutor: no new transaction: ") + ExceptionMessage(e));
    }
}

void TOneByOneExecutor::PostRow(int row)
{
    RowIndex = row;
    try {
        Query->Execute();
    } catch (const std::exception &e) {
        LogDatesOfFailedRow();
        FDateColumnsSet.clear();
        CheckTransactionKept(e, 0);
        throw Exception(SqlError(e));
    }
    FDateColumnsSet.clear();
    ++FRowsInTransaction;
    if (FTransactions && BatchSize > 0 && (row + 1) % BatchSize == 0) {
        TUniConnection *connection = Query->Connection();
        try {
            connection->Commit();
        } catch (const std::exception &e) {
            // A commit the database refused but whose transaction is still
            // open is tried again at the next commit point or in Finish. One
            // the database ended took this row with it: the row fails.
            if (connection->InTransaction()) {
                TLog::Global()->Debug(QStringLiteral("TOneByOneExecutor.PostRow commit: ") + ExceptionMessage(e));
                return;
            }
            CheckTransactionKept(e, 1);
            throw Exception(QStringLiteral("commit") + CRLF + CRLF + ExceptionMessage(e));
        }
        FRowsInTransaction = 0;
        connection->StartTransaction();
    }
}

void TOneByOneExecutor::Finish()
{
    FDateColumnsSet.clear();
    TUniConnection *connection = Query->Connection();
    if (FTransactions && connection->InTransaction())
        connection->Commit();
    FRowsInTransaction = 0;
    if (Query->Prepared())
        Query->UnPrepare();
    if (FLostRows > 0) {
        const int lost = FLostRows;
        FLostRows = 0;
        throw Exception(QStringLiteral("The database rolled back a transaction while writing to ")
                        + SqlCreator->GetFullTableName() + QStringLiteral(": ") + QString::number(lost)
                        + QStringLiteral(" rows counted as written are not in the table.") + CRLF + FLossReason);
    }
}

// ---------------------------------------------------------------------------
// Update, then insert

void TSimpleUpsertExecutor::Prepare()
{
    SqlCreator->Prepare();
    UpdateTemplate = SqlCreator->GetUpdateSql();
    InsertTemplate = SqlCreator->GetInsertSql();
    FUpdate.Parse(UpdateTemplate, SqlCreator->ParamNames(), SqlCreator->ValueExprs());
    FInsert.Parse(InsertTemplate, SqlCreator->ParamNames(), SqlCreator->ValueExprs());
}

void TSimpleUpsertExecutor::BeginRow()
{
    FUpdate.Reset();
    FInsert.Reset();
}

void TSimpleUpsertExecutor::SetValue(int row, int column, const QString &text)
{
    Q_UNUSED(row);
    // A row starts afresh also when the previous one failed half-way.
    if (column == 0)
        BeginRow();
    // One literal serves both statements.
    const TSqlLiteral literal = SqlCreator->GetValueLiteral(column, text);
    FUpdate.SetLiteral(column, literal);
    FInsert.SetLiteral(column, literal);
}

void TSimpleUpsertExecutor::Execute(const QString &sql)
{
    Query->SetSQL(sql);
    try {
        Query->Execute();
    } catch (const std::exception &e) {
        throw Exception(SqlError(e));
    }
}

void TSimpleUpsertExecutor::PostRow(int row)
{
    Q_UNUSED(row);
    const QString update = FUpdate.Text();
    const QString insert = FInsert.Text();
    // The next row starts from the templates whatever happens to this one.
    FUpdate.Reset();
    FInsert.Reset();
    Execute(update);
    if (Query->RowsAffected() == 0)
        Execute(insert);
}

void TSimpleUpsertExecutor::Finish()
{
}

// ---------------------------------------------------------------------------
// Loader

TLoaderExecutor::TLoaderExecutor()
    : Loader(std::make_unique<TUniLoader>()), VirtualTable(std::make_unique<TVirtualTable>())
{
}

TLoaderExecutor::~TLoaderExecutor()
{
    RestoreDateFormats();
}

void TLoaderExecutor::SetQuery(TUniQuery *query)
{
    TDBWriteExecutor::SetQuery(query);
    Loader->SetConnection(query->Connection());
}

void TLoaderExecutor::RestoreDateFormats()
{
    // The structure belongs to the destination options: what the run
    // detected from its first values must not outlive the run.
    if (!FDateFormatsCleared || !SqlCreator || !SqlCreator->GetTableStruct())
        return;
    SqlCreator->GetTableStruct()->DateFormats.SetText(FSavedDateFormats.join(QStringLiteral("\n")));
    FDateFormatsCleared = false;
}

void TLoaderExecutor::Prepare()
{
    BatchSize = 2000;
    Loader->SetTableName(SqlCreator->GetFullTableName());
    SqlCreator->Prepare();
    if (TTableStruct *s = SqlCreator->GetTableStruct()) {
        FSavedDateFormats = s->DateFormats.ToStringList();
        s->DateFormats.Clear();
        FDateFormatsCleared = true;
    }
    VirtualTable->Close();
    VirtualTable->ClearFields();
    for (int i = 0; i < FieldNames.size(); ++i) {
        const TFieldType t = SqlCreator->GetFieldType(i);
        int size = 0;
        if (t == ftString || t == ftWideString) {
            const QString dbType = SqlCreator->GetFieldDBType(i);
            if (dbType.contains(QLatin1Char('(')) && dbType.contains(QLatin1Char(')')))
                size = StrToIntDef(TextBetween(dbType, QStringLiteral("("), QStringLiteral(")")), 0);
        }
        VirtualTable->AddField(FieldNames.at(i), t, size, false);
    }
    VirtualTable->Open();
    FRow.assign(size_t(FieldNames.size()), QVariant());
}

void TLoaderExecutor::BeginRow()
{
    std::fill(FRow.begin(), FRow.end(), QVariant());
}

void TLoaderExecutor::SetValue(int row, int column, const QString &text)
{
    Q_UNUSED(row);
    const size_t i = size_t(column);
    if (column == 0)
        BeginRow();
    const TFieldType t = SqlCreator->GetFieldType(column);
    try {
        if (text.isNull() || IsNullWord(text) || SqlCreator->IsNullIfValueAt(column, text)) {
            FRow[i] = QVariant();
        } else if (t == ftBytes || IsBlobFieldType(t)) {
            FRow[i] = BinaryFromText(text);
        } else if (IsLobFieldType(t)) {
            FRow[i] = text;
        } else if (t == ftBoolean) {
            FRow[i] = BooleanOfText(text);
        } else if (t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc) {
            FRow[i] = qint64(StrToInt64(SqlCreator->ParseNumberDot(column, Trim(text))));
        } else if (t == ftFloat || t == ftCurrency || t == ftBCD || t == ftLargeint) {
            FRow[i] = StrictDouble(SqlCreator->ParseNumberDot(column, Trim(text)));
        } else if (IsDateTimeFieldType(t)) {
            FRow[i] = SqlCreator->ParseDateTime(column, text);
        } else {
            FRow[i] = text;
        }
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("TLoaderExecutor.SetValue ") + ColumnName(column) + CRLF + ExceptionMessage(e));
    }
}

void TLoaderExecutor::Load()
{
    const int rows = VirtualTable->RecordCount();
    if (rows == 0)
        return;
    try {
        Loader->LoadFromDataSet(*VirtualTable);
    } catch (const std::exception &e) {
        VirtualTable->EmptyTable();
        throw Exception(QString::number(rows) + QStringLiteral(" rows were not written to ")
                        + SqlCreator->GetFullTableName() + QStringLiteral(": ") + ExceptionMessage(e));
    }
    VirtualTable->EmptyTable();
}

void TLoaderExecutor::PostRow(int row)
{
    VirtualTable->Append();
    for (size_t i = 0; i < FRow.size(); ++i)
        VirtualTable->SetFieldValue(int(i), FRow[i]);
    BeginRow();
    if ((row + 1) % BatchSize == 0) {
        const int rows = VirtualTable->RecordCount();
        try {
            Load();
        } catch (const std::exception &e) {
            CountLostBatch(rows, e);
            throw;
        }
    }
}

void TLoaderExecutor::Finish()
{
    try {
        Load();
    } catch (...) {
        VirtualTable->Close();
        RestoreDateFormats();
        throw;
    }
    VirtualTable->Close();
    RestoreDateFormats();
    RaiseIfRowsLost();
}

// ---------------------------------------------------------------------------
// Array-bound parameters

void TBatchOperateExecutor::Prepare()
{
    BatchSize = 1000;
    Query->SetSQL(SqlCreator->GetParamInsertSql());
    Query->Options().StrictUpdate = false;
    Query->Params().SetValueCount(BatchSize);
    FieldTypes.assign(size_t(FieldNames.size()), ftUnknown);
    FParams.assign(size_t(FieldNames.size()), nullptr);
    for (int i = 0; i < FieldNames.size(); ++i) {
        TParam *p = Query->ParamByName(SqlCreator->GetParamName(i));
        FParams[size_t(i)] = p;
        const TFieldType t = SqlCreator->GetFieldType(i);
        FieldTypes[size_t(i)] = t;
        TFieldType pt = t;
        if (t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc)
            pt = ftInteger;
        else if (t == ftFloat || t == ftCurrency || t == ftBCD || t == ftLargeint)
            pt = ftFloat;
        else if (IsDateTimeFieldType(t))
            pt = ftString;
        p->SetDataType(pt);
        p->SetParamType(ptInput);
    }
    RowIndex = -1;
    FPending = 0;
}

void TBatchOperateExecutor::SetValue(int row, int column, const QString &text)
{
    Q_UNUSED(row);
    // The position in the value arrays counts the rows buffered since the
    // last batch ran, not the written rows: after a failed batch the written
    // count stands still, and the next row must start a fresh batch instead
    // of running the failed one again with it.
    const int at = FPending;
    TParam &p = FParams.at(size_t(column))->Items(at);
    const TFieldType t = FieldTypes[size_t(column)];
    const TFieldType keep = p.DataType();
    p.Clear();
    try {
        if (text.isNull() || IsNullWord(text) || SqlCreator->IsNullIfValueAt(column, text)) {
            // stays null
        } else if (t == ftBoolean) {
            if (!IsNAText(text))
                p.SetValue(BooleanOfText(text));
        } else if (t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftFloat
                   || t == ftCurrency || t == ftBCD || t == ftLargeint) {
            const QString trimmed = Trim(text);
            if (!IsNAText(trimmed)) {
                const QString n = SqlCreator->ParseNumberDot(column, InsideParentheses(trimmed));
                if (keep == ftInteger)
                    p.SetValue(qint64(StrToInt64(n)));
                else
                    p.SetValue(StrictDouble(n));
            }
        } else if (IsDateTimeFieldType(t)) {
            const QString trimmed = Trim(text);
            if (!SqlCreator->IsNullMarker(trimmed))
                p.SetValue(SqlCreator->FormatDateAt(column, trimmed));
        } else if (t == ftBytes || IsBlobFieldType(t)) {
            p.SetValue(BinaryFromText(text));
        } else {
            p.SetValue(text);
        }
    } catch (const std::exception &e) {
        p.Clear();
        throw Exception(QStringLiteral("TBatchOperateExecutor.SetValue ") + ColumnName(column) + CRLF
                        + ExceptionMessage(e));
    }
    p.SetDataType(keep);
}

void TBatchOperateExecutor::Run(int rows)
{
    if (rows <= 0)
        return;
    FPending = 0;
    // One batch goes in whole or not at all: the layer runs the array row by
    // row, and a row that fails half-way must not leave a part behind that
    // nobody can name.
    TUniConnection *connection = Query->Connection();
    const bool own = !connection->InTransaction();
    try {
        if (own)
            connection->StartTransaction();
        Query->Execute(rows, 0);
        if (own)
            connection->Commit();
    } catch (const std::exception &e) {
        if (own && connection->InTransaction()) {
            try {
                connection->Rollback();
            } catch (const std::exception &) {
                // The batch's own error is the one to report.
            }
        }
        throw Exception(QString::number(rows) + QStringLiteral(" rows were not written: ") + SqlError(e));
    }
}

void TBatchOperateExecutor::PostRow(int row)
{
    RowIndex = row;
    ++FPending;
    if (FPending == BatchSize) {
        try {
            Run(BatchSize);
        } catch (const std::exception &e) {
            CountLostBatch(BatchSize, e);
            throw;
        }
    }
}

void TBatchOperateExecutor::Finish()
{
    Run(FPending);
    RaiseIfRowsLost();
}

// ---------------------------------------------------------------------------
// Multi-row insert texts

void TValuesArrayExecutor::Prepare()
{
    BatchSize = 500;
    QString s = SqlCreator->GetWriteSql();
    if (LowerCase(Query->Connection()->ProviderName()) == QLatin1String("mysql")) {
        const qsizetype at = s.indexOf(QLatin1String("insert into"));
        if (at >= 0)
            s.replace(at, 11, QStringLiteral("insert ignore into"));
    }
    // The statement's own "values", after the column list: a column named
    // "values" stands quoted in that list and is no split point.
    qsizetype at = s.indexOf(CRLF + QStringLiteral("  values"));
    qsizetype word = at >= 0 ? at + CRLF.size() + 2 : s.indexOf(QLatin1String("values"));
    if (word < 0)
        throw Exception(QStringLiteral("No values list in the insert statement: ") + s);
    Head = s.left(word) + QStringLiteral("values");
    RowTemplate = CRLF + s.mid(word + 6) + QLatin1Char(',');
    FRow.Parse(RowTemplate, SqlCreator->ParamNames(), SqlCreator->ValueExprs());
    Pending.clear();
    FPendingRows = 0;
}

void TValuesArrayExecutor::BeginRow()
{
    FRow.Reset();
}

void TValuesArrayExecutor::SetValue(int row, int column, const QString &text)
{
    Q_UNUSED(row);
    if (column == 0)
        FRow.Reset();
    FRow.SetLiteral(column, SqlCreator->GetValueLiteral(column, text));
}

void TValuesArrayExecutor::PostRow(int row)
{
    Pending += FRow.Text();
    ++FPendingRows;
    FRow.Reset();
    if ((row + 1) % BatchSize == 0) {
        const int rows = FPendingRows;
        try {
            Flush();
        } catch (const std::exception &e) {
            CountLostBatch(rows, e);
            throw;
        }
    }
}

void TValuesArrayExecutor::Flush()
{
    if (Pending.isEmpty())
        return;
    QString rows = Pending;
    const int count = FPendingRows;
    Pending.clear();
    FPendingRows = 0;
    rows.chop(1);
    Query->SetSQL(Head + rows);
    try {
        Query->Execute();
    } catch (const std::exception &e) {
        throw Exception(QString::number(count) + QStringLiteral(" rows were not written: ") + SqlError(e));
    }
}

void TValuesArrayExecutor::Finish()
{
    Flush();
    RaiseIfRowsLost();
}
