#include "convert/UGridDataConverter.h"

#include "platform/rtl/ByteFlags.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Forms.h"
#include "platform/rtl/UserFailure.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UConvertItemIntf.h"
#include "convert/UDataReader.h"
#include "convert/UConvertStatus.h"
#include "convert/UDataWriter.h"
#include "convert/UDestOptions.h"
#include "foundation/ULog.h"

#include <algorithm>

namespace {
// Write failures logged one line each before a single "Error Count>20" line.
constexpr int kWriteFailuresLogged = 20;
} // namespace

TGridDataConverter::TGridDataConverter() = default;
TGridDataConverter::~TGridDataConverter() = default;

bool TGridDataConverter::IsManyToOne() const
{
    const TDestOptions *dest = FConvertItem ? FConvertItem->GetDestOptions() : nullptr;
    return dest && dest->ManyToOne;
}

void TGridDataConverter::Init()
{
    // The previous item's reader, writer and bad-row file may be freed while
    // this item prepares; Final must never reach them if Prepare fails.
    FDataReader = nullptr;
    FDataWriter = nullptr;
    FBadFileCreator = nullptr;
    FColumnCount = 0;
    FRowsInTargetOfStoppedRun = 0;
    FStoppedBeforeWriting = false;
    FUndoneText.clear();
    FUndoneEarlierRows = 0;
    if (!FConvertItem)
        throw Exception(QStringLiteral("TGridDataConverter.Init: no convert item"));

    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.Init ConvertItem.Prepare"));
    FConvertItem->Prepare();
    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.Init DataReader"));
    FDataReader = FConvertItem->GetDataReader();
    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.Init DataWriter"));
    FDataWriter = FConvertItem->GetDataWriter();
    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.Init BadFileCreator"));
    // Held from its StartCreate on: before that it still speaks of the
    // previous item's rows, which this item must not report.
    TBadFileCreatorIntf *badFileCreator = FConvertItem->GetBadFileCreator();
    SetErrorsToAllow(FConvertItem->GetErrorsToAllow());
    if (!FDataReader)
        throw Exception(QStringLiteral("TGridDataConverter.Init: the convert item has no data reader"));
    if (!FDataWriter)
        throw Exception(QStringLiteral("TGridDataConverter.Init: the convert item has no data writer"));

    Status()->SourceDescription = FDataReader->GetSourceDescription();
    Status()->TargetDescription = FDataWriter->GetTargetDescription();

    FNeedDebugOnRecordLevel = true;
    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.SetupNeedDebugOnRecordLevel: ") + BoolToStr(FNeedDebugOnRecordLevel));

    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.Init DataReader.Open"));
    FDataReader->Open();
    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen"));
    FConvertItem->DoAfterDataReaderOpen();
    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.Init BadFileCreator.StartCreate"));
    if (badFileCreator)
        badFileCreator->StartCreate();
    FBadFileCreator = badFileCreator;
    FColumnCount = FDataReader->ColumnCount();
}

void TGridDataConverter::StartWriter()
{
    if (IsManyToOne()) {
        // One writer takes every item of a many-to-one run. It is started by
        // the first item that gets this far, which need not be the first item.
        const bool newRun = FConvertItem->GetDestOptions()->FirstItem;
        if (!newRun && FStartedWriter == FDataWriter)
            return;
        if (FStartedWriter) {
            TDataWriter *pending = FStartedWriter;
            FStartedWriter = nullptr;
            FinishWriter(pending, QStringLiteral("TGridDataConverter.StartConvert"), false);
        }
    }
    // A wait for a locked target is said in the run's output and log at
    // once, and the window is painted before the wait goes on.
    TConvertStatus *status = Status();
    FDataWriter->OnNotice = [status](const QString &text) {
        TLog::Global()->Info(text);
        status->MessageText = text;
        status->DoMessage();
        ProcessMessagesNow();
    };
    // The wait goes on live: its time left counts down, and Stop ends it.
    FDataWriter->OnCountdown = [status](const QString &text) {
        status->WaitText = text;
        status->DoWait();
    };
    FDataWriter->StopRequested = [this] { return IsStopped(); };
    TLog::Global()->Debug(QStringLiteral("TGridDataConverter.StartConvert DataWriter.BeforeWork"));
    FDataWriter->BeforeWork();
    FStartedWriter = FDataWriter;
    FWriterRows = 0;
}

