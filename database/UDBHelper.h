// The SQL dialect of one database kind: how names are quoted, how string
// literals are escaped, transactions and commit interval, parameter markers,
// first-n-rows queries, text-to-date functions and large-object type names.
// Helpers carry no state, so every holder makes its own.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>
#include <memory>

class TStringList;
class TUniConnection;

class TDBHelper : public TObject
{
public:
    TDBHelper() = default;
    ~TDBHelper() override = default;

    virtual QString QuoteName(const QString &name) const;
    virtual QString EscapeString(const QString &text) const;
    virtual bool UseTransaction() const;
    virtual int GetCommitInterval() const;
    // Dialects without an upsert statement raise: asking one for it is a
    // program error, never an empty statement.
    virtual QString GetUpsertSql(const QString &schema, const QString &table,
                                 const QString &updateKey, const QStringList &fieldNames,
                                 const QStringList &valueExprs) const;
    virtual QString GetParamMarker(const QString &paramName, const QString &columnType) const;
    virtual QString GetLobParamMarker(const QString &paramName, const QString &columnType) const;
    virtual QString GetDateKeyword() const;
    // Every dialect must say whether it has one; the base raises.
    virtual bool HasStringToDateFunction() const;
    virtual QString GetStringToDateFunction(const QString &fieldType) const;
    virtual QString GetTestSql() const;
    virtual QString GetTopNSql(const QString &sql, int n) const;
    virtual QString GetClobTypeName() const;
    virtual bool CanUseRecordCount(TUniConnection *connection, const QString &sql) const;
    virtual void AdjustFieldTypes(TStringList &fieldTypes) const;

    // Quoted table name, with the quoted schema and "." in front when the
    // trimmed schema is not empty.
    QString GetFullTableName(const QString &schema, const QString &table) const;
    // Every name quoted, joined by "," without blanks.
    QString QuoteNames(const QStringList &names) const;
};

// The dialect helper of a kind or provider name ("Access"), made through the
// class registry under the kind's qualified class name.
std::unique_ptr<TDBHelper> CreateDBHelperForKind(const QString &kind);
