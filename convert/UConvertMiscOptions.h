// The run settings of a session: how many failed rows an item may have, and
// the log file of the run.
#pragma once

#include "convert/USessionKeys.h"

class TConvertMiscOptions : public TSessionKeyModel<TConvertMiscOptions>
{
public:
    TConvertMiscOptions();
    ~TConvertMiscOptions() override;

    // Failed rows tolerated per item; 0 (or below) means no limit. A new
    // object starts at 0; a session file without the key loads 50.
    int ErrorsToAllow = 0;
    QString LogFile;

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    static const TSessionKeys<TConvertMiscOptions> &Keys();
};