void TGridDataConverter::ChooseRoads()
{
    // Decided once per item, after the writer prepared its columns: each
    // column the reader can hand on typed and the writer takes typed goes
    // without a text in between; the others keep the text road.
    FTyped.assign(size_t(std::max(0, FColumnCount)), 0);
    FDirect.assign(FTyped.size(), 0);
    FDirectCount = 0;
    for (int i = 0; i < FColumnCount; ++i) {
        const TFieldType type = FDataReader->TypedValueType(i);
        FDataWriter->SetSourceFieldType(i, type);
        FTyped[size_t(i)] = FTypedRoad && type != ftUnknown && FDataWriter->TakesTypedValues(i, type);
        // Where the writer can read a typed column's values from the
        // reader's engine row itself, no value passes through this loop.
        // Asked for every column, so that a writer taking several items
        // lets go of the previous item's rows.
        int rowColumn = -1;
        TUniQuery *rows = FTyped[size_t(i)] && FDirectRoad ? FDataReader->EngineValueSource(i, rowColumn) : nullptr;
        if (FDataWriter->TakesDirectValues(i, rows, rowColumn) && rows) {
            FDirect[size_t(i)] = 1;
            ++FDirectCount;
        }
    }
}

int TGridDataConverter::TypedColumnCount() const
{
    return int(std::count(FTyped.begin(), FTyped.end(), 1));
}

void TGridDataConverter::StartConvert()
{
    TIterativeConverter::StartConvert();
    try {
        try {
            StartWriter();
        } catch (const EWorkStopped &e) {
            // Stopped while the start waited for the target: nothing was
            // written, and the loop ends before its first row.
            FStoppedBeforeWriting = true;
            FUndoneText = e.Message;
            Status()->ConvertedCount = 0;
            return;
        }
        ChooseRoads();
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.StartConvert DataReader.GotoIndex"));
        if (!FDataReader->IsRowCountUnknown() && FDataReader->RowCount() > 0)
            FDataReader->GotoIndex(1);
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.StartConvert Done"));
    } catch (const std::exception &e) {
        const QString message = ExceptionMessage(e);
        HandleException(message);
        if (dynamic_cast<const EUserFailure *>(&e))
            throw EUserFailure(message);
        throw Exception(message);
    }
}

bool TGridDataConverter::RunSucceeded()
{
    const TConvertStatus *status = Status();
    return !IsStopped() && !IsMaxErrorCountExceeded() && (status->FailedCount == 0 || status->ConvertedCount > 0);
}

void TGridDataConverter::FinishWriter(TDataWriter *writer, const QString &place, bool runSucceeded)
{
    try {
        if (runSucceeded) {
            TLog::Global()->Debug(place + QStringLiteral(" DataWriter.AfterWork"));
            writer->AfterWork();
        } else if (IsStopped()) {
            TLog::Global()->Debug(place + QStringLiteral(" DataWriter.StopWork"));
            writer->StopWork();
        } else {
            TLog::Global()->Debug(place + QStringLiteral(" DataWriter.AbandonWork"));
            writer->AbandonWork();
        }
    } catch (const EWorkUndone &e) {
        FUndoneEarlierRows = FWriterRows;
        FWriterRows = 0;
        if (!IsStopped()) {
            HandleException(e.Message);
            SetFinishFailed(e.Message);
            return;
        }
        // Stopped and undone as a stop should be: no failure, but none of
        // the run's rows is in the target any more.
        FUndoneText = e.Message;
        Status()->ConvertedCount = 0;
        Status()->MessageText = e.Message;
        Status()->DoMessage();
    } catch (const std::exception &e) {
        // The final commit failed: what the counters call converted may be
        // lost, so the item must not look successful.
        HandleException(ExceptionMessage(e));
        SetFinishFailed(ExceptionMessage(e));
    }
}

void TGridDataConverter::EndConvert()
{
    const TDestOptions *dest = FConvertItem->GetDestOptions();
    if (FStoppedBeforeWriting) {
        // The writer never began: there is nothing to finish.
    } else if (!IsManyToOne()) {
        FStartedWriter = nullptr;
        FinishWriter(FDataWriter, QStringLiteral("TGridDataConverter.EndConvert"), RunSucceeded());
    } else if (FStartedWriter && (!dest->IsEarlierManyToOneItem() || IsStopped())) {
        // The last item, or a stopped run whose later items never come.
        TDataWriter *writer = FStartedWriter;
        FStartedWriter = nullptr;
        FinishWriter(writer, QStringLiteral("TGridDataConverter.EndConvert"), RunSucceeded());
    }
    // An earlier item of a many-to-one run: its rows wait for the writer's finish.
    if (FStartedWriter)
        FWriterRows += Status()->ConvertedCount;
    if (!IsFinishFailed())
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.EndConvert Done"));
    FinishBadFile();
    // Also after a failed finish, so that OnEnd always closes the item.
    TIterativeConverter::EndConvert();
}

