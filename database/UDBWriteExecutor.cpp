#include "database/UDBWriteExecutor.h"

#include "platform/dac/EngineValue.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/dac/StoredText.h"
#include "database/UDBHelper.h"
#include "database/UDBUtil.h"
#include "convert/UDataWriter.h"
#include "foundation/ULog.h"
#include "database/USqlCreator.h"
#include "foundation/UStringUtil.h"
#include "convert/UTableStruct.h"
#include "database/UUniDBReader.h"
#include "platform/dac/Uni.h"
#include "platform/dac/UniLoader.h"
#include "platform/dac/VirtualTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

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

void TDBWriteExecutor::Abandon()
{
}

namespace {
constexpr int kBusyTries = BusyTries;

const EDatabaseError *DatabaseErrorOf(const std::exception &error)
{
    return dynamic_cast<const EDatabaseError *>(&error);
}
} // namespace

bool IsBusyError(const std::exception &error)
{
    const EDatabaseError *e = DatabaseErrorOf(error);
    return e && e->IsBusy() && !e->TransactionEnded;
}

QString LockedWaitNotice(const TUniConnection &connection, int secondsLeft)
{
    return QStringLiteral("The target database \"") + connection.Database() +
           QStringLiteral("\" is locked by another program: waiting for it, at most %1 s more.").arg(secondsLeft);
}

QString StoppedWaitText(const TUniConnection &connection)
{
    return QStringLiteral("Stopped while the target database \"") + connection.Database() +
           QStringLiteral("\" was locked by another program: the statement that waited for it wrote nothing.");
}

void RaiseDatabaseLocked(const TUniConnection &connection)
{
    const int seconds = (connection.BusyTimeout() * kBusyTries + 999) / 1000;
    throw EDatabaseLocked(QStringLiteral("The target database \"") + connection.Database() +
                          QStringLiteral("\" stayed locked by another program for %1 s: close that program, or let "
                                         "it finish writing, then run the copy again.")
                              .arg(seconds));
}

namespace {

// A wait shorter than this says nothing: the other side of the same run may
// hold the file for a moment.
constexpr int kQuietWaitMs = 100;

} // namespace

TLockWait::TLockWait(TUniConnection &connection, const TWaitHooks &hooks)
    : FConnection(connection), FHooks(hooks),
      FObserver([this](int waited, int timeout) { return Step(waited, timeout); })
{
}

void TLockWait::EndCountdown() const
{
    if (FHooks.Countdown)
        FHooks.Countdown(QString());
}

void TLockWait::RaiseIfStopped() const
{
    if (FStopped)
        throw EWorkStopped(StoppedWaitText(FConnection));
}

bool TLockWait::Step(int waited, int timeout)
{
    if (FHooks.Stopped && FHooks.Stopped()) {
        FStopped = true;
        return false;
    }
    const qint64 before = qint64(timeout) * (FTry - 1);
    if (before + waited < kQuietWaitMs)
        return true;
    // The time left of all tries, in whole seconds rounded up.
    const qint64 left = qint64(timeout) * kBusyTries - before - waited;
    const int seconds = int(std::max<qint64>(0, (left + 999) / 1000));
    if (seconds != FSecondsShown) {
        const bool first = FSecondsShown < 0;
        FSecondsShown = seconds;
        const QString text = LockedWaitNotice(FConnection, seconds);
        if (first && FHooks.Notice)
            FHooks.Notice(text);
        if (FHooks.Countdown)
            FHooks.Countdown(text);
    }
    return true;
}

namespace {

// The lock wait in place while it lives, taken out again on every exit.
class TLockWaitScope
{
public:
    explicit TLockWaitScope(TLockWait &wait) : FWait(wait) { wait.Begin(); }
    ~TLockWaitScope() { FWait.End(); }
    TLockWaitScope(const TLockWaitScope &) = delete;
    TLockWaitScope &operator=(const TLockWaitScope &) = delete;

private:
    TLockWait &FWait;
};

} // namespace

