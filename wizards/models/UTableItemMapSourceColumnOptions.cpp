/*
 * Reads the chosen table names from a session and hands them to SetItemNames, which sets up the
 * source side of the item map.
 */
#include "wizards/models/UTableItemMapSourceColumnOptions.h"

#include "platform/rtl/IniFiles.h"
#include "wizards/models/USessionNameCheck.h"
#include "wizards/models/USourceItemsOptions.h"

TTableItemMapSourceColumnOptions::~TTableItemMapSourceColumnOptions() = default;

namespace {
// The first of "SelectedItems", "SelectedTables" and "Tables" that names a
// table.
QStringList ReadSelectedTables(const TStoredKey &stored, const TTableItemMapSourceColumnOptions &)
{
    for (const QString &key : {stored.Key, QStringLiteral("SelectedTables"), QStringLiteral("Tables")}) {
        // The key that supplied the names goes into the check, so an error points at the key
        // really read and not at "SelectedItems".
        const QStringList names = ReadCommaListKey(stored.Ini, stored.Section, key);
        if (!names.isEmpty()) {
            CheckSessionNames(names, QStringLiteral("source table"), key, stored.FileName);
            return names;
        }
    }
    return {};
}
} // namespace

const TSessionKeys<TTableItemMapSourceColumnOptions> &TTableItemMapSourceColumnOptions::Keys()
{
    using T = TTableItemMapSourceColumnOptions;
    // The key has no function to produce its text, and its comparison always answers equal, so it
    // can never make two columns differ.
    static const TSessionKeys<T> keys = TSessionKeys<T>().KeyOf<QStringList>(
        QStringLiteral("SelectedItems"), nullptr, &ReadSelectedTables,
        [](T &column, const QStringList &names) { column.SetItemNames(names); },
        [](const T &, const T &) { return true; });
    return keys;
}

void TTableItemMapSourceColumnOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    Keys().Load(*this, fileName, sectionName);
}
