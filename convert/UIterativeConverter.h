// The record loop of one copy item: stop tests, the error limit, counters and
// the status events. Subclasses say what a record is and how to move on.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "convert/UConvertStatus.h"
#include "platform/rtl/Forms.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <memory>

class TIterativeConverter : public TObject
{
public:
    TIterativeConverter();
    ~TIterativeConverter() override;
    TIterativeConverter(const TIterativeConverter &) = delete;
    TIterativeConverter &operator=(const TIterativeConverter &) = delete;

    // Init, StartConvert, the records, EndConvert; Final runs after them and
    // also when one of them raises (the exception then goes on to the caller).
    bool Execute();
    // Ends the loop before its next record.
    void Stop();
    bool IsStopped() const { return FStopped; }

    TConvertStatus *Status() const { return FStatus.get(); }
    int ErrorsToAllow() const { return FErrorsToAllow; }
    // 0 or less allows any number of failed rows.
    void SetErrorsToAllow(int value)
    {
        FErrorsToAllow = value;
        FFailuresAllowed = value > 0 ? value : INT_MAX;
    }
    // The step the loop was in ("HasNext", "ConvertOneRecord",
    // "DoAfterConvertOneRecord", "Next"; empty before any loop ran); quoted
    // when an item fails.
    QString StepName() const;
    int RecordCounter() const { return FRecordCounter; }
    int LoggedErrorCount() const { return FLoggedErrorCount; }
    // The item's writer could not finish (its final commit failed): the rows
    // the counters call converted may not have arrived, so the item failed.
    bool IsFinishFailed() const { return FFinishFailed; }
    // The message of that failure.
    const QString &FinishErrorText() const { return FFinishErrorText; }

protected:
    virtual void Init();
    virtual void StartConvert();
    virtual void EndConvert();
    virtual void Final();
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual void ConvertOneRecord() = 0;
    virtual bool IsAllRows();
    virtual void CalcTotalRows() = 0;
    virtual int CurrentIndex() = 0;

    // The record loop over this converter's own steps; a converter whose
    // class is final runs it as ConvertRecordsOf(*this), so each step is a
    // direct call the compiler may inline.
    virtual void ConvertRecords();
    template <class TSelf>
    void ConvertRecordsOf(TSelf &self);
    // Asked before each record (row: CurrentIndex): the loop ends on Stop,
    // past the error limit or past the row count the run started with.
    bool ShouldStop(int row)
    {
        if (FStopped)
            return true;
        if (IsMaxErrorCountExceeded())
            return StopOnErrorLimit();
        return IsRowLimitReached(row);
    }
    bool IsMaxErrorCountExceeded() const { return FStatus->FailedCount > FFailuresAllowed; }
    bool IsRowLimitReached(int row) const { return row > FRowLimit; }
    // The counts after a record, its progress event, and the program's
    // pending events (which keep the progress display live and Stop
    // clickable; ProcessMessages makes this cheap when nothing is pending).
    void DoAfterConvertOneRecord(int row)
    {
        FStatus->ConvertedCount = std::max(0, row - FStatus->FailedCount - FRowsNotTried);
        FStatus->DoProgress();
        ProcessMessages();
    }

    // Last error "On record index <n>, <message>"; OnError; an error line.
    void HandleException(const QString &message);
    // Last error "<text>\r\n<message>"; OnError; then LogError.
    void AddError(const QString &text, const std::exception &e);
    // An error line for at most 5 failures per run.
    void LogError(const QString &text, const std::exception &e);

    // The current row was handed over but never tried (the run was stopped
    // while the writer waited for its target): it counts neither as
    // converted nor as failed.
    void RowNotTried() { ++FRowsNotTried; }

    void SetFinishFailed(const QString &message)
    {
        FFinishFailed = true;
        FFinishErrorText = message;
    }

private:
    // Where the loop is; a plain value, as it changes several times per row.
    enum class TStep : std::uint8_t { None, HasNext, ConvertOneRecord, DoAfterConvertOneRecord, Next };

    // Says that the error limit was passed; true.
    bool StopOnErrorLimit();

    bool FStopped = false;
    int FErrorsToAllow = 0;
    // The most failed rows the run goes on after (from FErrorsToAllow).
    int FFailuresAllowed = INT_MAX;
    // The last row the loop takes: the count the run started with, or
    // INT_MAX when the reader cannot count its rows. Fixed as the loop starts.
    int FRowLimit = INT_MAX;
    std::unique_ptr<TConvertStatus> FStatus;
    int FLoggedErrorCount = 0;
    int FRecordCounter = 0;
    int FRowsNotTried = 0;
    TStep FStep = TStep::None;
    bool FFinishFailed = false;
    QString FFinishErrorText;
};

template <class TSelf>
void TIterativeConverter::ConvertRecordsOf(TSelf &self)
{
    FRecordCounter = 0;
    FStep = TStep::HasNext;
    // Neither the count nor whether there is one changes while rows are read.
    FRowLimit = self.IsAllRows() ? INT_MAX : FStatus->TotalRows;
    while (self.HasNext()) {
        // Only moving to another row changes the row number: one read
        // serves the row limit and the count after the record.
        const int row = self.CurrentIndex();
        if (ShouldStop(row))
            break;
        FStep = TStep::ConvertOneRecord;
        self.ConvertOneRecord();
        FStep = TStep::DoAfterConvertOneRecord;
        DoAfterConvertOneRecord(row);
        FStep = TStep::Next;
        self.Next();
        ++FRecordCounter;
    }
}
