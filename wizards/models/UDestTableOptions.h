// The target table of a table destination and how rows are loaded into it:
// "DestTable" (older files: "Table"), "LoadType" as an integer (0 Append,
// 1 Replace, 2 Update, 3 Upsert), "UpdateKey" for Update and Upsert, and the
// SQL file ("SaveToSqlFile", "SqlToSqlEncoding") that takes the statements
// instead of the database when it is set.
#pragma once

#include "convert/USessionKeys.h"

#include <QString>

class TDestTableOptions : public TSessionKeyModel<TDestTableOptions>
{
public:
    ~TDestTableOptions() override;

    // The session keys, each declared once; saving, loading and comparing
    // follow them. An empty load type is saved, compared and run as
    // "Replace"; "UpdateKey" is written only for Update and Upsert. A missing
    // "LoadType" is Append; any other value than 0 to 3 or one of the load
    // type words is refused, naming the file, section and key. Names holding
    // "[" or "]" are refused.
    static const TSessionKeys<TDestTableOptions> &Keys();

    // -1 for a text without a number ("Struct Only").
    static int NumberOfLoadType(const QString &loadType);
    static bool NeedsUpdateKey(const QString &loadType);
    // The load type as it is saved and run: "Replace" for an empty one.
    static QString StoredLoadType(const QString &loadType);

    // A copy of the schema options' name; not saved here.
    QString SchemaName;
    QString TableName;
    // Empty until chosen; see StoredLoadType.
    QString LoadType;
    QString UpdateKey;
    QString SqlFileName;
    QString SqlFileEncoding;
};