bool IsWriteEndingError(const std::exception &error)
{
    if (dynamic_cast<const EDatabaseLocked *>(&error))
        return true;
    const EDatabaseError *e = DatabaseErrorOf(error);
    if (!e)
        return false;
    if (e->TransactionEnded)
        return true;
    switch (e->ErrorCode & 0xff) {
    case 7:  // out of memory
    case 8:  // read-only
    case 10: // I/O error
    case 11: // the file is damaged
    case 13: // database or disk is full
    case 14: // the file cannot be opened
        return true;
    default:
        return false;
    }
}

void StartTransactionWaiting(TUniConnection &connection, const TWaitHooks &hooks)
{
    TLockWait wait(connection, hooks);
    const TLockWaitScope scope(wait);
    for (int attempt = 1;; ++attempt) {
        wait.StartTry(attempt);
        try {
            connection.StartTransaction();
            return;
        } catch (const std::exception &e) {
            if (!IsBusyError(e))
                throw;
            wait.RaiseIfStopped();
            if (attempt >= kBusyTries)
                RaiseDatabaseLocked(connection);
            TLog::Global()->Debug(QStringLiteral("The database is busy; trying again to start a transaction: ")
                                  + ExceptionMessage(e));
        }
    }
}

void RollbackQuietly(TUniConnection *connection)
{
    if (!connection || !connection->InTransaction())
        return;
    try {
        connection->Rollback();
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Rollback failed: ") + ExceptionMessage(e));
    }
}

QString TDBWriteExecutor::SqlError(const std::exception &error) const
{
    return (Query ? Query->SQLText() : QString()) + CRLF + ExceptionMessage(error);
}

bool TDBWriteExecutor::TakesTypedValues(int, TFieldType)
{
    return false;
}

void TDBWriteExecutor::SetTypedValue(int, int column, const QVariant &)
{
    throw Exception(QStringLiteral("The executor takes no typed value for ") + ColumnName(column));
}

bool TDBWriteExecutor::TakesDirectValues(int, TUniQuery *, int)
{
    return false;
}

const std::vector<char> &TDBWriteExecutor::SetDirectValues()
{
    BeginRow();
    static const std::vector<char> none;
    return none;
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
    FRowWait.reset();
    ProviderName = LowerCase(connection->ProviderName());
    FSqlServer = ProviderName == QLatin1String("sql server");
    BatchSize = DBHelper->GetCommitInterval();
    FTransactions = DBHelper->UseTransaction();
    bool unicode = false;
    UseUnicode = TryStrToBool(connection->SpecificOptions().Values(QStringLiteral("UseUnicode")), unicode) && unicode;
    if (InOuterTransaction)
        FTransactions = false;
    else if (FTransactions && connection->TransactionCount() == 1 && connection->Transactions(0)->Active())
        connection->Rollback();
    if (Query->Prepared())
        Query->UnPrepare();
    // A statement the generator refuses (an update without a usable key)
    // says so in its own words: no earlier statement text goes with it.
    const QString sql = RowStatement();
    try {
        Query->Options().AutoPrepare = false;
        Query->SetSQL(sql);
        // Prepared in every case: the layer binds large objects as values,
        // so the statement is compiled once for the whole run.
        Query->Prepare();
        if (FTransactions)
            StartTransactionWaiting(*connection, Wait);
        const size_t n = size_t(FieldNames.size());
        Params.assign(n, nullptr);
        FieldTypes.assign(n, ftUnknown);
        FBinds.assign(n, TBind::Text);
        for (size_t i = 0; i < n; ++i) {
            Params[i] = Query->ParamByName(SqlCreator->GetParamName(int(i)));
            const TFieldType t = SqlCreator->GetFieldType(int(i));
            FieldTypes[i] = t;
            // The converter decides the value; what is left here is how the
            // layer takes a text of each kind of column.
            TBind b = UseUnicode ? TBind::WideText : TBind::Text;
            if (IsMemoFieldType(t))
                b = UseUnicode || (FSqlServer && t == ftWideMemo) ? TBind::WideMemo : TBind::Memo;
            else if (t == ftVarBytes || t == ftBytes)
                b = TBind::Binary;
            else if (IsBlobFieldType(t))
                b = TBind::Blob;
            else if (t == ftBoolean || IsNumericFieldType(t) || IsDateTimeFieldType(t))
                b = TBind::Plain;
            FBinds[i] = b;
        }
    } catch (const EDatabaseLocked &) {
        // Says itself what is wrong and what to do; no statement belongs to it.
        throw;
    } catch (const EWorkStopped &) {
        throw;
    } catch (const std::exception &e) {
        RollbackOwnTransaction();
        throw Exception(SqlError(e));
    }
    FDateTexts.assign(size_t(FieldNames.size()), QVariant());
    FDirect.clear();
    LayOutDirectColumns();
    FDirectSet.assign(size_t(FieldNames.size()), 0);
    FDateColumns.assign(FieldTypes.size(), 0);
    for (size_t i = 0; i < FieldTypes.size(); ++i)
        FDateColumns[i] = IsDateTimeFieldType(FieldTypes[i]);
    ForgetRowDates();
    FFailedRows = 0;
    FRowsInTransaction = 0;
}

