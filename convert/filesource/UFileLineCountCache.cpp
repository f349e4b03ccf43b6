#include "convert/filesource/UFileLineCountCache.h"

#include "platform/rtl/Classes.h"

namespace {
// Paths compare as the file system compares them: with letter case.
TStringList MakeList()
{
    TStringList list;
    list.SetCaseSensitive(true);
    return list;
}

// Made when the process starts and freed when it ends, as the readers of
// any session may use them.
TStringList gLineCounts = MakeList();
TStringList gFileStamps = MakeList();
}  // namespace

TStringList &TFileLineCountCache::LineCounts()
{
    return gLineCounts;
}

TStringList &TFileLineCountCache::FileStamps()
{
    return gFileStamps;
}
