// The Access dictionary: no schemas, and a guess of the primary key (an "id"
// column, else the key columns the database reports).
#pragma once

#include "database/UUniDBDictionary.h"

class TAccessDBDictionary : public TUniDBDictionary
{
public:
    TAccessDBDictionary() = default;

    void GetConstraints(const QString &schema, const QString &table, TTableInfo &info) override;
    std::unique_ptr<TStringList> GetSchemaNames() override;
    QString GetDefaultSchemaName() override;
};