QString TOneByOneExecutor::RowStatement()
{
    return SqlCreator->GetWriteSql();
}

void TOneByOneExecutor::RollbackOwnTransaction()
{
    TUniConnection *connection = Query->Connection();
    if (FTransactions && connection->InTransaction())
        connection->Rollback();
}

TParam *TOneByOneExecutor::StartValue(int column, const char *place)
{
    const size_t i = size_t(column);
    if (i >= Params.size())
        throw Exception(QLatin1String(place) + QString::number(column) + CRLF
                        + QStringLiteral("Column index out of range"));
    // (With columns on the thin road the record loop begins every row.)
    if (column == 0 && FDirect.empty())
        ForgetRowDates();
    // Not cleared here: every value sets the parameter (a null clears it),
    // and a parameter set to a value of last row's type reuses its storage.
    return Params[i];
}

void TOneByOneExecutor::SetValue(int row, int column, const QString &text)
{
    Q_UNUSED(row);
    TParam *p = StartValue(column, "TOneByOneExecutor.SetValue ");
    try {
        BindValue(size_t(column), text);
    } catch (const std::exception &e) {
        p->Clear();
        throw Exception(QStringLiteral("TOneByOneExecutor.SetValue ") + ColumnName(column) + CRLF + ExceptionMessage(e));
    }
}

bool TOneByOneExecutor::TakesTypedValues(int column, TFieldType sourceType)
{
    return column >= 0 && size_t(column) < Params.size() && SqlCreator->Converter().TakesTypedValues(column, sourceType);
}

void TOneByOneExecutor::SetTypedValue(int row, int column, const QVariant &value)
{
    Q_UNUSED(row);
    TParam *p = StartValue(column, "TOneByOneExecutor.SetTypedValue ");
    const size_t i = size_t(column);
    try {
        if (FDateColumns[i]) {
            const int type = value.typeId();
            const bool text = type == QMetaType::QString || type == qMetaTypeId<TStoredText>() ||
                              type == qMetaTypeId<TEngineValue>();
            KeepDateText(i, text ? value : QVariant());
        }
        SqlCreator->Converter().ConvertTyped(column, value, FValue);
        BindConverted(i, p);
    } catch (const std::exception &e) {
        p->Clear();
        throw Exception(QStringLiteral("TOneByOneExecutor.SetValue ") + ColumnName(column) + CRLF + ExceptionMessage(e));
    }
}

