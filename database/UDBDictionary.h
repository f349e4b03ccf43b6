// The metadata questions of one connection: schemas, tables and views, a
// table's field names, column types, full structure, unique columns and
// indexes, the connection's name and the texts of simple statements on a
// table. Metadata is read only through the data-access layer's TUniMetaData
// and queries. Every list or table information handed out belongs to the caller.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <memory>

class TDBHelper;
class TStringList;
class TTableInfo;
class TUniConnection;
class TUniMetaData;

class TDBDictionary : public TObject
{
public:
    TDBDictionary();
    ~TDBDictionary() override;

    virtual void FillIndexes(const QString &schema, const QString &table, TTableInfo &info);
    virtual void GetConstraints(const QString &schema, const QString &table, TTableInfo &info);
    virtual QString ToMetaDataName(const QString &name);
    // The kinds' own answers; the base raises, as calling them on a
    // dictionary that does not provide them is a program error.
    virtual QString GetConnectionName();
    virtual std::unique_ptr<TStringList> GetSchemaNames();
    virtual QString GetDefaultSchemaName();
    virtual std::unique_ptr<TStringList> GetTableNames(const QString &schema);
    virtual std::unique_ptr<TStringList> GetViewNames(const QString &schema);
    // name=type lines in column order.
    virtual std::unique_ptr<TStringList> GetDBFieldTypes(const QString &schema, const QString &table);
    virtual std::unique_ptr<TTableInfo> GetTableInfo(const QString &schema, const QString &table);
    // The columns of single-column unique indexes, in index order.
    virtual std::unique_ptr<TStringList> GetUniqueColumns(const QString &schema, const QString &table);
    virtual QString GetDropTableSql(const QString &schema, const QString &table);

    // Keeps the connection (not owned) and makes the dialect helper of its provider.
    void SetConnection(TUniConnection *connection);
    TUniConnection *Connection() const { return FConnection; }
    TDBHelper &DBHelper() const;

    QString GetProviderName() const;
    QString GetDatabase() const;
    bool SupportsSchema() const;
    QString GetFullTableName(const QString &schema, const QString &table) const;
    QString GetSelectAllSql(const QString &schema, const QString &table) const;
    QString GetCountSql(const QString &schema, const QString &table) const;
    // The table's field names in the database's order; empty when the table
    // cannot be read (never raises for a statement error).
    std::unique_ptr<TStringList> GetFieldNames(const QString &schema, const QString &table);
    bool CanUseRecordCount(const QString &sql) const;

    // The schema the user last chose in the side's object tree.
    QString CurrentSchema;

    // The column's type text as the dictionary reports it ("varchar(50)",
    // "numeric(10,2)", "counter"); forTableInfo adds the table information's
    // extra spellings (varchar2/nvarchar2 lengths, "-1" written "MAX").
    static QString ColumnTypeText(const TUniMetaData &row, bool forTableInfo);

protected:
    // A metadata component of the kind on this connection with the table
    // restrictions set (empty values leave the restriction out).
    std::unique_ptr<TUniMetaData> NewMetaData(const QString &kind, const QString &schema,
                                              const QString &table) const;
    TUniConnection &CheckedConnection() const;

private:
    TUniConnection *FConnection = nullptr;
    std::unique_ptr<TDBHelper> FDbHelper;
};
