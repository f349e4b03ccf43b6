// One table's structure as name-keyed lists: filled by the dictionary from the
// database, by the create-table dialog from its grids, turned into a target
// table's by the table mapper and into statements by the table creator.
//
// Flags are "-1"/"0" (some writers use "false"); readers take "true" in any
// case and any non-zero number as true. The name=value lists are keyed by the
// column name as written in Columns (and by the index name); names compare
// ignoring case and an empty value removes the line.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/RtlObject.h"

#include <QString>

class TTableInfo : public TObject
{
public:
    TTableInfo() = default;
    ~TTableInfo() override = default;

    QString Schema;
    QString TableName;
    TStringList Columns;        // column names in table order
    TStringList Types;          // name=type text
    TStringList NotNull;        // name=flag
    TStringList PrimaryKey;     // name=flag
    TStringList AutoIncrement;  // name=flag
    TStringList Defaults;       // name=default value text
    TStringList IndexColumns;   // index name=column names joined by ","
    TStringList IndexKinds;     // index name="UNIQUE" or "NON_UNIQUE"

    // The flag texts of the lists.
    static QString FlagText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }
    // "true" in any case or a non-zero number; anything else is false.
    static bool IsTrueFlag(const QString &text);

    bool IsNotNull(const QString &column) const { return IsTrueFlag(NotNull.Values(column)); }
    bool IsPrimaryKey(const QString &column) const { return IsTrueFlag(PrimaryKey.Values(column)); }
    bool IsAutoIncrement(const QString &column) const { return IsTrueFlag(AutoIncrement.Values(column)); }
};
