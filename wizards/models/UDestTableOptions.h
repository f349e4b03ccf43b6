// The target table of a table destination and how rows are loaded into it:
// "DestTable" (older files: "Table"), "LoadType" as an integer (0 Append,
// 1 Replace, 2 Update, 3 Upsert), "UpdateKey" for Update and Upsert, and the
// SQL file ("SaveToSqlFile", "SqlToSqlEncoding") that takes the statements
// instead of the database when it is set.
#pragma once

#include "convert/UDataConvertModel.h"

#include <QString>

class TDestTableOptions : public TDataConvertModel
{
public:
    ~TDestTableOptions() override;

    // An empty load type is saved (and becomes) "Replace".
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    // A missing "LoadType" is Append; any other value than 0 to 3 or one of
    // the load type words is refused, naming the file, section and key.
    // Names holding "[" or "]" are refused.
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    // -1 for a text without a number ("Struct Only").
    static int NumberOfLoadType(const QString &loadType);
    static bool NeedsUpdateKey(const QString &loadType);

    // A copy of the schema options' name; not saved here.
    QString SchemaName;
    QString TableName;
    // Changed by a save of an empty one.
    mutable QString LoadType;
    QString UpdateKey;
    QString SqlFileName;
    QString SqlFileEncoding;
};
