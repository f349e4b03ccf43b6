// The database writer over the data-access layer's query: empties the table
// for load type Replace and leaves the row writing to a write executor chosen
// by name for each run.
//
// A run's executor holds the run's transaction. It is finished (its rows
// committed) by AfterWork, and also when a run ended without AfterWork: at
// the next BeforeWork and when the writer goes. No transaction stays open
// into the next run.
//
// A Replace keeps the old rows unless its new rows are written: the emptying
// and the writing run in one transaction, committed by AfterWork only. A run
// that failed (AbandonWork), was stopped (StopWork), or never reached its end,
// rolls it back, and the log says the old rows were kept.
#pragma once

#include "database/UDBWriteExecutor.h"
#include "database/UDBWriter.h"

#include <memory>

class TUniConnection;
class TUniQuery;

class TUniDBWriter : public TDBWriter
{
public:
    TUniDBWriter();
    ~TUniDBWriter() override;

    void SetConnection(TUniConnection *connection);
    TUniConnection *Connection() const;

    QString GetTargetDescription() const override;
    void BeforeWork() override;
    void AfterWork() override;
    void AbandonWork() override;
    void StopWork() override;
    void BeginRecord() override;
    void SetValue(int column, const QString &value) override;
    bool TakesTypedValues(int column, TFieldType sourceType) override;
    void SetSourceFieldType(int column, TFieldType sourceType) override;
    void SetTypedValue(int column, const QVariant &value) override;
    bool TakesDirectValues(int column, TUniQuery *rows, int rowColumn) override;
    // Begins the row too (the executor's BeginRow).
    const std::vector<char> &SetDirectValues() override;
    void Write() override;

    QString GetMethodName() const { return MethodName; }
    int GetRowIndex() const { return RowIndex; }
    TDBWriteExecutor *GetExecutor() const { return Executor.get(); }
    TUniQuery *GetQuery() const { return Query.get(); }

protected:
    virtual void ChooseMethod();
    virtual void BeforeStart();
    virtual void AfterClear();
    virtual void AfterFinish();

    void ClearTarget();
    // The run's executor; raises when no run was started (the row path
    // keeps the raise out of line).
    TDBWriteExecutor &StartedExecutor() const
    {
        if (!Executor)
            RaiseNotStarted();
        return *Executor;
    }
    [[noreturn]] void RaiseNotStarted() const;
    // The record loop's notice, countdown and stop test for the waits of
    // this writer's statements (read when they are needed, so the loop may
    // set them at any time).
    TWaitHooks WaitHooks();
    // Raises when the run's write statement cannot be prepared on the table.
    void CheckWriteStatement();
    void CreateExecutor();
    // Finishes and frees the executor; on a failed finish the transaction is
    // rolled back and the error goes on. A Replace is committed here when
    // the run succeeded and rolled back otherwise.
    void FinishExecutor(bool runSucceeded = true);
    // Rolls the Replace transaction back, saying so in the log; the text is
    // returned for the caller's error.
    QString UndoReplace(const QString &why);
    // A Replace run that never reached its end: undone, and logged.
    void DropReplace();
    // AbandonWork and StopWork: a Replace is rolled back and EWorkUndone
    // raised with why; any other run keeps its rows, as AfterWork does.
    void UndoWork(const QString &why);

    std::unique_ptr<TDBWriteExecutor> Executor;
    std::unique_ptr<TUniQuery> Query;
    int RowIndex = 0;
    bool SkipWork = false;
    QString MethodName;
    // The run is a Replace whose transaction this writer holds.
    bool FReplaceTransaction = false;
};
