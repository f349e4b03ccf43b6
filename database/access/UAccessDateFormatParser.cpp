/*
 * Connects the AccessDate rewrite functions to the steps of the base date parser.
 * ConvertSpecialFormat rewrites CurrentValue first, and CleanValue then takes off what is left
 * over. FFractionCut carries one fact from the first step to the second.
 */
#include "database/access/UAccessDateFormatParser.h"

#include "database/access/UAccessDateRewrite.h"

TAccessDateFormatParser::TAccessDateFormatParser(const TFormatLocale &locale) : TDateFormatParser(locale)
{
}

TAccessDateFormatParser::~TAccessDateFormatParser() = default;

QString TAccessDateFormatParser::FormatToDisplay(const QString &format) const
{
    return AccessDate::FormatToDisplay(format);
}

void TAccessDateFormatParser::InitSpecialFormats()
{
    SpecialFormats = AccessDate::SpecialFormatList();
}

void TAccessDateFormatParser::ConvertSpecialFormat()
{
    // Asked before the rewrite, because the answer depends on the value's original length: a value
    // of 22 characters has only 19 once it is cut.
    FFractionCut = AccessDate::RewriteCutsFraction(CurrentFormat, CurrentValue);
    CurrentValue = AccessDate::RewriteSpecial(CurrentFormat, CurrentValue);
}

void TAccessDateFormatParser::CleanValue()
{
    // Read and cleared at once, so the flag of this value cannot reach a later one.
    const bool fractionCut = FFractionCut;
    FFractionCut = false;
    // Special formats were already rewritten by ConvertSpecialFormat.
    if (!IsSpecialFormat(CurrentFormat))
        CurrentValue = AccessDate::RewriteNumericDate(CurrentFormat, CurrentValue);
    TranslateMonthNames();
    TranslateAmPm();
    UnwrapISODate();
    StripTimeZone();
    StripTrailingZ();
    if (!fractionCut)
        StripFraction();
    // Only the ISO forms separate date and time by a "T"; in every other
    // format a "T" belongs to a word (OCT, TUE, UTC) and stays.
    if (AccessDate::HasTSeparator(CurrentFormat))
        ReplaceTSeparator();
    StripDayName();
}

// Mirrors the steps of CleanValue: a step added there needs its format test here, or values it
// should change would be reported as needing only the "Z" removed.
bool TAccessDateFormatParser::ConvertsOnlyTrailingZ(const QString &format) const
{
    // With detection per record, the format is not known in advance, so nothing can be promised.
    if (format.compare(DetectPerRecordFormat, Qt::CaseInsensitive) == 0)
        return false;
    const QString raw = DisplayToFormat(format);
    // The format may arrive in display words; when it has no raw counterpart it is tested as
    // given.
    const QString f = raw.isEmpty() ? format : raw;
    if (IsSpecialFormat(f) || f.startsWith(QLatin1String("Excel ")) || AccessDate::IsNumericDateFormat(f))
        return false;
    // Each clean-up step but the trailing "Z" tests the format first.
    return !f.toUpper().contains(QLatin1String("MON")) && !f.contains(QLatin1String("AM"))
        && !f.contains(QLatin1String("ISODate")) && !f.contains(QLatin1String("TZR"))
        && !f.contains(QLatin1Char('f')) && !f.contains(QLatin1String("dy")) && !AccessDate::HasTSeparator(f);
}
