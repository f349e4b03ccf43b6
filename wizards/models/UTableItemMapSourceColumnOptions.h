// The source column of the many-tables item map: its rows start as one
// included row per chosen table ("SelectedItems", older files
// "SelectedTables" or "Tables"); the destination column then fills in the
// destinations. It writes nothing itself.
#pragma once

#include "wizards/models/UItemMapSourceColumnOptions.h"

class TTableItemMapSourceColumnOptions : public TItemMapSourceColumnOptions
{
public:
    ~TTableItemMapSourceColumnOptions() override;

    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
};
