#include "wizards/models/UTableItemMapSourceColumnOptions.h"

#include "platform/rtl/IniFiles.h"
#include "wizards/models/USessionNameCheck.h"
#include "wizards/models/USourceItemsOptions.h"

TTableItemMapSourceColumnOptions::~TTableItemMapSourceColumnOptions() = default;

void TTableItemMapSourceColumnOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    QStringList names;
    for (const QString &key :
         {QStringLiteral("SelectedItems"), QStringLiteral("SelectedTables"), QStringLiteral("Tables")}) {
        names = ReadCommaListKey(ini, sectionName, key);
        if (!names.isEmpty()) {
            CheckSessionNames(names, QStringLiteral("source table"), key, fileName);
            break;
        }
    }
    SetItemNames(names);
}
