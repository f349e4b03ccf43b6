// The target side of the many-tables copy: a schema of the target database
// that receives the tables, how they are loaded, and which tables it holds
// already (a destination that is not among them is created by the copy).
#pragma once

#include "wizards/models/UDestSetContainOptions.h"

#include <QStringList>
#include <memory>

class TDBSide;
class TDestBatchDBOptions;
class TDestSchemaOptions;

class TSchemaContainOptions : public TDestSetContainOptions
{
public:
    // Takes the process-wide target side; the table list is read when the
    // side is connected.
    TSchemaContainOptions();
    ~TSchemaContainOptions() override;

    // The schema's keys ("DestSchema"), then the load type ("LoadType").
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    // The existing tables are read again.
    void AfterLoad() override;

    // The item options must be table destination options; the destination
    // name is used as it is.
    void SelectItem(TDestOptions *itemDestOptions, const TReferableItems &items) override;
    void ConfigureItem(TDestOptions *itemDestOptions, const QString &tableName);
    // Not among the existing tables (ignoring case, as the database does).
    bool IsNewItem(const QString &name) const override;
    // The schema, or the target database when the schema is empty.
    QString GetDestText() const override;

    void RefreshTables();
    const QStringList &ExistingTables() const { return FTables; }
    QString GetSchemaName() const;
    QString GetLoadType() const;

    TDestSchemaOptions *SchemaOptions() const { return FSchemaOptions.get(); }
    TDestBatchDBOptions *BatchOptions() const { return FBatchOptions.get(); }

private:
    std::unique_ptr<TDestSchemaOptions> FSchemaOptions;
    std::unique_ptr<TDestBatchDBOptions> FBatchOptions;
    QStringList FTables;
    TDBSide *FSide;
};
