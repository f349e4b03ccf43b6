// Line counts of data files, kept for the life of the process so that a file
// reader asked for its row count a second time need not read the whole file
// again. Two hashed lists: the counts by file path, and the modification
// stamps the counts were taken at, both as name=value lines.
#pragma once

class TStringList;

class TFileLineCountCache
{
public:
    TFileLineCountCache() = delete;

    // path=line count
    static TStringList &LineCounts();
    // path=modification stamp of the file when it was counted
    static TStringList &FileStamps();
};
