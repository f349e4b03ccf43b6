// The row writing of the database writer. The writer picks one executor by
// name at the start of every run: it prepares the statement, takes each value
// of the current row and writes the row. The Access writer uses "one_by_one"
// (one prepared statement, typed parameters, a commit every 1,000 rows) and
// "simple_upsert" (update, then insert when nothing was updated: two
// prepared statements, the same parameters and commits); the bulk executors
// belong to the writer's generic set.
//
// Row indexes are 0-based and count the rows written so far in the run.
#pragma once

#include "platform/dac/DB.h"
#include "platform/dac/EngineValue.h"
#include "platform/dac/Uni.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/UserFailure.h"
#include "platform/rtl/RtlObject.h"
#include "database/UColumnConverter.h"
#include "database/USqlTemplate.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDBHelper;
class TSqlCreator;
class TUniConnection;
class TUniLoader;
class TUniQuery;
class TVirtualTable;

// A target database another program kept locked through every try: the run
// cannot write and the user can put it right.
class EDatabaseLocked : public EUserFailure
{
public:
    using EUserFailure::EUserFailure;
};

// Tells the run's output something it should know while it waits.
using TWriteNotice = std::function<void(const QString &text)>;

// What a write tells the run while it waits for a target another program
// holds, and how it learns that the run was stopped meanwhile. Each may stay
// empty.
struct TWaitHooks
{
    // Once a wait has lasted a moment: what it waits for and how long at most.
    TWriteNotice Notice;
    // The same text each time the seconds left go down; an empty text when
    // the wait is over.
    TWriteNotice Countdown;
    // True when the run was stopped: the wait ends at once (EWorkStopped).
    std::function<bool()> Stopped;
};

class TDBWriteExecutor : public TObject
{
public:
    TDBWriteExecutor();
    ~TDBWriteExecutor() override;

    virtual void Prepare() = 0;
    virtual void Finish() = 0;
    virtual void PostRow(int row) = 0;
    virtual void SetValue(int row, int column, const QString &text) = 0;
    // The typed road (see TColumnConverter::TakesTypedValues): the bulk and
    // literal paths take every value as text.
    virtual bool TakesTypedValues(int column, TFieldType sourceType);
    virtual void SetTypedValue(int row, int column, const QVariant &value);
    // The thin road (TDataWriter::TakesDirectValues): only the one-by-one
    // executor's own statement takes it.
    virtual bool TakesDirectValues(int column, TUniQuery *rows, int rowColumn);
    // Begins the row as BeginRow does, then binds the thin road's values.
    virtual const std::vector<char> &SetDirectValues();
    virtual void SetQuery(TUniQuery *query);
    // Ends a run that is being undone: nothing more is written or committed.
    virtual void Abandon();
    // Called before the values of each row (the writer's BeginRecord), so a
    // row always starts afresh, also after a row that failed half-way.
    virtual void BeginRow();

    TUniQuery *Query = nullptr;
    int BatchSize = 0;
    QStringList FieldNames;
    TSqlCreator *SqlCreator = nullptr;
    // The writer holds the run's transaction (a Replace): the executor starts,
    // commits and rolls back none of its own.
    bool InOuterTransaction = false;
    // Where the waits for a locked target are told and stopped.
    TWaitHooks Wait;

protected:
    // "<statement lines, each with CR LF>\r\n<message>".
    QString SqlError(const std::exception &error) const;
    QString ColumnName(int column) const;
    // A batch that failed while the run went on: its rows but the current one
    // (which the engine counts as failed) were counted as written. Finish
    // raises for them, so the run does not look complete.
    void CountLostBatch(int rowsInBatch, const std::exception &error);
    void RaiseIfRowsLost();

private:
    int FLostBatchRows = 0;
    QString FLostBatchReason;
};

