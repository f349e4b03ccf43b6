// The Access dialect: names in square brackets, "select top n", "Memo" as the
// character large-object type, no text-to-date function.
#pragma once

#include "database/UDBHelper.h"

class TAccessDBHelper : public TDBHelper
{
public:
    TAccessDBHelper() = default;

    // "[" + name + "]"; a name already in brackets is returned unchanged. Access
    // cannot escape a bracket inside a bracketed name, so any other name that
    // holds "[" or "]" is refused: passing it on would let the name end the
    // quoting and change the statement.
    QString QuoteName(const QString &name) const override;
    bool HasStringToDateFunction() const override;
    QString GetTopNSql(const QString &sql, int n) const override;
    QString GetClobTypeName() const override;
};

// True when the name is one or more bracketed parts joined by "." whose
// insides hold no bracket ("[Orders]", "[a].[b]").
bool IsBracketQuotedName(const QString &name);
