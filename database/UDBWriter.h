// The provider-neutral part of the database writer: it learns the target table
// from a TTableStruct and owns the statement generator that builds its
// statements.
#pragma once

#include "convert/UDataWriter.h"

#include <memory>

class TSqlCreator;
class TTableStruct;

class TDBWriter : public TDataWriter
{
public:
    TDBWriter();
    ~TDBWriter() override;

    // Set by the destination options before every item; not owned.
    void SetTableStruct(TTableStruct *tableStruct);
    TTableStruct *GetTableStruct() const { return TableStruct; }
    TSqlCreator *GetSqlCreator() const { return SqlCreator.get(); }

    QStringList GetFieldNames() const override;
    bool NeedInitBySourceTableStruct() const override;
    bool NeedReadSourceSample() const override;
    void ReadSourceSample(const TSampleRows &rows) override;
    QString GetLoadType() const;

protected:
    TTableStruct *TableStruct = nullptr;
    std::unique_ptr<TSqlCreator> SqlCreator;
};
