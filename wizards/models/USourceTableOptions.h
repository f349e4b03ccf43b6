// The table of a table source, kept under "SourceTable" (older files:
// "Table"). Schema and show-views are copies taken from the schema options.
#pragma once

#include "convert/UDataConvertModel.h"

#include <QString>

class TSourceTableOptions : public TDataConvertModel
{
public:
    ~TSourceTableOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    // A table name holding "[" or "]" is refused.
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    QString TableName;
    QString SchemaName;
    bool ShowViews = false;
};
