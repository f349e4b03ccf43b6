// The Access kind's date format parser: Access reads dates in a few shapes
// only, so values of 31 special formats are rewritten into one it reads
// (mostly year-month-day with "-"), every converted value then loses its zone,
// trailing "Z", fraction of seconds, "T" separator and day name, and formats
// are shown in Access's words ("hh" for the 24-hour hour, "n" for fraction
// digits).
#pragma once

#include "database/UDateConvertShortcut.h"
#include "formats/UDateFormatParser.h"

class TAccessDateFormatParser : public TDateFormatParser, public TDateConvertShortcut
{
public:
    explicit TAccessDateFormatParser(const TFormatLocale &locale = TFormatLocale::System());
    ~TAccessDateFormatParser() override;

    QString FormatToDisplay(const QString &format) const override;
    bool ConvertsOnlyTrailingZ(const QString &format) const override;

protected:
    void InitSpecialFormats() override;
    void ConvertSpecialFormat() override;
    void CleanValue() override;

private:
    // Set by ConvertSpecialFormat when its rewrite already cut the fraction of
    // seconds, so the fraction clean-up must not cut again (it would take the
    // seconds).
    bool FFractionCut = false;
};
