// A table of the target database as the destination of a copy: the schema and
// table options, the per-field items of the field map ("DestFields"), the
// target table's structure read from the dictionary, and the two writers it
// chooses between: the target convert factory's database writer, or the SQL
// file writer when a SQL file is set.
#pragma once

#include "convert/UDestOptions.h"
#include "convert/USessionKeys.h"

#include <memory>

class TDBSide;
class TDBTableStruct;
class TDBWriter;
class TDestSchemaOptions;
class TDestTableOptions;
class TSqlWriter;
class TTableDateFormatMatcher;

class TTableDestOptions : public TDestOptions
{
public:
    TTableDestOptions();
    ~TTableDestOptions() override;

    // Schema keys, table keys, then the keys of Keys().
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    // Reads the target table's structure again.
    void AfterLoad() override;
    QString GetDescription() const override;

    void CreateWriters() override;
    void FreeWriters() override;
    void SelectWriter() override;
    // False for "Struct Only": the item's rows are not copied.
    bool NeedConvert() const override;
    // "DB: " + connection name + ", Table: " + [schema "."] table.
    QString GetDestText() const override;
    QString GetDestItemName() const override;
    // One item per field of the target table, in order.
    void FillItems() override;

    QString GetSchemaName() const;
    void SetSchemaName(const QString &name);
    QString GetTableName() const;
    void SetTableName(const QString &name);
    // The load type as it is saved and run (TDestTableOptions::StoredLoadType).
    QString GetLoadType() const;
    void SetLoadType(const QString &loadType);
    QString GetUpdateKey() const;
    void SetUpdateKey(const QString &key);
    QString GetSqlFileName() const;
    void SetSqlFileName(const QString &fileName);
    QString GetSqlFileEncoding() const;
    void SetSqlFileEncoding(const QString &encoding);
    QStringList GetDBTypes() const;
    QStringList GetAllFieldNames() const;

    TDestSchemaOptions *SchemaOptions() const { return FSchemaOptions.get(); }
    TDestTableOptions *TableOptions() const { return FTableOptions.get(); }
    TDBTableStruct *DestStruct() const { return FDestStruct.get(); }
    TDBWriter *DBWriter() const { return FDBWriter.get(); }
    TSqlWriter *SqlWriter() const { return FSqlWriter.get(); }

    // The key this class adds, declared once: "DestFields" (older files
    // "Fields", read when "DestFields" is empty), the items of the field map.
    static const TSessionKeys<TTableDestOptions> &Keys();

    // The "DestFields" text of the items: name;database type;format;option
    // per item, joined by "|".
    QString DestFieldsText() const;
    // The items of a "DestFields" text. Each entry between "|" is split at
    // ";" when the text holds one, else at the first of ",", "#", "*" it
    // holds; three parts are name;type;option, four name;type;format;option.
    // badEntry is set to the first entry of fewer than three parts (and no
    // item is given), else to -1.
    static QList<TDestItemInfo> ParseDestFields(const QString &text, int &badEntry);
    // Reads a "DestFields" text into the items (replacing them); raises for
    // an entry of fewer than three parts.
    void ReadDestFields(const QString &text, const QString &fileName);

private:
    TDBSide *FSide;
    std::unique_ptr<TDestSchemaOptions> FSchemaOptions;
    std::unique_ptr<TDestTableOptions> FTableOptions;
    std::unique_ptr<TDBTableStruct> FDestStruct;
    std::unique_ptr<TTableDateFormatMatcher> FMatcher;
    std::unique_ptr<TDBWriter> FDBWriter;
    std::unique_ptr<TSqlWriter> FSqlWriter;
};
