/*
 * Lets a concrete writer override only the hooks it needs; the rest do nothing, give a fixed
 * answer, or pass to another hook. The typed and direct roads are declined, so by default values
 * arrive through SetValue.
 */
#include "convert/UDataWriter.h"

TDataWriter::~TDataWriter() = default;

void TDataWriter::BeforeWork() {}
void TDataWriter::AfterWork() {}

void TDataWriter::AbandonWork()
{
    AfterWork();
}

void TDataWriter::StopWork()
{
    // A stopped run falls through AbandonWork to AfterWork, so a writer that overrides just
    // AfterWork gets its closing step on all three endings.
    AbandonWork();
}
void TDataWriter::BeginRecord() {}

void TDataWriter::SetValue(int column, const QString &value)
{
    Q_UNUSED(column);
    Q_UNUSED(value);
}

void TDataWriter::SetSourceFieldType(int, TFieldType) {}

bool TDataWriter::TakesTypedValues(int, TFieldType)
{
    return false;
}

void TDataWriter::SetTypedValue(int column, const QVariant &)
{
    throw Exception(QStringLiteral("The writer takes no typed value (column ") + QString::number(column)
                    + QStringLiteral(")."));
}

bool TDataWriter::TakesDirectValues(int, TUniQuery *, int)
{
    return false;
}

const std::vector<char> &TDataWriter::SetDirectValues()
{
    // This call stands in for BeginRecord, so it must begin the row too; the empty vector reports
    // no column as set.
    BeginRecord();
    static const std::vector<char> none;
    return none;
}

void TDataWriter::Write() {}

QString TDataWriter::GetTargetDescription() const
{
    return QString();
}

bool TDataWriter::NeedInitBySourceTableStruct() const
{
    return true;
}

void TDataWriter::InitBySourceTableStruct(TTableStruct *sourceStruct)
{
    Q_UNUSED(sourceStruct);
}

bool TDataWriter::NeedReadSourceSample() const
{
    return false;
}

void TDataWriter::ReadSourceSample(const TSampleRows &rows)
{
    Q_UNUSED(rows);
}

QString TDataWriter::GetClassDescription() const
{
    return QStringLiteral("DataWriter class ") + ClassName() + QStringLiteral("\r\n")
           + QStringLiteral(" Desc: ") + GetTargetDescription();
}