bool TOneByOneExecutor::TakesDirectValues(int column, TUniQuery *rows, int rowColumn)
{
    // Decided again for every item that the run's writer takes: the rows
    // of an earlier item's reader are never read again.
    if (column == 0)
        FDirect.clear();
    FDirect.erase(std::remove_if(FDirect.begin(), FDirect.end(),
                                 [column](const TDirectColumn &d) { return d.Column == column; }),
                  FDirect.end());
    LayOutDirectColumns();
    if (!rows || column < 0 || size_t(column) >= Params.size() || FSqlServer)
        return false;
    const TColumnConverter &converter = SqlCreator->Converter();
    if (!converter.IsTyped(column) || !converter.MayKeepEngineValues(column))
        return false;
    const int param = Query->ParamIndex(Params[size_t(column)]);
    if (!Query->TakesBoundAhead(param))
        return false;
    TDirectColumn d;
    d.Column = column;
    d.Param = param;
    d.Rows = rows;
    d.RowColumn = rowColumn;
    d.Date = FDateColumns[size_t(column)];
    FDirect.push_back(d);
    LayOutDirectColumns();
    return true;
}

void TOneByOneExecutor::LayOutDirectColumns()
{
    const size_t n = FDirect.size();
    FDirectRows = n ? FDirect.front().Rows : nullptr;
    FDirectAhead.resize(n);
    FDirectBound.assign(n, 0);
    FDirectInPlace = true;
    FDirectDates.clear();
    for (size_t k = 0; k < n; ++k) {
        const TDirectColumn &d = FDirect[k];
        if (d.Rows != FDirectRows)
            FDirectRows = nullptr;
        FDirectInPlace = FDirectInPlace && d.Column == int(k);
        if (d.Date)
            FDirectDates.push_back(d.Column);
        FDirectAhead[k].RowColumn = d.RowColumn;
        FDirectAhead[k].Param = d.Param;
        FDirectAhead[k].Rule = SqlCreator->Converter().EngineValueRule(d.Column);
    }
}

const std::vector<char> &TOneByOneExecutor::SetDirectValues()
{
    TOneByOneExecutor::BeginRow();
    const size_t n = FDirect.size();
    // Not bound ahead, a parameter takes the value the record loop sets
    // next. The row's values in one pass when they all come from one query
    // (the usual copy, whose columns are all on the thin road in their
    // order: the engine marks them in FDirectSet as it binds them).
    char *marks = FDirectInPlace ? FDirectSet.data() : FDirectBound.data();
    if (FDirectRows) {
        Query->BindAheadFromRow(*FDirectRows, FDirectAhead.data(), n, marks);
    } else {
        for (size_t k = 0; k < n; ++k)
            Query->BindAheadFromRow(*FDirect[k].Rows, &FDirectAhead[k], 1, marks + k);
    }
    if (!FDirectInPlace)
        for (size_t k = 0; k < n; ++k)
            FDirectSet[size_t(FDirect[k].Column)] = FDirectBound[k];
    // Which of them were set is read from FDirectSet only when the row fails.
    FDirectDatesSet = FLogsDates;
    return FDirectSet;
}

void TOneByOneExecutor::KeepDateText(size_t i, const QVariant &text)
{
    if (!FDateColumns[i] || !FLogsDates)
        return;
    FDateTexts[i] = text;
    FDateColumnsSet.push_back(int(i));
}

void TOneByOneExecutor::BindValue(size_t i, const QString &text)
{
    KeepDateText(i, text);
    SqlCreator->ConvertValue(int(i), text, FValue);
    BindConverted(i, Params[i]);
}

