/*
 * Readies one source-to-destination copy at a time. Prepare gets the reader, takes or keeps the
 * writer, and may put a row-range view in front of the reader, so FDataReader points either at the
 * source options' reader or at FPartRowReader. DoAfterDataReaderOpen follows once the reader is
 * open; it hands the reader to the bad-row file and compares the column counts. The writer pointer
 * outlives a single item: many-to-one items share it until StartRun clears it.
 */
#include "convert/UConvertItem.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UBadFileCreator.h"
#include "convert/UConvertMiscOptions.h"
#include "convert/UConvertRowsSelectOptions.h"
#include "convert/UDataReader.h"
#include "convert/UDataWriter.h"
#include "convert/UDestOptions.h"
#include "foundation/ULog.h"
#include "convert/UPartRowDataReader.h"
#include "convert/USourceOptions.h"

TConvertItem::TConvertItem() : FBadFileCreator(std::make_unique<TBadFileCreator>()) {}

TConvertItem::~TConvertItem() = default;

TBadFileCreatorIntf *TConvertItem::GetBadFileCreator() const
{
    return FBadFileCreator.get();
}

void TConvertItem::StartRun()
{
    // Without this, a run whose first item to prepare is a later many-to-one item would keep the
    // old pointer and skip the destination's PrepareConvert.
    FDataWriter = nullptr;
}

void TConvertItem::CheckOptions() const
{
    // All four are checked before Prepare uses any; NeedConvert and GetErrorsToAllow do no such
    // check and rely on the options being set.
    if (!SourceOptions || !DestOptions || !RowsSelectOptions || !MiscOptions)
        throw Exception(QStringLiteral("The convert item has no options: select an item first"));
}

void TConvertItem::Prepare()
{
    CheckOptions();
    // The previous item's view goes first: it wraps a reader that the source
    // options are about to configure again.
    FDataReader = nullptr;
    FPartRowReader.reset();

    TLog::Global()->Debug(QStringLiteral("SourceOptions.PrepareConvert"));
    TLog::GetLogger(QStringLiteral("cmdline"))->Info(QStringLiteral("SourceOptions.PrepareConvert"));
    SourceOptions->PrepareConvert();

    TLog::Global()->Debug(QStringLiteral("SourceOptions.DataReader"));
    FDataReader = SourceOptions->DataReader();

    // The later items of a many-to-one run keep writing through the first
    // item's writer; a later item prepares its own only when no item of this
    // run got that far.
    if (!DestOptions->IsLaterManyToOneItem() || !FDataWriter) {
        TLog::Global()->Debug(QStringLiteral("DestOptions.PrepareConvert"));
        DestOptions->PrepareConvert();
        TLog::Global()->Debug(QStringLiteral("DestOptions.DataWriter"));
        FDataWriter = DestOptions->DataWriter();
    }
    if (!FDataWriter)
        throw Exception(QStringLiteral("The destination options chose no writer"));

    TLog::Global()->Debug(QStringLiteral("ConfigDataReaderWithConvertRowsSelectOptions"));
    ConfigDataReaderWithConvertRowsSelectOptions();

    if (FDataWriter->NeedInitBySourceTableStruct()) {
        TLog::Global()->Debug(QStringLiteral("FDataWriter.InitBySourceTableStruct"));
        FDataWriter->InitBySourceTableStruct(SourceOptions->TableStruct());
    }
    // The writer is asked only in a batch; a single item passes it no sample from here.
    if (Batch && FDataWriter->NeedReadSourceSample()) {
        TLog::Global()->Debug(QStringLiteral("FDataWriter.ReadSourceSample"));
        FDataWriter->ReadSourceSample(SourceOptions->SampleRowsOfFields());
    }

    TLog::Global()->Debug(SourceOptions->GetDescription());
    TLog::Global()->Debug(DestOptions->GetDescription());
    TLog::Global()->Debug(FDataReader->GetClassDescription());
    TLog::Global()->Debug(FDataWriter->GetClassDescription());
}

void TConvertItem::ConfigDataReaderWithConvertRowsSelectOptions()
{
    if (LowerCase(RowsSelectOptions->LoadRowsType) != QLatin1String("part"))
        return;
    const int skipRows = RowsSelectOptions->SkipRows;
    // A reader that counts before it opens is checked here; the row view
    // checks again on opening, against the count the reader then knows.
    const int total = FDataReader->RowCount();
    // With 10 rows, skipping 10 raises (10 < 11) and skipping 9 leaves one row. A count of zero or
    // less is not judged here. The 64-bit sum cannot overflow even when SkipRows is the largest
    // int.
    if (total > 0 && qint64(total) < qint64(skipRows) + 1)
        throw Exception(QStringLiteral("Error: Skip rows (") + QString::number(skipRows)
                        + QStringLiteral(") >= Total rows (") + QString::number(total) + QLatin1Char(')'));
    FPartRowReader = TPartRowDataReader::ForRange(FDataReader, skipRows, RowsSelectOptions->LoadRows);
    // From here on callers get the view; this object owns it, but not the reader it wraps.
    FDataReader = FPartRowReader.get();
}

void TConvertItem::DoAfterDataReaderOpen()
{
    // SetReader takes the column count and names at once, so it belongs after the opening, not in
    // Prepare.
    FBadFileCreator->SetReader(FDataReader);
    CheckColumnCount();
}

void TConvertItem::CheckColumnCount() const
{
    const int readCount = FDataReader->ColumnCount();
    const int writeCount = FDataWriter->GetWriteColumnCount();
    // Equal counts pass, and so do spare writer columns: 5 read into 7 is fine, 7 into 5 raises.
    if (writeCount < readCount)
        throw Exception(QString::asprintf("ReadColumnCount: %d > WriteColumnCount: %d, "
                                          "SourceOptions.SelectedColumnCount: %d, "
                                          "SourceOptions.OriginColumnCount: %d. ",
                                          readCount, writeCount, SourceOptions->SelectedColumnCount(),
                                          SourceOptions->OriginColumnCount()));
}

bool TConvertItem::NeedConvert() const
{
    return DestOptions->NeedConvert();
}

int TConvertItem::GetErrorsToAllow() const
{
    return MiscOptions->ErrorsToAllow;
}
