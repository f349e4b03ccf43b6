#include "UUniDBWriter.h"

#include "Exception.h"
#include "SysUtils.h"
#include "UDBWriteExecutor.h"
#include "ULog.h"
#include "USqlCreator.h"
#include "Uni.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

TUniDBWriter::TUniDBWriter() : Query(std::make_unique<TUniQuery>())
{
}

TUniDBWriter::~TUniDBWriter()
{
    // A run that never reached AfterWork: its counted rows are kept.
    if (Executor) {
        try {
            FinishExecutor();
        } catch (const std::exception &e) {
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
    if (Executor)
        FinishExecutor();
    RowIndex = 0;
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
    CheckWriteStatement();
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
    // The executor's preparation rolls back an open transaction; the emptied
    // table must not go with it.
    TUniConnection *connection = Query->Connection();
    if (connection && connection->InTransaction())
        connection->Commit();
}

void TUniDBWriter::CheckWriteStatement()
{
    // The old rows of a Replace go only when the new ones can be written: a
    // statement the table refuses (a column it does not have) fails the item
    // with the table as it was.
    TUniQuery check(Query->Connection());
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
    executor->SetQuery(Query.get());
    executor->Prepare();
    Executor = std::move(executor);
}

void TUniDBWriter::FinishExecutor()
{
    std::unique_ptr<TDBWriteExecutor> executor = std::move(Executor);
    if (!executor)
        return;
    try {
        executor->Finish();
    } catch (...) {
        TUniConnection *connection = Query->Connection();
        if (connection && connection->InTransaction()) {
            try {
                connection->Rollback();
            } catch (const std::exception &) {
                // The finish error is the one to report.
            }
        }
        throw;
    }
}

void TUniDBWriter::AfterWork()
{
    if (Executor)
        FinishExecutor();
    AfterFinish();
}

void TUniDBWriter::BeginRecord()
{
    if (Executor)
        Executor->BeginRow();
}

void TUniDBWriter::SetValue(int column, const QString &value)
{
    if (!Executor)
        throw Exception(QStringLiteral("The writer to ") + SqlCreator->GetFullTableName()
                        + QStringLiteral(" has not been started."));
    Executor->SetValue(RowIndex, column, value);
}

void TUniDBWriter::Write()
{
    if (!Executor)
        throw Exception(QStringLiteral("The writer to ") + SqlCreator->GetFullTableName()
                        + QStringLiteral(" has not been started."));
    Executor->PostRow(RowIndex);
    ++RowIndex;
}