void TOneByOneExecutor::BindConverted(size_t i, TParam *p)
{
    const TFieldType t = FieldTypes[i];
    const TBind bind = FBinds[i];
    const TColumnValue &v = FValue;
    switch (v.Kind) {
    case TValueKind::Null:
        p->Clear();
        p->SetDataType(t);
        if (IsLobFieldType(t))
            p->SetParamType(ptInput);
        return;
    case TValueKind::Integer:
        if (v.Int >= INT_MIN && v.Int <= INT_MAX && t != ftLargeint)
            p->SetAsInteger(int(v.Int));
        else
            p->SetAsLargeInt(v.Int);
        p->SetDataType(t);
        return;
    case TValueKind::Float:
        p->SetAsFloat(v.Float);
        p->SetDataType(t);
        return;
    case TValueKind::Exact:
    case TValueKind::Date:
        if (v.Stored.isValid())
            p->SetValue(v.Stored);
        else
            p->SetAsString(v.Text);
        p->SetDataType(t);
        return;
    case TValueKind::Boolean:
        p->SetAsBoolean(v.Bool);
        return;
    case TValueKind::Bytes:
        p->SetParamType(ptInput);
        if (bind == TBind::Blob)
            p->SetAsBlob(v.Bytes);
        else
            p->SetAsBytes(v.Bytes);
        p->SetDataType(t);
        return;
    case TValueKind::Text:
        // A text as the source file keeps it goes on as those bytes, typed
        // as the decoded text would be.
        if (v.Stored.isValid() && !FSqlServer) {
            p->SetParamType(ptInput);
            p->SetValue(v.Stored);
            p->SetDataType(bind == TBind::WideMemo ? ftWideMemo
                           : bind == TBind::Memo   ? ftMemo
                           : bind == TBind::WideText ? ftWideString
                           : t == ftFixedChar        ? ftFixedChar
                                                     : ftString);
            return;
        }
        break;
    }
    switch (bind) {
    case TBind::Memo:
    case TBind::WideMemo:
        if (v.Text.isEmpty() && !FSqlServer) {
            p->SetAsString(v.Text);
            return;
        }
        // Memo text always goes in as text, never as bytes, so "1.50" stays
        // "1.50"; both forms store the same characters.
        p->SetParamType(ptInput);
        if (bind == TBind::WideMemo)
            p->SetAsWideMemo(v.Text);
        else
            p->SetAsMemo(v.Text);
        return;
    case TBind::WideText:
        p->SetParamType(ptInput);
        p->SetAsWideString(FSqlServer && v.Text.size() > 4000 ? v.Text.left(4000) : v.Text);
        return;
    default:
        p->SetAsString(FSqlServer && v.Text.size() > 4000 ? v.Text.left(4000) : v.Text);
        return;
    }
}

std::vector<int> TOneByOneExecutor::RowDateColumns() const
{
    std::vector<int> columns = FDateColumnsSet;
    if (FDirectDatesSet)
        for (const int c : FDirectDates)
            if (FDirectSet[size_t(c)])
                columns.push_back(c);
    std::sort(columns.begin(), columns.end());
    return columns;
}

QString TOneByOneExecutor::DateLog() const
{
    // In column order, the thin road's dates read from their row, which is
    // still current.
    const std::vector<int> columns = RowDateColumns();
    QString log;
    for (const int c : columns) {
        QString text;
        if (!FDirectSet[size_t(c)])
            text = FDateTexts[size_t(c)].toString();
        for (const TDirectColumn &d : FDirect)
            if (d.Column == c && FDirectSet[size_t(c)])
                text = d.Rows->FieldValue(d.RowColumn).toString();
        log += ColumnName(c) + QStringLiteral("=>\"") + text + QStringLiteral("\"    ");
    }
    return log;
}

void TOneByOneExecutor::LogDatesOfFailedRow()
{
    // Bounded: the current row's dates only, for the first 20 failing rows,
    // at debug level (the engine's error lines are capped per run).
    ++FFailedRows;
    if (FFailedRows > 20 || RowDateColumns().empty())
        return;
    TLog::Global()->Debug(QStringLiteral("In TUniDBWriter.Write, All Date: ") + DateLog());
}

