// The dictionary of the data-access layer: tables and views through its
// "Tables" metadata, the connection name of the logon history.
#pragma once

#include "database/UDBDictionary.h"

class TUniDBDictionary : public TDBDictionary
{
public:
    TUniDBDictionary() = default;

    QString GetConnectionName() override;
    std::unique_ptr<TStringList> GetTableNames(const QString &schema) override;
    std::unique_ptr<TStringList> GetViewNames(const QString &schema) override;

protected:
    std::unique_ptr<TStringList> GetObjectNames(const QString &schema, const QString &tableType);
};