// Starts a transaction on a database another connection may be writing to:
// each try waits the connection's busy timeout, and a few tries are made
// before the busy error goes on. Stopped meanwhile, it raises EWorkStopped.
void StartTransactionWaiting(TUniConnection &connection, const TWaitHooks &hooks = TWaitHooks());
// The tries of one statement or transaction start on a database another
// connection holds: each waits the connection's busy timeout, serving the
// program's events. The notice says what the copy waits for and how long at
// most, and counts down; after the last try the database counts as locked
// (EDatabaseLocked).
constexpr int BusyTries = 5;
QString LockedWaitNotice(const TUniConnection &connection, int secondsLeft);
// What a write stopped during such a wait says.
QString StoppedWaitText(const TUniConnection &connection);
[[noreturn]] void RaiseDatabaseLocked(const TUniConnection &connection);
void RollbackQuietly(TUniConnection *connection);
// An error after which nothing more can be written in this run: the
// database ended the transaction, the disk is full, an I/O error, a
// read-only file.
bool IsWriteEndingError(const std::exception &error);
// An error of a database kept busy by another connection.
bool IsBusyError(const std::exception &error);

// While it is in place (Begin to End), the waits of the connection's
// statements for another program's lock say how long they may still take, a
// text a second, and end as soon as the run is stopped. One Begin spans
// every try of one statement or transaction start. Made once for the rows
// of a run, so that a row's statement puts a ready observer in place and
// takes it out again, making and freeing none.
class TLockWait
{
public:
    TLockWait(TUniConnection &connection, const TWaitHooks &hooks);
    TLockWait(const TLockWait &) = delete;
    TLockWait &operator=(const TLockWait &) = delete;

    TUniConnection &Connection() const { return FConnection; }
    // Puts the observer in place, the wait starting afresh, until End,
    // which puts back the one it replaced and ends a countdown shown.
    // Inline: every row's statement begins and ends one.
    void Begin()
    {
        FTry = 1;
        FSecondsShown = -1;
        FStopped = false;
        FReplaced = FConnection.PutBusyWaitObserver(&FObserver);
    }
    void End()
    {
        FConnection.PutBusyWaitObserver(FReplaced);
        if (FSecondsShown >= 0)
            EndCountdown();
    }
    void StartTry(int attempt) { FTry = attempt; }
    // After a busy error: raises EWorkStopped when the stop ended the wait.
    void RaiseIfStopped() const;

private:
    bool Step(int waited, int timeout);
    // Tells the countdown that the wait is over (an empty text).
    void EndCountdown() const;

    TUniConnection &FConnection;
    const TWaitHooks &FHooks;
    std::function<bool(int waitedMs, int timeoutMs)> FObserver;
    // The observer put back at End.
    const TUniConnection::TBusyWaitObserver *FReplaced = nullptr;
    int FTry = 1;
    int FSecondsShown = -1;
    bool FStopped = false;
};

class TOneByOneExecutor : public TDBWriteExecutor
{
public:
    TOneByOneExecutor();
    ~TOneByOneExecutor() override;

    void SetQuery(TUniQuery *query) override;
    void Prepare() override;
    void Finish() override;
    void PostRow(int row) override;
    void SetValue(int row, int column, const QString &text) override;
    bool TakesTypedValues(int column, TFieldType sourceType) override;
    void SetTypedValue(int row, int column, const QVariant &value) override;
    // A typed column whose parameter writes one column of the table takes
    // the source row's values that the converter and the engine keep as
    // they are straight into the statement, bound ahead (TUniQuery::
    // BindAhead): no variant, parameter or converted value on the way.
    bool TakesDirectValues(int column, TUniQuery *rows, int rowColumn) override;
    const std::vector<char> &SetDirectValues() override;
    // Final: SetDirectValues begins its row with this very work.
    void BeginRow() final { ForgetRowDates(); }
    void Abandon() override;

