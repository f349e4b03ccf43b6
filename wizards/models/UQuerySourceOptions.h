// A query of the source database as the source of a copy: the SQL text the
// user typed, the reader over the source connection that runs it, and the
// structure of its result. Opening a session runs the query once for its
// column names and first rows, so only statements that return rows and change
// nothing are run; anything else is refused with a message.
#pragma once

#include "convert/USourceOptions.h"

#include <memory>

class TDBReader;
class TDBTableStruct;
class TSourceQueryOptions;
class TUniConnection;

class TQuerySourceOptions : public TSourceOptions
{
public:
    TQuerySourceOptions();
    ~TQuerySourceOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    QString GetDescription() const override;

    // A structure bound to the process-wide source side.
    std::unique_ptr<TTableStruct> CreateTableStruct() override;
    // A reader of the process-wide source convert factory.
    std::unique_ptr<TDataReader> CreateDataReader() override;
    // The reader runs the trimmed text without one trailing ";".
    void ConfigDataReader() override;
    // The structure of the query's result.
    void ApplySelectedNames() override;
    // The SQL text; from 85 characters on its first 80 and " ...".
    QString GetSourceText() const override;
    QString GetItemName() const override;
    void SetItemName(const QString &name) override;
    void SetParam(const QString &key, const QString &value) override;
    QString GetParam(const QString &key) const override;

    QString GetSql() const;
    void SetSql(const QString &sql);
    // The text the reader runs: trimmed, one trailing ";" removed.
    QString ReaderSql() const;
    static QString ReaderSqlOf(const QString &sql);
    // Refuses (CheckRowReturningQuery on the process-wide source side) a text
    // that would not simply return rows, as the reader would run it.
    static void CheckSourceQuery(const QString &sql);

    TSourceQueryOptions *QueryOptions() const { return FQueryOptions.get(); }
    TDBTableStruct *DBTableStruct() const;
    TDBReader *DBReader() const;

private:
    std::unique_ptr<TSourceQueryOptions> FQueryOptions;
};

// Refuses, before anything runs, a statement that would not simply return
// rows: no statement, more than one, one that returns no rows, or one that
// the engine reports as changing data ("Only a query that returns rows
// without changing data can be a copy source: ..."). The statement is only
// compiled, never run. Each refusal, the engine's own words on a text it
// cannot compile included, is the user's to put right (EUserFailure): the
// windows say it in a plain message.
void CheckRowReturningQuery(TUniConnection *connection, const QString &sql);