void TOneByOneExecutor::StopIfWritingEnded(const std::exception &error, int row, bool rowInTransaction)
{
    if (!IsWriteEndingError(error))
        return;
    // Rows of this run in the target: those committed before the ended
    // transaction. A Replace had them all in its one transaction.
    int lost = FRowsInTransaction + (rowInTransaction ? 0 : 1);
    int inTarget = row + (rowInTransaction ? 1 : 0) - FRowsInTransaction;
    if (InOuterTransaction) {
        lost = row + 1;
        inTarget = 0;
    }
    FRowsInTransaction = 0;
    ClearValues();
    // What the database kept of the transaction goes too, so the target
    // holds what the report says.
    if (FTransactions)
        RollbackQuietly(Query->Connection());
    ReleaseStatements();
    // A locked database says itself what to do; the table adds nothing.
    if (dynamic_cast<const EDatabaseLocked *>(&error))
        throw EWriterStopped(ExceptionMessage(error), inTarget, lost, true);
    throw EWriterStopped(SqlCreator->GetFullTableName() + QStringLiteral(": ") + ExceptionMessage(error), inTarget,
                         lost);
}

void TOneByOneExecutor::ExecuteRetryingBusy(TUniQuery &query)
{
    TUniConnection *connection = query.Connection();
    // The transaction of the next rows starts with the first of them, so a
    // busy database at its start belongs to a row not yet written.
    if (FTransactions && !connection->InTransaction())
        StartTransactionWaiting(*connection, Wait);
    TLockWait &wait = RowWait(*connection);
    const TLockWaitScope scope(wait);
    for (int attempt = 1;; ++attempt) {
        wait.StartTry(attempt);
        try {
            query.ExecuteWrite();
            return;
        } catch (const std::exception &e) {
            // A statement the database refused as busy changed nothing.
            if (!IsBusyError(e))
                throw;
            wait.RaiseIfStopped();
            if (attempt >= kBusyTries)
                RaiseDatabaseLocked(*connection);
            TLog::Global()->Debug(QStringLiteral("The database is busy; trying the row again: ") + ExceptionMessage(e));
        }
    }
}

TLockWait &TOneByOneExecutor::NewRowWait(TUniConnection &connection)
{
    FRowWait = std::make_unique<TLockWait>(connection, Wait);
    return *FRowWait;
}

void TOneByOneExecutor::ExecuteRow()
{
    ExecuteRetryingBusy(*Query);
}

QString TOneByOneExecutor::RowError(const std::exception &error)
{
    return SqlError(error);
}

void TOneByOneExecutor::PostRow(int row)
{
    RowIndex = row;
    try {
        ExecuteRow();
    } catch (const EWorkStopped &) {
        // Nothing of the row was written; the run ends at the stop.
        ForgetRowDates();
        throw;
    } catch (const std::exception &e) {
        FailRow(e, row);
    }
    ForgetRowDates();
    ++FRowsInTransaction;
    if (FTransactions && BatchSize > 0 && (row + 1) % BatchSize == 0)
        CommitBatch(row);
}

void TOneByOneExecutor::FailRow(const std::exception &error, int row)
{
    LogDatesOfFailedRow();
    ForgetRowDates();
    StopIfWritingEnded(error, row, false);
    throw Exception(RowError(error));
}

void TOneByOneExecutor::CommitBatch(int row)
{
    TUniConnection *connection = Query->Connection();
    try {
        connection->Commit();
    } catch (const std::exception &e) {
        // A commit the database refused but whose transaction is still
        // open is tried again at the next commit point or in Finish. One
        // the database ended took this row with it: the item stops.
        if (connection->InTransaction()) {
            TLog::Global()->Debug(QStringLiteral("TOneByOneExecutor.PostRow commit: ") + ExceptionMessage(e));
            return;
        }
        StopIfWritingEnded(e, row, true);
        throw Exception(QStringLiteral("commit") + CRLF + CRLF + ExceptionMessage(e));
    }
    FRowsInTransaction = 0;
}

