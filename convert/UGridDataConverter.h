// The record loop over a reader and a writer: each record moves column by
// column from the reader's filtered value to the writer; a row that cannot be
// read, set or written is counted and logged, and a rejected row goes to the
// item's bad-row file, without stopping the run.
#pragma once

#include "convert/UDataReader.h"
#include "convert/UIterativeConverter.h"

#include <QVariant>
#include <vector>

class EWriterStopped;

class TBadFileCreatorIntf;
class TConvertItemIntf;
class TDataWriter;

class TGridDataConverter final : public TIterativeConverter
{
    // The record loop calls this class's steps directly.
    friend class TIterativeConverter;

public:
    TGridDataConverter();
    ~TGridDataConverter() override;

    void SetConvertItem(TConvertItemIntf *item) { FConvertItem = item; }
    TConvertItemIntf *ConvertItem() const { return FConvertItem; }
    bool NeedDebugOnRecordLevel() const { return FNeedDebugOnRecordLevel; }
    int ColumnCount() const { return FColumnCount; }

    // Finishes the writer of a many-to-one run when an item started it and no
    // item finished it (the run was stopped, or its later items failed or were
    // skipped). The executor calls it once after its item loop; it does
    // nothing when no writer is pending.
    // runSucceeded false (the run was stopped, or an item failed): the writer
    // abandons the run (a Replace keeps the old rows).
    void FinishPendingWriter(bool runSucceeded = false);
    bool HasPendingWriter() const { return FStartedWriter != nullptr; }
    // The rows in the target when the writer stopped the item with an error
    // that ended its transaction; 0 for every other run.
    int RowsInTargetOfStoppedRun() const { return FRowsInTargetOfStoppedRun; }
    // The writer's text when it undid a stopped run (a Replace rolled back,
    // the old rows kept); empty otherwise.
    const QString &UndoneText() const { return FUndoneText; }
    // The rows that earlier items of a many-to-one run had written through
    // the writer that was then undone (for its last item or at the end of
    // the run): counted when those items ended, gone now.
    int UndoneEarlierRows() const { return FUndoneEarlierRows; }

    // Columns whose values go from reader to writer as the engine holds
    // them, where both sides can (on by default); off, every value goes as
    // text. Both roads store the same values.
    void SetTypedRoad(bool on) { FTypedRoad = on; }
    // The columns of the current item that take the typed road.
    int TypedColumnCount() const;
    // Of those, the columns whose values the writer reads from the reader's
    // engine row itself (on by default): the thin road, which stores the
    // same values again.
    void SetDirectRoad(bool on) { FDirectRoad = on; }
    int DirectColumnCount() const { return FDirectCount; }

protected:
    void Init() override;
    void StartConvert() override;
    void EndConvert() override;
    void Final() override;
    void ConvertRecords() override;
    // The reader's own steps; inline, as the record loop calls them per row.
    bool HasNext() override { return FDataReader->HasNext(); }
    void Next() override { FDataReader->Next(); }
    void ConvertOneRecord() override;
    bool IsAllRows() override;
    void CalcTotalRows() override;
    int CurrentIndex() override { return FDataReader ? FDataReader->RowNo() : 0; }

private:
    bool IsManyToOne() const;
    void StartWriter();
    void ChooseRoads();
    // The parts of one record: a false (or nullptr) answer means the row
    // failed (counted and reported) and the record ends there.
    // The thin road's values of the row; the writer's answer per column.
    const std::vector<char> *SetDirectValues();
    // Every column's value came from the reader's row (direct: the writer's
    // per column answer, nullptr when none came that way).
    bool IsEveryValueSet(const std::vector<char> *direct) const;
    // The columns the thin road left: typed where they can, else as text.
    bool SetRemainingValues(const std::vector<char> *direct);
    bool SetTextValue(int column);
    void WriteRecord();
    void WriteFailed(const std::exception &e);
    enum class TTypedOutcome { Set, TextRoad, RowFailed };
    TTypedOutcome SetTypedValue(int column);
    // AfterWork of a started writer, or AbandonWork when its run failed; a
    // failure is reported and recorded.
    void FinishWriter(TDataWriter *writer, const QString &place, bool runSucceeded);
    // The run's rows count as written: it was not stopped, stayed within its
    // error limit, and wrote at least one row when any failed.
    bool RunSucceeded();
    [[noreturn]] void WriterStopped(const EWriterStopped &e);
    void ReadError(const std::exception &e);
    void SetValueError(int column, const QString &value, const std::exception &e);
    void WriteError(const std::exception &e);
    void WriteBadRow();
    // Puts the item's rejected rows in place and says where they are, or
    // that they could not be kept and why.
    void FinishBadFile();

    bool FNeedDebugOnRecordLevel = false;
    TConvertItemIntf *FConvertItem = nullptr;
    int FColumnCount = 0;
    TDataReader *FDataReader = nullptr;
    TDataWriter *FDataWriter = nullptr;
    TBadFileCreatorIntf *FBadFileCreator = nullptr;
    // The writer that got BeforeWork and no AfterWork yet in this run.
    // A one-to-one item's writer is pending only within its run: an item
    // that fails in its row loop still finishes it in Final, so its
    // transaction never stays open into the next item.
    TDataWriter *FStartedWriter = nullptr;
    int FRowsInTargetOfStoppedRun = 0;
    // The run was stopped while the writer's start waited for its target:
    // the writer never began, and nothing is finished.
    bool FStoppedBeforeWriting = false;
    QString FUndoneText;
    int FUndoneEarlierRows = 0;
    // Rows counted by earlier items for the pending many-to-one writer.
    int FWriterRows = 0;
    bool FTypedRoad = true;
    bool FDirectRoad = true;
    std::vector<char> FTyped;  // per column: the typed road
    std::vector<char> FDirect; // per column: the thin road
    int FDirectCount = 0;
    QVariant FTypedValue;
};