void TGridDataConverter::Final()
{
    // The last item of a many-to-one run (or a stopped one) that failed before
    // its end still owes the run its writer's finish.
    const TDestOptions *dest = FConvertItem ? FConvertItem->GetDestOptions() : nullptr;
    // A one-to-one item still holding its writer here raised in its row loop
    // (a read error, say): the writer abandons the run (an Append keeps the
    // rows written so far, a Replace the old rows), and the item still fails
    // with the loop's error.
    if (!IsManyToOne() || (dest && (dest->LastItem || IsStopped())))
        FinishPendingWriter();
    FinishBadFile();
    // Taken off first: after the run the reader and the writer belong to the
    // item alone and may be freed before this converter runs again.
    TDataReader *reader = FDataReader;
    FDataReader = nullptr;
    FDataWriter = nullptr;
    if (reader)
        reader->Close();
}

void TGridDataConverter::FinishBadFile()
{
    // Taken off first: after the run the bad-row file belongs to the item
    // alone and may be freed before this converter runs again.
    TBadFileCreatorIntf *badFileCreator = FBadFileCreator;
    FBadFileCreator = nullptr;
    if (!badFileCreator)
        return;
    badFileCreator->Finish();
    // Pointed to only once its rows are in place: a file that is missing,
    // or is an earlier run's, is never given as this run's.
    const QString lost = badFileCreator->LostRowsText();
    if (!lost.isEmpty()) {
        // Rows nobody keeps: said where an unattended run's owner looks too.
        TLog::GetLogger(QStringLiteral("cmdline"))->Error(lost);
        HandleException(lost);
    } else if (badFileCreator->HasRows()) {
        HandleException(QStringLiteral("Please see the Bad File: ") + badFileCreator->GetFileName()
                        + QStringLiteral("."));
    }
}

void TGridDataConverter::FinishPendingWriter(bool runSucceeded)
{
    if (!FStartedWriter)
        return;
    TDataWriter *writer = FStartedWriter;
    FStartedWriter = nullptr;
    FinishWriter(writer, QStringLiteral("TGridDataConverter.FinishPendingWriter"), runSucceeded);
}

void TGridDataConverter::ConvertRecords()
{
    ConvertRecordsOf(*this);
}

bool TGridDataConverter::IsAllRows()
{
    return FDataReader->IsRowCountUnknown();
}

void TGridDataConverter::CalcTotalRows()
{
    Status()->TotalRows = FDataReader->RowCount();
    TLog::Global()->Debug(QStringLiteral("CalcTotalRows: ") + QString::number(Status()->TotalRows));
}

TGridDataConverter::TTypedOutcome TGridDataConverter::SetTypedValue(int i)
{
    try {
        if (!FDataReader->TypedValue(i, FTypedValue))
            return TTypedOutcome::TextRoad;
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataReader.TypedValue(%1)").arg(i));
        ReadError(e);
        return TTypedOutcome::RowFailed;
    }
    try {
        FDataWriter->SetTypedValue(i, FTypedValue);
    } catch (const EWriterStopped &e) {
        WriterStopped(e);
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.SetTypedValue(%1)").arg(i));
        // The error names the value as the text road would have carried it.
        QString text;
        try {
            text = FDataReader->FilteredValue(i);
        } catch (const std::exception &) {
        }
        SetValueError(i, text, e);
        return TTypedOutcome::RowFailed;
    }
    return TTypedOutcome::Set;
}

inline bool TGridDataConverter::IsEveryValueSet(const std::vector<char> *direct) const
{
    return direct && FDirectCount == FColumnCount && size_t(FColumnCount) <= direct->size()
           && HasNoZeroByte(direct->data(), size_t(FColumnCount));
}

void TGridDataConverter::ConvertOneRecord()
{
    // The thin road's values begin the row; without them the row begins
    // by itself.
    const std::vector<char> *direct = nullptr;
    if (FDirectCount > 0) {
        direct = SetDirectValues();
        if (!direct)
            return;
    } else {
        FDataWriter->BeginRecord();
    }
    // Most rows of a copy between two files of this program have every
    // value bound from the reader's row: nothing is left for the loop.
    if (!IsEveryValueSet(direct) && !SetRemainingValues(direct))
        return;
    WriteRecord();
}

const std::vector<char> *TGridDataConverter::SetDirectValues()
{
    try {
        return &FDataWriter->SetDirectValues();
    } catch (const EWriterStopped &e) {
        WriterStopped(e);
    } catch (const std::exception &e) {
        // The engine could not take a value it keeps as it is (out of
        // memory, say): the row cannot be written.
        WriteError(e);
    }
    return nullptr;
}