// A parameter may hold a handle to a row of the source (EngineValue.h),
// which the source's next row ends: none is kept past the run.
void TOneByOneExecutor::ClearValues()
{
    ForgetRowDates();
    std::fill(FDirectSet.begin(), FDirectSet.end(), 0);
    Query->ClearBoundAhead();
    for (TParam *p : Params)
        p->Clear();
    std::fill(FDateTexts.begin(), FDateTexts.end(), QVariant());
}

void TOneByOneExecutor::ReleaseStatements()
{
    if (Query->Prepared())
        Query->UnPrepare();
}

void TOneByOneExecutor::Finish()
{
    ClearValues();
    TUniConnection *connection = Query->Connection();
    if (FTransactions && connection->InTransaction())
        connection->Commit();
    FRowsInTransaction = 0;
    ReleaseStatements();
}

void TOneByOneExecutor::Abandon()
{
    ClearValues();
    FRowsInTransaction = 0;
    ReleaseStatements();
}

// ---------------------------------------------------------------------------
// Update, then insert

TSimpleUpsertExecutor::TSimpleUpsertExecutor() : FInsertQuery(std::make_unique<TUniQuery>())
{
}

TSimpleUpsertExecutor::~TSimpleUpsertExecutor() = default;

QString TSimpleUpsertExecutor::RowStatement()
{
    SqlCreator->Prepare();
    UpdateTemplate = SqlCreator->GetUpdateSql();
    InsertTemplate = SqlCreator->GetInsertSql();
    FUpdate.Parse(UpdateTemplate, SqlCreator->ParamNames(), SqlCreator->ValueExprs());
    FInsert.Parse(InsertTemplate, SqlCreator->ParamNames(), SqlCreator->ValueExprs());
    return UpdateTemplate;
}

void TSimpleUpsertExecutor::Prepare()
{
    FLogsDates = false;
    TOneByOneExecutor::Prepare();
    const size_t n = size_t(FieldNames.size());
    FGiven.assign(n, QVariant());
    FInserting = false;
    try {
        FInsertQuery->SetConnection(Query->Connection());
        FInsertQuery->Options().AutoPrepare = false;
        FInsertQuery->SetSQL(InsertTemplate);
        FInsertQuery->Prepare();
        FInsertParams.assign(n, nullptr);
        for (size_t i = 0; i < n; ++i)
            FInsertParams[i] = FInsertQuery->ParamByName(SqlCreator->GetParamName(int(i)));
    } catch (const std::exception &e) {
        RollbackOwnTransaction();
        ReleaseStatements();
        throw Exception(FInsertQuery->SQLText() + QStringLiteral("\r\n") + ExceptionMessage(e));
    }
}

void TSimpleUpsertExecutor::SetValue(int row, int column, const QString &text)
{
    Q_UNUSED(row);
    TParam *p = StartValue(column, "TSimpleUpsertExecutor.SetValue ");
    const size_t i = size_t(column);
    FGiven[i] = text;
    try {
        SqlCreator->ConvertForStatement(column, text, FValue);
        BindConverted(i, p);
    } catch (const std::exception &) {
        // Refused as the literal of the value is: in the converter's words.
        p->Clear();
        throw;
    }
}

void TSimpleUpsertExecutor::SetTypedValue(int row, int column, const QVariant &value)
{
    TOneByOneExecutor::SetTypedValue(row, column, value);
    FGiven[size_t(column)] = value;
}

bool TSimpleUpsertExecutor::TakesDirectValues(int, TUniQuery *, int)
{
    return false;
}