    int RowIndex = 0;
    QString ProviderName;
    bool UseUnicode = false;
    std::unique_ptr<TDBHelper> DBHelper;
    std::vector<TParam *> Params;
    std::vector<TFieldType> FieldTypes;

    // The date values of the current row, as the failure log shows them:
    // "<column>=>\"<text>\"    " per date column set in this row.
    QString DateLog() const;

protected:
    // The statement prepared once for the run's rows (the writer's insert,
    // or its update).
    virtual QString RowStatement();
    // Runs the current row's statement.
    virtual void ExecuteRow();
    // The text a failed row is raised with.
    virtual QString RowError(const std::exception &error);
    // Lets go of every value bound (see ClearValues), and of the prepared
    // statements.
    virtual void ClearValues();
    virtual void ReleaseStatements();

    TParam *StartValue(int column, const char *place);
    // Binds the converted value (FValue) of column i into the parameter.
    void BindConverted(size_t i, TParam *p);
    void ExecuteRetryingBusy(TUniQuery &query);
    void RollbackOwnTransaction();
    // The lock wait every row's statements on the connection share (made
    // again for another connection: the wait speaks of its database).
    TLockWait &RowWait(TUniConnection &connection)
    {
        return FRowWait && &FRowWait->Connection() == &connection ? *FRowWait : NewRowWait(connection);
    }
    TLockWait &NewRowWait(TUniConnection &connection);

    TColumnValue FValue;
    // The date values of a failed row are logged (the one-by-one road's
    // debug line).
    bool FLogsDates = true;

private:
    // How a column's converted values are bound, resolved once at Prepare.
    enum class TBind { Plain, Memo, WideMemo, Blob, Binary, Text, WideText };
    void BindValue(size_t i, const QString &text);
    void KeepDateText(size_t i, const QVariant &text);
    void LogDatesOfFailedRow();
    // After a failed statement or commit: when the error ends the run's
    // writing (the database ended the transaction, the disk is full), the
    // item stops at once with what the target holds.
    void StopIfWritingEnded(const std::exception &error, int row, bool rowInTransaction);
    // A row whose statement failed: logged, and raised as the row's error
    // (or as the end of the item's writing).
    [[noreturn]] void FailRow(const std::exception &error, int row);
    // The commit at the end of a batch of rows.
    void CommitBatch(int row);

    std::vector<TBind> FBinds;
    // The columns on the thin road, and per column whether this row's value
    // went that way.
    struct TDirectColumn
    {
        int Column = 0;
        int Param = 0;           // index in the query's parameters
        TUniQuery *Rows = nullptr;
        int RowColumn = 0;
        bool Date = false;
    };
    std::vector<TDirectColumn> FDirect;
    std::vector<char> FDirectSet;
    // The thin road's columns laid out for reading, checking and binding a
    // whole row in one pass: read from FDirectRows (when every one comes
    // from that query), each with its row column, parameter and the
    // converter's rule in FDirect's order, and whether the engine bound it.
    void LayOutDirectColumns();
    TUniQuery *FDirectRows = nullptr;
    std::vector<dac::TAheadValue> FDirectAhead;
    std::vector<char> FDirectBound;
    // FDirect's k-th column is column k: the engine marks the bound values
    // in FDirectSet itself.
    bool FDirectInPlace = false;
    // The thin road's date columns, whose set values the failure log reads.
    std::vector<int> FDirectDates;
    // The current row's date texts (QString, TStoredText, or TEngineValue,
    // which is read only while its row is current: for a failing row); a
    // date of the thin road is read from its row when the row fails.
    std::vector<QVariant> FDateTexts;
    // The date columns set in the current row: those the record loop set,
    // and when FDirectDatesSet, those of FDirectDates the thin road bound.
    std::vector<int> FDateColumnsSet;
    bool FDirectDatesSet = false;
    void ForgetRowDates()
    {
        FDateColumnsSet.clear();
        FDirectDatesSet = false;
    }
    std::vector<int> RowDateColumns() const;  // in column order
    std::vector<char> FDateColumns;    // per column: a date column
    std::unique_ptr<TLockWait> FRowWait;  // made by RowWait
    bool FSqlServer = false;
    bool FTransactions = false;
    int FFailedRows = 0;
    int FRowsInTransaction = 0;  // written since the transaction began
};

