/*
 * Passes calls through to a wrapped reader, so a subclass overrides just those whose rows, columns
 * or values it changes. Moving the filter moves the inner reader itself, and the row number and
 * position text are the inner reader's.
 */
#include "convert/UFilterDataReader.h"

#include "platform/rtl/Exception.h"

TFilterDataReader::TFilterDataReader(TDataReader *inner) : FInner(inner)
{
    // Refused here because the forwarding methods use the pointer unchecked.
    if (!FInner)
        throw Exception(QStringLiteral("FilterDataReader: no reader to wrap"));
}

TFilterDataReader::~TFilterDataReader() = default;

int TFilterDataReader::RowNo() const { return FInner->RowNo(); }
QString TFilterDataReader::GetPositionText() const { return FInner->GetPositionText(); }
bool TFilterDataReader::GetHeaderFlag() const { return FInner->GetHeaderFlag(); }

QString TFilterDataReader::GetClassDescription() const
{
    return QStringLiteral("FilterDataReader class ") + ClassName() + QStringLiteral("\r\n")
           + QStringLiteral(" ") + FInner->GetClassDescription();
}

void TFilterDataReader::Open() { FInner->Open(); }
void TFilterDataReader::Close() { FInner->Close(); }
void TFilterDataReader::GotoIndex(int row) { FInner->GotoIndex(row); }
bool TFilterDataReader::HasNext() const { return FInner->HasNext(); }
void TFilterDataReader::Next() { FInner->Next(); }
QString TFilterDataReader::GetColumnName(int column) const { return FInner->GetColumnName(column); }
QString TFilterDataReader::GetValue(int column) const { return FInner->GetValue(column); }
void TFilterDataReader::GetRowFileValue(int column, TRowFileValue &value) const
{
    // The base default would keep just GetValue's text and lose the inner reader's nulls and raw
    // bytes.
    FInner->GetRowFileValue(column, value);
}
QString TFilterDataReader::FilteredValue(int column) const { return FInner->FilteredValue(column); }
// A subclass that changes a column in FilteredValue must also answer for it here, in TypedValue
// and in EngineValueSource, or a writer on those roads receives the inner reader's unchanged
// value.
TFieldType TFilterDataReader::TypedValueType(int column) const { return FInner->TypedValueType(column); }
bool TFilterDataReader::TypedValue(int column, QVariant &value) const { return FInner->TypedValue(column, value); }
TUniQuery *TFilterDataReader::EngineValueSource(int column, int &rowColumn) const
{
    return FInner->EngineValueSource(column, rowColumn);
}
// This counts the inner reader's rows, so a subclass that drops rows needs its own count, or -1
// when it cannot tell.
int TFilterDataReader::RowCount() const { return FInner->RowCount(); }
int TFilterDataReader::ColumnCount() const { return FInner->ColumnCount(); }
QString TFilterDataReader::GetSourceDescription() const { return FInner->GetSourceDescription(); }
QString TFilterDataReader::GetBadFileName() const { return FInner->GetBadFileName(); }
QString TFilterDataReader::GetSourceFileName() const { return FInner->GetSourceFileName(); }
