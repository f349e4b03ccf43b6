// One destination item as the pages and session files hand it over: a name
// (a target field), its date format, its option text (NULLIF) and a flag.
#pragma once

#include <QString>

struct TDestItemInfo
{
    QString Name;
    QString Format;
    QString Option;
    bool Flag = false;

    void Clear()
    {
        Name.clear();
        Format.clear();
        Option.clear();
        Flag = false;
    }
};
