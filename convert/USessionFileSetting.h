// How the files of one session kind are kept: the registry subkey of their
// recent-files list, the open and save dialogs' filter, the default extension
// (without the point) and the section every option model writes into.
#pragma once

#include <QString>

struct TSessionFileSetting
{
    QString RecentSubKey;    // e.g. "TableSessions"
    QString Filter;          // e.g. "Import From Table Session(*.uld)|*.uld"
    QString DefaultExt;      // e.g. "uld"
    QString SectionName;     // "Load" in this product

    bool operator==(const TSessionFileSetting &) const = default;
};
