// A table (or view) of the source database as the source of a copy: the
// schema and table options, the reader of the source convert factory that
// reads the chosen columns, and the table's structure read from the
// dictionary. In many-item copies the item map points it at each table.
#pragma once

#include "database/UDestTableCreator.h"
#include "convert/USourceOptions.h"

#include <memory>

class TDBHelper;
class TDBReader;
class TDBSide;
class TDBTableStruct;
class TSourceSchemaOptions;
class TSourceTableOptions;

class TTableSourceOptions : public TSourceOptions, public ITableSourceIdentity
{
public:
    TTableSourceOptions();
    ~TTableSourceOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    // Column names and the table name holding "[" or "]" are refused.
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    QString GetDescription() const override;

    std::unique_ptr<TTableStruct> CreateTableStruct() override;
    // The reader itself: its statement already names the chosen columns.
    TDataReader *DataReader() override;
    std::unique_ptr<TDataReader> CreateDataReader() override;
    // Reads the chosen columns (GetSelectSql).
    void ConfigDataReader() override;
    // Reads every column, for the first look at the table.
    void PrepareDataReader() override;
    void ApplySelectedNames() override;
    // Stored column names decide the selection: the indexes are rebuilt from
    // them, and a name the table no longer has fails the item.
    void ValidateColumns() override;
    // "DB: " + connection name + ", Table: " + [schema "."] table.
    QString GetSourceText() const override;
    QString GetItemName() const override;
    // The table name and both item-name texts.
    void SetItemName(const QString &name) override;
    void SetParam(const QString &key, const QString &value) override;
    QString GetParam(const QString &key) const override;

    // "select " + the quoted chosen column names joined by "," + " from " +
    // the full table name.
    QString GetSelectSql() const;
    QString GetFullTableName() const;

    QString GetSchemaName() const;
    QString GetTableName() const;
    void SetSchemaName(const QString &name);
    QString GetDBType() const;

    // What the destination-table creator maps the target table from.
    QString SourceDBTypeName() const override { return GetDBType(); }
    QString SourceSchemaName() const override { return GetSchemaName(); }
    QString SourceTableName() const override { return GetTableName(); }

    TSourceSchemaOptions *SchemaOptions() const { return FSchemaOptions.get(); }
    TSourceTableOptions *TableOptions() const { return FTableOptions.get(); }
    TDBTableStruct *DBTableStruct() const;
    TDBReader *DBReader() const;

private:
    // Sessions of the unload kind name their columns in "SelectedFields" or
    // "UnloadFields" as a comma list of quoted names.
    void LoadUnloadFields(const QString &fileName, const QString &sectionName);
    void ConfigReader(const QString &sql);

    TDBSide *FSide;
    std::unique_ptr<TSourceSchemaOptions> FSchemaOptions;
    std::unique_ptr<TSourceTableOptions> FTableOptions;
    std::unique_ptr<TDBHelper> FHelper;
};
