/*
 * Answers questions about the target table from the struct last set; while none is set, the
 * answers are an empty list, an empty text or false.
 */
#include "database/UDBWriter.h"

#include "database/USqlCreator.h"
#include "convert/UTableStruct.h"

TDBWriter::TDBWriter() : SqlCreator(std::make_unique<TSqlCreator>())
{
}

TDBWriter::~TDBWriter() = default;

void TDBWriter::SetTableStruct(TTableStruct *tableStruct)
{
    TableStruct = tableStruct;
    // The generator gets the same pointer, null included, so that both work from one table.
    SqlCreator->SetTableStruct(tableStruct);
}

QStringList TDBWriter::GetFieldNames() const
{
    return TableStruct ? TableStruct->FieldNames.ToStringList() : QStringList();
}

bool TDBWriter::NeedInitBySourceTableStruct() const
{
    return false;
}

bool TDBWriter::NeedReadSourceSample() const
{
    return TableStruct && TableStruct->HasAutoDetectDateFormat();
}

void TDBWriter::ReadSourceSample(const TSampleRows &rows)
{
    if (TableStruct)
        TableStruct->ReadSourceSample(rows);
}

QString TDBWriter::GetLoadType() const
{
    return TableStruct ? TableStruct->LoadType : QString();
}
