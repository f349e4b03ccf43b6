// What a destination kind's date parser can promise about a format, so that
// the statement generator may skip the per-value conversion: under such a
// format every value comes out as it went in, but for one trailing "Z".
//
// The copy path hands dates over in the reader's standard text, and most
// target columns carry a plain format, so this keeps a date value's cost near
// a string copy. A parser that cannot tell simply does not implement it.
#pragma once

#include <QString>

class TDateConvertShortcut
{
public:
    virtual ~TDateConvertShortcut() = default;
    // True when ConvertValue (value, format) leaves every value unchanged but
    // for a trailing "Z", which it removes.
    virtual bool ConvertsOnlyTrailingZ(const QString &format) const = 0;
};