bool TGridDataConverter::SetRemainingValues(const std::vector<char> *direct)
{
    for (int i = 0; i < FColumnCount; ++i) {
        if (direct && FDirect[size_t(i)] && (*direct)[size_t(i)])
            continue;
        if (size_t(i) < FTyped.size() && FTyped[size_t(i)]) {
            const TTypedOutcome outcome = SetTypedValue(i);
            if (outcome == TTypedOutcome::RowFailed)
                return false;
            if (outcome == TTypedOutcome::Set)
                continue;
        }
        if (!SetTextValue(i))
            return false;
    }
    return true;
}

bool TGridDataConverter::SetTextValue(int i)
{
    QString value;
    try {
        value = FDataReader->FilteredValue(i);
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(%1)").arg(i));
        ReadError(e);
        return false;
    }
    try {
        FDataWriter->SetValue(i, value);
    } catch (const EWriterStopped &e) {
        WriterStopped(e);
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(%1)").arg(i));
        SetValueError(i, value, e);
        return false;
    }
    return true;
}

void TGridDataConverter::WriteRecord()
{
    try {
        FDataWriter->Write();
    } catch (const EWriterStopped &e) {
        WriterStopped(e);
    } catch (const EWorkStopped &) {
        // Stopped while the row waited for the target: it was not written,
        // and the loop ends here as after any Stop.
        RowNotTried();
    } catch (const std::exception &e) {
        WriteFailed(e);
    }
}

void TGridDataConverter::WriteFailed(const std::exception &e)
{
    const int failedBefore = Status()->FailedCount;
    if (failedBefore < kWriteFailuresLogged)
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write ")
                              + FDataReader->GetPositionText() + QStringLiteral(": ") + ExceptionMessage(e));
    else if (failedBefore == kWriteFailuresLogged)
        TLog::Global()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"));
    WriteError(e);
}

void TGridDataConverter::WriterStopped(const EWriterStopped &e)
{
    // Nothing more can be written: the item stops here, and says what the
    // target holds. The failing row is among the lost ones.
    TConvertStatus *status = Status();
    const int handled = CurrentIndex();
    status->ConvertedCount = e.RowsInTarget;
    status->FailedCount = std::max(0, handled - e.RowsInTarget);
    FRowsInTargetOfStoppedRun = e.RowsInTarget;
    QString text = e.Message + QStringLiteral(" Rows in the target: ") + QString::number(e.RowsInTarget)
                   + QStringLiteral("; lost with the failed transaction: ") + QString::number(e.RowsLost)
                   + QStringLiteral("; never tried: ");
    if (IsAllRows())
        text += QStringLiteral("the rest of the source");
    else
        text += QString::number(std::max(0, status->TotalRows - handled));
    text += QLatin1Char('.');
    TLog::GetLogger(QStringLiteral("cmdline"))->Error(text);
    HandleException(text);
    if (e.UserCanPutRight)
        throw EUserFailure(text);
    throw Exception(text);
}

void TGridDataConverter::ReadError(const std::exception &e)
{
    ++Status()->FailedCount;
    // A value the reader could read but not hand on as stored: the row is
    // there, so the bad-row file keeps it.
    if (dynamic_cast<const EStoredValueError *>(&e))
        WriteBadRow();
    AddError(QStringLiteral("Read Data Error, at: ") + FDataReader->GetPositionText(), e);
}

void TGridDataConverter::SetValueError(int column, const QString &value, const std::exception &e)
{
    ++Status()->FailedCount;
    const QString text = QStringLiteral("Set Value Error, at ") + FDataReader->GetPositionText()
                         + QStringLiteral(", Col: ") + QString::number(column) + QStringLiteral(" [")
                         + FDataReader->GetColumnName(column) + QStringLiteral("]") + QStringLiteral(", Value: ")
                         + value;
    WriteBadRow();
    AddError(text, e);
}

void TGridDataConverter::WriteError(const std::exception &e)
{
    ++Status()->FailedCount;
    QString text = QStringLiteral("Write Data Error, at: ") + FDataReader->GetPositionText() + QStringLiteral("\r\n");
    for (int i = 0; i < FColumnCount; ++i) {
        QString value;
        try {
            value = Trim(FDataReader->GetValue(i));
        } catch (const std::exception &) {
            // Only the error text is at stake here; the row still counts as failed.
        }
        text += QStringLiteral("Col: ") + QString::number(i) + QStringLiteral("  Value: ") + value
                + QStringLiteral("  Length: ") + QString::number(value.size()) + QStringLiteral("\r\n");
    }
    WriteBadRow();
    AddError(text, e);
}

void TGridDataConverter::WriteBadRow()
{
    if (FBadFileCreator)
        FBadFileCreator->WriteRow();
}