// Update, then insert when the update touched no row. Both statements are
// prepared once for the run; a row's values are converted once, bound to the
// update and, when the insert runs, handed to it as they are. Rows are
// committed every commit interval, as the one-by-one executor commits them,
// so a run that is killed keeps whole batches. The statements with the row's
// values as literals are spelled only for the message of a failed row.
class TSimpleUpsertExecutor : public TOneByOneExecutor
{
public:
    TSimpleUpsertExecutor();
    ~TSimpleUpsertExecutor() override;

    void Prepare() override;
    void SetValue(int row, int column, const QString &text) override;
    void SetTypedValue(int row, int column, const QVariant &value) override;
    // The insert takes the update's values as given: none comes the thin road.
    bool TakesDirectValues(int column, TUniQuery *rows, int rowColumn) override;

    QString UpdateTemplate;
    QString InsertTemplate;
    // The statements with the current row's values as literals.
    QString CurrentUpdate() { return WithLiterals(FUpdate); }
    QString CurrentInsert() { return WithLiterals(FInsert); }

protected:
    QString RowStatement() override;
    void ExecuteRow() override;
    QString RowError(const std::exception &error) override;
    void ClearValues() override;
    void ReleaseStatements() override;

private:
    QString WithLiterals(TSqlTemplate &statement);
    std::unique_ptr<TUniQuery> FInsertQuery;
    std::vector<TParam *> FInsertParams;
    // The current row's values as given (a text, or a typed value, which
    // may be a handle valid only while the row is current), for the message.
    std::vector<QVariant> FGiven;
    TSqlTemplate FUpdate;
    TSqlTemplate FInsert;
    bool FInserting = false;  // the row's insert runs
};

// Rows collect in an in-memory table and go in by the layer's loader, 2,000
// at a time. A row is added to the table only once it is posted, so a row
// whose values failed never reaches the database.
class TLoaderExecutor : public TDBWriteExecutor
{
public:
    TLoaderExecutor();
    ~TLoaderExecutor() override;

    void SetQuery(TUniQuery *query) override;
    void Prepare() override;
    void Finish() override;
    void PostRow(int row) override;
    void SetValue(int row, int column, const QString &text) override;
    void BeginRow() override;

    std::unique_ptr<TUniLoader> Loader;
    std::unique_ptr<TVirtualTable> VirtualTable;

private:
    void Load();
    void RestoreDateFormats();
    TColumnValue FValue;
    std::vector<QVariant> FRow;
    QStringList FSavedDateFormats;
    bool FDateFormatsCleared = false;
};

// Array-bound parameters, one execution per 1,000 rows.
class TBatchOperateExecutor : public TDBWriteExecutor
{
public:
    void Prepare() override;
    void Finish() override;
    void PostRow(int row) override;
    void SetValue(int row, int column, const QString &text) override;

    std::vector<TFieldType> FieldTypes;
    int RowIndex = -1;

private:
    void Run(int rows);
    TColumnValue FValue;
    std::vector<TParam *> FParams;
    int FPending = 0;
};

// One multi-row insert text per 500 rows.
class TValuesArrayExecutor : public TDBWriteExecutor
{
public:
    void Prepare() override;
    void Finish() override;
    void PostRow(int row) override;
    void SetValue(int row, int column, const QString &text) override;
    void BeginRow() override;

    QString Head;
    QString RowTemplate;
    QString Pending;
    QString CurrentRow() const { return FRow.Text(); }

private:
    void Flush();
    TSqlTemplate FRow;
    int FPendingRows = 0;
};
