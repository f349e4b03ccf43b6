// The vocabulary of database kinds and the small routines the database layer
// shares: kind words and provider names, the qualified class name of a
// kind's class for a role, tests for null and "not available" texts, the
// text of a date or time field, a column's parameter name and a connection's
// name. The field-type class tests (IsBlobFieldType ...) live with the
// field types in DB.h, since the conversion layer needs them too.
#pragma once

#include "platform/dac/DB.h"

#include <QString>

class TUniConnection;

// "postgres" -> "Postgres", "sql server" -> "MsSql", "mysql" -> "Mysql",
// "sqlite" -> "Sqlite", "dbf" -> "DBF" (lower-cased substrings in that
// order); any other text unchanged.
QString NormalizeDBType(const QString &text);
// Exact: "MsSql" -> "SQL Server", "Mysql" -> "MySQL", "Postgres" ->
// "PostgreSQL", "Sqlite" -> "SQLite"; any other text unchanged.
QString GetDBTypeDisplayName(const QString &kind);
// Exact: "My" -> "Mysql", "Ora" -> "Oracle", "PG" -> "Postgres", "Sql" ->
// "MsSql", "Mdb" -> "Access"; any other text unchanged.
QString ShortCodeToDBType(const QString &code);
// The class of kind k = NormalizeDBType(kind) for a role: the name its
// descriptor lists (UDBKindRegistry.h) when k is registered, else
// "U" + k + role + "." + "T" + k + role.
QString GetDBClassName(const QString &kind, const QString &role);

// Contains "varchar", "(" and ")" (case-sensitive).
bool ContainsSizedVarchar(const QString &typeText);

// ftDate "yyyy-mm-dd", ftTime "hh:nn:ss", ftDateTime "yyyy-mm-dd hh:nn:ss",
// ftTimeStamp / ftTimeStampOffset the SQL time-stamp texts; any other type
// the field's own text.
QString GetFieldValueText(const TField &field);

// The parameter name of a column: characters that cannot stand in a
// parameter name become "_", line breaks are dropped, the text is cut at
// its first "/", "p_" goes in front, the result is cut to 28 characters and
// "_0" appended ("Unit Price" -> "p_Unit_Price_0").
QString MakeParamName(const QString &columnName);

// user + "@", server + ":", port + ":" (when above 0), database; one
// trailing ":" removed.
QString GetConnectionName(const TUniConnection &connection);

// Closes and opens a connection whose provider name is exactly "DBF".
void ReopenDBFConnection(TUniConnection &connection);
