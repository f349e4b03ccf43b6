// The table of a table source, kept under "SourceTable" (older files:
// "Table"). Schema and show-views are copies taken from the schema options.
#pragma once

#include "convert/USessionKeys.h"

#include <QString>

class TSourceTableOptions : public TSessionKeyModel<TSourceTableOptions>
{
public:
    ~TSourceTableOptions() override;

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    // A table name holding "[" or "]" is refused.
    static const TSessionKeys<TSourceTableOptions> &Keys();

    QString TableName;
    QString SchemaName;
    bool ShowViews = false;
};
