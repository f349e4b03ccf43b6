// The import settings of "config.ini" in the program's folder under the
// user's application data: section "DBImport", key "DefaultFieldType", the
// type new columns get when they have none. Read once at start-up; never
// written.
#pragma once

#include <QString>

class TDBImportSettings
{
public:
    TDBImportSettings() = delete;

    // The process-wide value ("" when the settings file or key is missing).
    static QString DefaultFieldType();

    // Reads the settings file of the program's folder again. A folder that
    // cannot be made counts as no settings file, so a broken application-data
    // folder never stops the start.
    static void Load();
    // Reads the given file (missing: the value becomes "").
    static void LoadFromFile(const QString &fileName);
    // The settings file "config.ini" of the program's folder ("" when the
    // folder cannot be made).
    static QString ConfigFileName();
    // Forgets the value (the unit's shut-down).
    static void Clear();
};
