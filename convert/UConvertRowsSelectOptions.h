// Which rows of each item a session copies: all of them, or a range of
// LoadRows rows after SkipRows skipped ones ("part").
#pragma once

#include "convert/USessionKeys.h"

class TConvertRowsSelectOptions : public TSessionKeyModel<TConvertRowsSelectOptions>
{
public:
    TConvertRowsSelectOptions();
    ~TConvertRowsSelectOptions() override;

    // "part" in any letter case selects a row range; anything else reads all rows.
    QString LoadRowsType;
    int LoadRows = 0;
    int SkipRows = 0;

    bool IsPartRows() const;

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    static const TSessionKeys<TConvertRowsSelectOptions> &Keys();
};
