// The INI reader that session files are loaded with. Our INI class already
// reads values of any length whole, so this only keeps the name the session
// code uses.
#pragma once

#include "platform/rtl/IniFiles.h"

class TMyIniFile : public TIniFile
{
public:
    using TIniFile::TIniFile;
};
