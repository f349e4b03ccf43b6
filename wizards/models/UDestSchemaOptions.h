// The schema of the target database that receives a table destination or a
// many-tables copy, kept under "DestSchema" (older files: "Schema").
#pragma once

#include "convert/UDataConvertModel.h"

#include <QString>

class TDestSchemaOptions : public TDataConvertModel
{
public:
    // The target dictionary's default schema (empty for Access).
    TDestSchemaOptions();
    ~TDestSchemaOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    QString SchemaName;
};
