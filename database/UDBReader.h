// The provider-neutral part of the database reader: what is read (a table or a
// query), the row count, the column names, the descriptions and the bad-row
// file name. The query-backed reader (TUniDBReader) does the reading.
#pragma once

#include "convert/UDataReader.h"

#include <QString>
#include <QStringList>

class TLobConvertOptions;

class TDBReader : public TDataReader
{
public:
    TDBReader();
    ~TDBReader() override;

    // "Table" or "Query"; set by the source options.
    QString SourceType;
    // What to do with large-object columns (not owned; may be absent).
    TLobConvertOptions *LobOptions = nullptr;
    // The statement that is read.
    QString Sql;
    // The table read (empty for a query source).
    QString SchemaName;
    QString TableName;

    int RowCount() const override;
    int ColumnCount() const override;
    QString GetSourceDescription() const override;
    // "<documents>/Tarnwick/<lower-case table name>_bad.csv"; the folder is
    // made when missing (owner-only when the source file is not readable by
    // others).
    QString GetBadFileName() const override;

    virtual void SetFetchRows(int rows) = 0;
    virtual int GetFetchRows() const = 0;

    const QStringList &FieldNames() const { return FFieldNames; }

protected:
    int RecordCount = 0;
    QStringList FFieldNames;
};

// A table name as a file name: path separators and other characters that
// cannot stand in a file name become "_", so a table called "Muffin/Bread"
// never places its bad-row file outside the folder.
QString BadFileNameOfTable(const QString &tableName);
