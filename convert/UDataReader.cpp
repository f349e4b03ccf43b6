/*
 * Gives a reader the behaviour it has until it overrides a hook: values travel as the text of
 * GetValue, the typed and thin roads are declined, and OpenEx and OpenFirst both end in Open.
 */
#include "convert/UDataReader.h"

TDataReader::~TDataReader() = default;

int TDataReader::RowNo() const
{
    return FRowNo;
}

QString TDataReader::GetPositionText() const
{
    return QStringLiteral(" Row ") + QString::number(RowNo());
}

bool TDataReader::GetHeaderFlag() const
{
    return FHeaderFlag;
}

QString TDataReader::GetClassDescription() const
{
    return QStringLiteral("DataReader class ") + ClassName() + QStringLiteral("\r\n")
           + QStringLiteral(" Desc: ") + GetSourceDescription();
}

void TDataReader::OpenEx()
{
    Open();
}

void TDataReader::OpenFirst(int rows)
{
    Q_UNUSED(rows);
    Open();
}

TFieldType TDataReader::TypedValueType(int) const
{
    return ftUnknown;
}

bool TDataReader::TypedValue(int, QVariant &) const
{
    return false;
}

TUniQuery *TDataReader::EngineValueSource(int, int &) const
{
    return nullptr;
}

QString TDataReader::FilteredValue(int column) const
{
    return GetValue(column);
}

void TDataReader::GetRowFileValue(int column, TRowFileValue &value) const
{
    // Every field is set, so a value object reused from another column cannot keep old Raw bytes,
    // which HasRaw would make win over Text.
    value.IsNull = false;
    value.HasRaw = false;
    value.Raw.clear();
    value.Text = GetValue(column);
}

bool TDataReader::IsRowCountUnknown() const
{
    return RowCount() == -1;
}
