// The row sink of a conversion: the record loop hands it one row at a time,
// value by value, between BeginRecord and Write. Database writers and file
// writers (bad-row files among them) implement it; every hook but the field
// names has a do-nothing default.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"
#include "convert/UDataReader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TTableStruct;

// A write failure after which the writer cannot go on: the database ended
// the run's transaction (disk full, an I/O error, a read-only file). The
// record loop stops the item at once instead of counting a row error. The
// message is the database's own cause.
class EWriterStopped : public Exception
{
public:
    EWriterStopped(QString message, int rowsInTarget, int rowsLost, bool userCanPutRight = false)
        : Exception(std::move(message)), RowsInTarget(rowsInTarget), RowsLost(rowsLost),
          UserCanPutRight(userCanPutRight) {}
    // Rows of this run that are in the target.
    int RowsInTarget = 0;
    // Rows that were written in the ended transaction, the failing one
    // included: counted as written until then, now gone.
    int RowsLost = 0;
    // The cause is one the user can put right (a target another program
    // kept locked): the message says what to do.
    bool UserCanPutRight = false;
};

// Raised by AbandonWork or StopWork of a writer that undid its whole run (a
// Replace rolled back): the target holds none of the run's rows and all it
// held before. The message says what was undone.
class EWorkUndone : public Exception
{
public:
    explicit EWorkUndone(QString message) : Exception(std::move(message)) {}
};

// Raised by a writer that gave up waiting for its target (another program
// held it) because the run was stopped meanwhile: the statement it waited
// for changed nothing. The message says what was waited for.
class EWorkStopped : public Exception
{
public:
    explicit EWorkStopped(QString message) : Exception(std::move(message)) {}
};

class TDataWriter : public TObject
{
public:
    TDataWriter() = default;
    TDataWriter(const TDataWriter &) = delete;
    TDataWriter &operator=(const TDataWriter &) = delete;
    ~TDataWriter() override;

    // The target's column names in writing order.
    virtual QStringList GetFieldNames() const = 0;
    int GetWriteColumnCount() const { return GetFieldNames().size(); }

    // Once before the first row of a run (open, truncate, begin a transaction).
    virtual void BeforeWork();
    // Once after the last row (commit, close).
    virtual void AfterWork();
    // Instead of AfterWork when the run failed: its error limit was exceeded,
    // it was stopped, or it ended with an error. A writer whose rows are worth
    // keeping only whole (a Replace) undoes the run here and raises to say so;
    // the others keep what they wrote, as AfterWork does. A writer that
    // undid the run raises EWorkUndone.
    virtual void AbandonWork();
    // Instead of AfterWork when the run was stopped; the default is
    // AbandonWork.
    virtual void StopWork();
    virtual void BeginRecord();
    // One value of the current row; raises when the value cannot be taken.
    virtual void SetValue(int column, const QString &value);
    // The typed road, decided per column once before the first row: true
    // when the writer takes this column's values as the engine's own values
    // of a source column of that field type and stores from them exactly
    // what the text road would. The default takes none.
    virtual bool TakesTypedValues(int column, TFieldType sourceType);
    // The field type of the reader's column that gives this column its
    // values (ftUnknown when it gives texts only), told once per item before
    // the first row on either road; a date of a date column is a date, where
    // the same text of a text column may be a "no date" word. The default
    // ignores it.
    virtual void SetSourceFieldType(int column, TFieldType sourceType);
    // One value of the current row, for a column the writer said it takes
    // typed; raises as SetValue does.
    virtual void SetTypedValue(int column, const QVariant &value);
    // The thin road, decided once per item after the typed road, for every
    // column in order (column 0 begins the item's choice afresh; rows is
    // nullptr for a column that cannot take it): true when the writer reads
    // this column's values itself from the reader's engine row
    // (TDataReader::EngineValueSource) and stores from each one it takes
    // exactly what the typed road stores. The default takes none.
    virtual bool TakesDirectValues(int column, TUniQuery *rows, int rowColumn);
    // Per row, in place of BeginRecord and before any other value: begins
    // the row as BeginRecord does, then sets every column it takes directly
    // whose current value it can store as the engine holds it, and gives
    // per column whether it did; the record loop hands the others on
    // typed. Never raises for a value it cannot take.
    virtual const std::vector<char> &SetDirectValues();
    // Writes the current row; raises when it cannot be written.
    virtual void Write();
    virtual QString GetTargetDescription() const;
    virtual bool NeedInitBySourceTableStruct() const;
    // The writer learns the source's column names, types and formats.
    virtual void InitBySourceTableStruct(TTableStruct *sourceStruct);
    virtual bool NeedReadSourceSample() const;
    virtual void ReadSourceSample(const TSampleRows &rows);

    // Where the writer tells the run's output what it is waiting for (a
    // target another program holds); set by the record loop, may be empty.
    std::function<void(const QString &text)> OnNotice;
    // The same wait as it goes on: how long it may still take, a text a
    // second; an empty text when it is over. May be empty.
    std::function<void(const QString &text)> OnCountdown;
    // Asked while the writer waits: true when the run was stopped, and the
    // wait then ends at once with EWorkStopped. May be empty.
    std::function<bool()> StopRequested;

    // "DataWriter class <class>\r\n Desc: <target description>".
    QString GetClassDescription() const;
};
