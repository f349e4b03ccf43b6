/*
 * Holds the target schema name for a session and starts it from the target dictionary's default.
 */
#include "wizards/models/UDestSchemaOptions.h"

#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"

TDestSchemaOptions::TDestSchemaOptions()
{
    // Raises when no target side is set up; with a side that is not connected, SchemaName stays
    // empty and the dictionary is not asked.
    TDBSide &side = RequireTargetDBSide();
    if (side.IsConnected())
        SchemaName = side.RequireDictionary().GetDefaultSchemaName();
}

TDestSchemaOptions::~TDestSchemaOptions() = default;

const TSessionKeys<TDestSchemaOptions> &TDestSchemaOptions::Keys()
{
    using T = TDestSchemaOptions;
    static const TSessionKeys<T> keys = TSessionKeys<T>().Key(QStringLiteral("DestSchema"), &T::SchemaName,
                                                               RenamedTextKeyForm(QStringLiteral("Schema")));
    return keys;
}