void TSimpleUpsertExecutor::ExecuteRow()
{
    FInserting = false;
    ExecuteRetryingBusy(*Query);
    if (Query->RowsAffected() != 0)
        return;
    // The update's values as they were bound, for the same columns.
    for (size_t i = 0; i < FInsertParams.size(); ++i) {
        const TParam *from = Params[i];
        TParam *to = FInsertParams[i];
        to->SetValue(from->ValueRef());
        to->SetDataType(from->DataType());
        to->SetParamType(from->ParamType());
    }
    FInserting = true;
    ExecuteRetryingBusy(*FInsertQuery);
}

namespace {

// A value given to the writer as the text road would have carried it: a
// source null as the null word, bytes in hexadecimal.
QString GivenText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: return QStringLiteral("null");
    case QMetaType::QByteArray: return QString::fromLatin1(value.toByteArray().toHex().toUpper());
    default: return value.toString();
    }
}

} // namespace

QString TSimpleUpsertExecutor::WithLiterals(TSqlTemplate &statement)
{
    statement.Reset();
    for (int i = 0; i < int(FGiven.size()); ++i) {
        try {
            statement.SetLiteral(i, SqlCreator->GetValueLiteral(i, GivenText(FGiven[size_t(i)])));
        } catch (const std::exception &) {
            // A value that has no literal keeps its placeholder.
        }
    }
    return statement.Text();
}

QString TSimpleUpsertExecutor::RowError(const std::exception &error)
{
    // The failed statement as the row wrote it, every line with CR LF, as a
    // statement sent as text is shown.
    const QString sql = WithLiterals(FInserting ? FInsert : FUpdate);
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = sql.split(breaks);
    if (sql.endsWith(QLatin1Char('\n')) || sql.endsWith(QLatin1Char('\r')))
        lines.removeLast();
    return lines.join(CRLF) + CRLF + CRLF + ExceptionMessage(error);
}

void TSimpleUpsertExecutor::ClearValues()
{
    TOneByOneExecutor::ClearValues();
    for (TParam *p : FInsertParams)
        p->Clear();
    std::fill(FGiven.begin(), FGiven.end(), QVariant());
}

void TSimpleUpsertExecutor::ReleaseStatements()
{
    TOneByOneExecutor::ReleaseStatements();
    if (FInsertQuery->Prepared())
        FInsertQuery->UnPrepare();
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
    // The loader reads each date column in the format its first value shows.
    if (TTableStruct *s = SqlCreator->GetTableStruct()) {
        FSavedDateFormats = s->DateFormats.ToStringList();
        s->DateFormats.Clear();
        FDateFormatsCleared = true;
    }
    SqlCreator->Prepare();
    SqlCreator->Converter().SetDetectDateFormats(true);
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
    try {
        TColumnValue &v = FValue;
        SqlCreator->ConvertValue(column, text, v);
        switch (v.Kind) {
        case TValueKind::Null: FRow[i] = QVariant(); break;
        case TValueKind::Integer: FRow[i] = v.Int; break;
        case TValueKind::Float: FRow[i] = v.Float; break;
        case TValueKind::Boolean: FRow[i] = v.Bool; break;
        case TValueKind::Bytes: FRow[i] = v.Bytes; break;
        default: FRow[i] = v.Text; break;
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
        // 64-bit integers, currency and decimals keep their own type, so the
        // layer takes every digit the converter kept.
        if (t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc)
            pt = ftInteger;
        else if (t == ftFloat)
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
    const TFieldType keep = p.DataType();
    p.Clear();
    try {
        TColumnValue &v = FValue;
        SqlCreator->ConvertValue(column, text, v);
        switch (v.Kind) {
        case TValueKind::Null: break;
        case TValueKind::Integer: p.SetValue(v.Int); break;
        case TValueKind::Float: p.SetValue(v.Float); break;
        case TValueKind::Boolean: p.SetValue(v.Bool); break;
        case TValueKind::Bytes: p.SetValue(v.Bytes); break;
        default: p.SetValue(v.Text); break;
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
