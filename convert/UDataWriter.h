// The row sink of a conversion: the record loop hands it one row at a time,
// value by value, between BeginRecord and Write. Database writers and file
// writers (bad-row files among them) implement it; every hook but the field
// names has a do-nothing default.
#pragma once

#include "RtlObject.h"
#include "UDataReader.h"

#include <QString>
#include <QStringList>

class TTableStruct;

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
    virtual void BeginRecord();
    // One value of the current row; raises when the value cannot be taken.
    virtual void SetValue(int column, const QString &value);
    // Writes the current row; raises when it cannot be written.
    virtual void Write();
    virtual QString GetTargetDescription() const;
    virtual bool NeedInitBySourceTableStruct() const;
    // The writer learns the source's column names, types and formats.
    virtual void InitBySourceTableStruct(TTableStruct *sourceStruct);
    virtual bool NeedReadSourceSample() const;
    virtual void ReadSourceSample(const TSampleRows &rows);

    // "DataWriter class <class>\r\n Desc: <target description>".
    QString GetClassDescription() const;
};
