// Creates the target table of a one-table copy through the create-table
// dialog: filled with the source table's structure mapped to the target kind,
// or, for a query source, with its fields typed for the target kind.
//
// The dialog lives in the shell, which this layer must not link: the layer
// declares what it needs of the dialog's command (ICreateTableCommand) and the
// shell registers the command's maker at start-up (SetCreateTableCommandMaker).
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <functional>
#include <memory>

class TDBDictionary;
class TSourceOptions;
class TSqlExecutor;
class TTableCreateHelper;
class TTableCreator;
class TTableInfo;

// The create-table dialog's command as the database layer uses it.
class ICreateTableCommand
{
public:
    virtual ~ICreateTableCommand() = default;
    // None of the three is owned.
    virtual void SetDictionary(TDBDictionary *dictionary) = 0;
    virtual void SetHelper(TTableCreateHelper *helper) = 0;
    virtual void SetTableCreator(TTableCreator *creator) = 0;
    // The dialog filled from the helper's mapped fields; true when a table
    // was created.
    virtual bool Execute() = 0;
    // The dialog filled from a table structure (not kept).
    virtual bool ExecuteForTable(const TTableInfo &info) = 0;
    // The table name as last entered in the dialog.
    virtual QString GetTableName() const = 0;
};

using TCreateTableCommandMaker = std::function<std::unique_ptr<ICreateTableCommand>()>;
// Registered by the shell's start-up; an empty maker takes it off.
void SetCreateTableCommandMaker(TCreateTableCommandMaker maker);
bool HasCreateTableCommandMaker();
// A new command; raises "The create-table dialog is not available." when no
// maker is registered (a program without windows registers none).
std::unique_ptr<ICreateTableCommand> CreateCreateTableCommand();

// What a source that is one table of the source database tells the creator:
// its kind, schema and table. The table source options implement it; any
// other source options take the road of the typed fields.
class ITableSourceIdentity
{
public:
    virtual ~ITableSourceIdentity() = default;
    virtual QString SourceDBTypeName() const = 0;
    virtual QString SourceSchemaName() const = 0;
    virtual QString SourceTableName() const = 0;
};

class TDestTableCreator : public TObject
{
public:
    // Bound to the process-wide target side (its dictionary, kind and SQL
    // executor) and the source side's dictionary for the mapping. Raises when
    // either side is not set up or no dialog is registered.
    TDestTableCreator();
    // Bound to the given parts (none owned), for callers that hold their sides.
    TDestTableCreator(TDBDictionary *targetDictionary, const QString &targetDBType, TSqlExecutor *targetExecutor,
                      TDBDictionary *sourceDictionary);
    ~TDestTableCreator() override;

    void SetSourceOptions(TSourceOptions *options) { FSourceOptions = options; }
    // True when the user created a table.
    bool Execute();
    QString GetTableName() const;

    // The schema to create the table in; set by the caller before each run.
    QString DestSchema;

    TTableCreator &TableCreator() { return *FTableCreator; }
    TTableCreateHelper &Helper() { return *FHelper; }

private:
    void Bind(TDBDictionary *targetDictionary, const QString &targetDBType, TSqlExecutor *targetExecutor,
              TDBDictionary *sourceDictionary);
    bool ExecuteForTableSource(const ITableSourceIdentity &table);
    bool ExecuteForFields();

    QString FDestDBType;
    TSourceOptions *FSourceOptions = nullptr;
    TDBDictionary *FSourceDictionary = nullptr;
    std::unique_ptr<ICreateTableCommand> FCommand;
    TSqlExecutor *FExecutor = nullptr;
    std::unique_ptr<TTableCreator> FTableCreator;
    std::unique_ptr<TTableCreateHelper> FHelper;
};
