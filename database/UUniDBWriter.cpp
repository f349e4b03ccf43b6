/*
 * Writes rows to a target table through an executor picked by MethodName. BeforeWork settles any
 * earlier run, checks the field names, empties the table for a Replace and creates the executor;
 * each row is then filled by column and posted by Write under the current RowIndex. AfterWork
 * completes the run, while AbandonWork and StopWork undo it if it is a Replace. Executor and
 * FReplaceTransaction hold the state between these calls: the flag means this writer opened a
 * transaction that it must itself commit or roll back.
 */
#include "database/UUniDBWriter.h"

#include "foundation/UStringUtil.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBWriteExecutor.h"
#include "foundation/ULog.h"
#include "database/USqlCreator.h"
#include "platform/dac/Uni.h"

TUniDBWriter::TUniDBWriter() : Query(std::make_unique<TUniQuery>())
{
}

TUniDBWriter::~TUniDBWriter()
{
    // A run that never reached AfterWork: its counted rows are kept, but a
    // Replace keeps the old rows instead.
    if (FReplaceTransaction)
        DropReplace();
    if (Executor) {
        try {
            FinishExecutor();
        } catch (const std::exception &e) {
            // An exception leaving a destructor would end the program, so the failure is only
            // logged.
            TLog::Global()->Error(QStringLiteral("TUniDBWriter: finishing the last run failed: ") + ExceptionMessage(e));
        }
    }
}

void TUniDBWriter::SetConnection(TUniConnection *connection)
{
    Query->SetConnection(connection);
}

TUniConnection *TUniDBWriter::Connection() const
{
    return Query->Connection();
}

QString TUniDBWriter::GetTargetDescription() const
{
    return QStringLiteral("To Table: ") + SqlCreator->GetFullTableName();
}

void TUniDBWriter::ChooseMethod()
{
    MethodName = QStringLiteral("one_by_one");
}

void TUniDBWriter::BeforeStart()
{
}

void TUniDBWriter::AfterClear()
{
}

void TUniDBWriter::AfterFinish()
{
}

void TUniDBWriter::BeforeWork()
{
    if (FReplaceTransaction)
        DropReplace();
    if (Executor)
        FinishExecutor();
    RowIndex = 0;
    // BeforeStart may set this to end the run here: the table is then not cleared and no executor
    // is made, and AfterWork goes straight to AfterFinish.
    SkipWork = false;
    if (GetFieldNames().isEmpty())
        throw Exception(QStringLiteral("FieldNames is not init."));
    BeforeStart();
    if (SkipWork)
        return;
    ClearTarget();
    AfterClear();
    CreateExecutor();
}

void TUniDBWriter::ClearTarget()
{
    if (LowerCase(GetLoadType()) != QLatin1String("replace"))
        return;
    // Checked before the transaction starts, so a refused statement leaves nothing to roll back.
    CheckWriteStatement();
    // The old rows go in the same transaction as the new ones come: a run
    // that fails keeps them.
    TUniConnection *connection = Query->Connection();
    // With a transaction already open on the connection, the delete joins it and the flag stays
    // false, so FinishExecutor will not commit it.
    if (connection && !connection->InTransaction()) {
        StartTransactionWaiting(*connection, WaitHooks());
        // Set only once the start has succeeded; if it throws, there is no transaction of ours to
        // undo.
        FReplaceTransaction = true;
    }
    try {
        try {
            Query->SetSQL(SqlCreator->GetTruncateSql());
            Query->Execute();
        } catch (const std::exception &) {
            // Access has no truncate statement: delete the rows instead.
            Query->SetSQL(SqlCreator->GetDeleteSql());
            try {
                Query->Execute();
            } catch (const std::exception &e) {
                throw Exception(Query->SQLText() + CRLF + ExceptionMessage(e));
            }
        }
    } catch (...) {
        if (FReplaceTransaction) {
            // Cleared before the rollback so that neither the next BeforeWork nor the destructor
            // undoes the same Replace again.
            FReplaceTransaction = false;
            RollbackQuietly(connection);
        }
        throw;
    }
}

TWaitHooks TUniDBWriter::WaitHooks()
{
    TWaitHooks hooks;
    // The callbacks are looked up at each call, so one set or changed later still takes effect.
    // The hooks hold this pointer and must not outlive the writer.
    hooks.Notice = [this](const QString &text) {
        if (OnNotice)
            OnNotice(text);
    };
    hooks.Countdown = [this](const QString &text) {
        if (OnCountdown)
            OnCountdown(text);
    };
    hooks.Stopped = [this] { return StopRequested && StopRequested(); };
    return hooks;
}

void TUniDBWriter::CheckWriteStatement()
{
    // The old rows of a Replace go only when the new ones can be written: a
    // statement the table refuses (a column it does not have) fails the item
    // with the table as it was.
    TUniQuery check(Query->Connection());
    // A query of its own leaves the SQL of the shared Query alone, and the statement is only
    // prepared, so no row is written.
    check.SetSQL(SqlCreator->GetWriteSql());
    try {
        check.Prepare();
    } catch (const std::exception &e) {
        throw Exception(check.SQLText() + CRLF + ExceptionMessage(e));
    }
}

