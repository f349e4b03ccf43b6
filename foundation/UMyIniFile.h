// The INI reader that session files are loaded with. Our INI class already
// reads values of any length whole; this adds the check a session file gets
// before it is loaded: the program writes every section and every key once,
// so a name given twice is a hand edit whose meaning cannot be told.
#pragma once

#include "platform/rtl/IniFiles.h"

class TMyIniFile : public TIniFile
{
public:
    using TIniFile::TIniFile;

    // Raises an Exception naming the file (as shownName), the section, the
    // key and both lines when a section, or a key within one section, is
    // given twice.
    void CheckNamesGivenOnce(const QString &shownName) const;
};
