/*
 * Binds the table name to its session key, with the bracket check wrapped around the form that
 * also knows the older key name.
 */
#include "wizards/models/USourceTableOptions.h"

#include "wizards/models/USessionNameCheck.h"

TSourceTableOptions::~TSourceTableOptions() = default;

const TSessionKeys<TSourceTableOptions> &TSourceTableOptions::Keys()
{
    using T = TSourceTableOptions;
    static const TSessionKeys<T> keys = TSessionKeys<T>().Key(
        QStringLiteral("SourceTable"), &T::TableName,
        NameCheckedKeyForm(RenamedTextKeyForm(QStringLiteral("Table")), QStringLiteral("source table")));
    return keys;
}