void TUniDBWriter::CreateExecutor()
{
    ChooseMethod();
    std::unique_ptr<TDBWriteExecutor> executor;
    // Any name but these four, such as the "one_by_one" set by ChooseMethod above, ends in
    // TOneByOneExecutor.
    if (MethodName == QLatin1String("loader"))
        executor = std::make_unique<TLoaderExecutor>();
    else if (MethodName == QLatin1String("batch_operate"))
        executor = std::make_unique<TBatchOperateExecutor>();
    else if (MethodName == QLatin1String("values_array"))
        executor = std::make_unique<TValuesArrayExecutor>();
    else if (MethodName == QLatin1String("simple_upsert"))
        executor = std::make_unique<TSimpleUpsertExecutor>();
    else
        executor = std::make_unique<TOneByOneExecutor>();
    executor->SqlCreator = SqlCreator.get();
    executor->FieldNames = GetFieldNames();
    executor->InOuterTransaction = FReplaceTransaction;
    executor->Wait = WaitHooks();
    executor->SetQuery(Query.get());
    executor->Prepare();
    // Stored only after Prepare succeeded. If Prepare throws, Executor stays empty, but a Replace
    // is still open and is rolled back by the next BeforeWork, an undo call or the destructor.
    Executor = std::move(executor);
}

void TUniDBWriter::FinishExecutor(bool runSucceeded)
{
    // Taken out of the member first, so the executor is gone on every way out and cannot be
    // finished twice.
    std::unique_ptr<TDBWriteExecutor> executor = std::move(Executor);
    TUniConnection *connection = Query->Connection();
    // runSucceeded matters only for a Replace: without true its new rows are dropped and the call
    // throws. Other runs are finished either way.
    if (FReplaceTransaction && !runSucceeded) {
        if (executor)
            executor->Abandon();
        throw Exception(UndoReplace(QStringLiteral("the run did not end")));
    }
    try {
        if (executor)
            executor->Finish();
    } catch (const std::exception &e) {
        if (FReplaceTransaction) {
            // The returned text is already logged; the caller gets the executor's own error.
            UndoReplace(ExceptionMessage(e));
        } else if (connection && connection->InTransaction()) {
            RollbackQuietly(connection);
        }
        throw;
    }
    if (!FReplaceTransaction)
        return;
    // The commit comes after Finish, so whatever the executor still writes there belongs to the
    // same transaction as the deletion of the old rows.
    FReplaceTransaction = false;
    try {
        if (connection && connection->InTransaction())
            connection->Commit();
    } catch (const std::exception &e) {
        FReplaceTransaction = true;
        throw Exception(UndoReplace(ExceptionMessage(e)));
    }
}

// Undoes an open Replace without throwing the outcome, unlike UndoWork, and does not call
// AfterFinish.
void TUniDBWriter::DropReplace()
{
    std::unique_ptr<TDBWriteExecutor> executor = std::move(Executor);
    if (executor)
        executor->Abandon();
    UndoReplace(QStringLiteral("the run did not end"));
}

// Rolls back, logs and returns the message for callers that throw it, for example "The Replace of
// T was rolled back (the item failed): the old rows were kept."
QString TUniDBWriter::UndoReplace(const QString &why)
{
    FReplaceTransaction = false;
    RollbackQuietly(Query->Connection());
    const QString text = QStringLiteral("The Replace of ") + SqlCreator->GetFullTableName()
                         + QStringLiteral(" was rolled back (") + why
                         + QStringLiteral("): the old rows were kept.");
    TLog::Global()->Error(text);
    return text;
}

void TUniDBWriter::AfterWork()
{
    // Passing true is what lets a Replace be committed. If this throws, AfterFinish is not called.
    if (Executor || FReplaceTransaction)
        FinishExecutor(true);
    AfterFinish();
}

void TUniDBWriter::AbandonWork()
{
    UndoWork(QStringLiteral("the item failed"));
}

void TUniDBWriter::StopWork()
{
    UndoWork(QStringLiteral("the run was stopped"));
}

void TUniDBWriter::UndoWork(const QString &why)
{
    // Without a Replace of our own the run is finished as usual, so rows written so far are kept.
    if (!FReplaceTransaction) {
        AfterWork();
        return;
    }
    std::unique_ptr<TDBWriteExecutor> executor = std::move(Executor);
    if (executor)
        executor->Abandon();
    const QString text = UndoReplace(why);
    AfterFinish();
    // Thrown last, after AfterFinish, to tell the caller that the rows it handed over did not stay
    // in the table.
    throw EWorkUndone(text);
}

void TUniDBWriter::BeginRecord()
{
    if (Executor)
        Executor->BeginRow();
}

void TUniDBWriter::SetValue(int column, const QString &value)
{
    StartedExecutor().SetValue(RowIndex, column, value);
}

void TUniDBWriter::SetSourceFieldType(int column, TFieldType sourceType)
{
    SqlCreator->Converter().SetSourceFieldType(column, sourceType);
}

bool TUniDBWriter::TakesTypedValues(int column, TFieldType sourceType)
{
    // False while there is no executor, so ask only after BeforeWork.
    return Executor && Executor->TakesTypedValues(column, sourceType);
}

void TUniDBWriter::SetTypedValue(int column, const QVariant &value)
{
    StartedExecutor().SetTypedValue(RowIndex, column, value);
}

bool TUniDBWriter::TakesDirectValues(int column, TUniQuery *rows, int rowColumn)
{
    return Executor && Executor->TakesDirectValues(column, rows, rowColumn);
}

const std::vector<char> &TUniDBWriter::SetDirectValues()
{
    // Uses Executor unchecked: call it only after TakesDirectValues returned true in the same run.
    return Executor->SetDirectValues();
}

void TUniDBWriter::Write()
{
    StartedExecutor().PostRow(RowIndex);
    // Moves on only when PostRow returned: three posted rows use indexes 0, 1 and 2 and leave 3,
    // while a row that throws keeps its index.
    ++RowIndex;
}

void TUniDBWriter::RaiseNotStarted() const
{
    throw Exception(QStringLiteral("The writer to ") + SqlCreator->GetFullTableName()
                    + QStringLiteral(" has not been started."));
}
