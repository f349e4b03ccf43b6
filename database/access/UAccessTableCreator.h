// The Access table creator: Access type words, 64-character field and index
// names, no default values or auto-increment clause in statements (an
// auto-numbered column is made by its type "Counter").
#pragma once

#include "database/UTableCreator.h"

class TAccessTableCreator : public TTableCreator
{
public:
    TAccessTableCreator() = default;

    QString GetSqlTypeName(const QString &type) override;
    int MaxFieldNameLength() override;
    bool SupportsDefaultValue() override;
    // Access's own rule of names (length, blanks, ". ! ` [ ]", controls).
    QString RefusedTableName(const QString &name) override;

protected:
    std::unique_ptr<TDBHelper> CreateDBHelper() override;
    QString GetDefaultClause() override;
    QString GetAutoIncrementClause() override;
    void FillTypeList() override;
    void FillNonKeyTypes() override;
};
