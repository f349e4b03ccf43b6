// Creates target tables without a dialog, for the many-tables copy: from a
// mapped source table (indexes created on request, after the rows are in) or
// from a list of fields.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <memory>

class TDBDictionary;
class TSqlExecutor;
class TStringList;
class TTableCreator;

class TCreateDestTableCommand : public TObject
{
public:
    // executor: the target side's SQL executor; destDBType: the target side's
    // kind name; sourceDictionary: the source side's dictionary, which the
    // mapper reads. None is owned.
    TCreateDestTableCommand(TSqlExecutor *executor, const QString &destDBType,
                            TDBDictionary *sourceDictionary);
    ~TCreateDestTableCommand() override;

    // Maps the source table and runs the create statement alone; the index
    // statements wait for CreateIndexes. Returns the target table name as passed.
    QString CreateFromTable(const QString &sourceDBType, const QString &sourceSchema,
                            const QString &sourceTable, const QString &destDBType,
                            const QString &destSchema, const QString &destTable);
    void CreateIndexes();
    // A table from name=type lines (a line without "=" is a name of the
    // default type). Returns the cleaned table name.
    QString CreateFromFields(const QString &schema, const QString &tableName, const TStringList &fields);

    TTableCreator &TableCreator() { return *FTableCreator; }

private:
    TSqlExecutor *FExecutor;
    TDBDictionary *FSourceDictionary;
    std::unique_ptr<TTableCreator> FTableCreator;
};
