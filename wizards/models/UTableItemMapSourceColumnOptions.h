// The source column of the many-tables item map: its rows start as one
// included row per chosen table ("SelectedItems", older files
// "SelectedTables" or "Tables"); the destination column then fills in the
// destinations. It writes nothing itself.
#pragma once

#include "convert/USessionKeys.h"
#include "wizards/models/UItemMapSourceColumnOptions.h"

class TTableItemMapSourceColumnOptions : public TItemMapSourceColumnOptions
{
public:
    ~TTableItemMapSourceColumnOptions() override;

    // The key it reads, declared once ("SelectedItems", which the source set
    // writes; nothing is compared here: the item map compares its rows).
    static const TSessionKeys<TTableItemMapSourceColumnOptions> &Keys();
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
};
