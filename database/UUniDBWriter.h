// The database writer over the data-access layer's query: empties the table
// for load type Replace and leaves the row writing to a write executor chosen
// by name for each run.
//
// A run's executor holds the run's transaction. It is finished (its rows
// committed) by AfterWork, and also when a run ended without AfterWork: at
// the next BeforeWork and when the writer goes. No transaction stays open
// into the next run, and the emptying of a Replace is committed on its own
// before the executor starts, so nothing undoes it.
#pragma once

#include "UDBWriter.h"

#include <memory>

class TDBWriteExecutor;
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
    void BeginRecord() override;
    void SetValue(int column, const QString &value) override;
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
    // Raises when the run's write statement cannot be prepared on the table.
    void CheckWriteStatement();
    void CreateExecutor();
    // Finishes and frees the executor; on a failed finish the transaction is
    // rolled back and the error goes on.
    void FinishExecutor();

    std::unique_ptr<TDBWriteExecutor> Executor;
    std::unique_ptr<TUniQuery> Query;
    int RowIndex = 0;
    bool SkipWork = false;
    QString MethodName;
};
