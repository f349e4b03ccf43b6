// The schema of the target database that receives a table destination or a
// many-tables copy, kept under "DestSchema" (older files: "Schema").
#pragma once

#include "convert/USessionKeys.h"

#include <QString>

class TDestSchemaOptions : public TSessionKeyModel<TDestSchemaOptions>
{
public:
    // The target dictionary's default schema (empty for Access).
    TDestSchemaOptions();
    ~TDestSchemaOptions() override;

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    static const TSessionKeys<TDestSchemaOptions> &Keys();

    QString SchemaName;
};
