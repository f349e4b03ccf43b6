// The text rewrites behind the Access date format parser, kept apart from the
// parser object so that they can be tested value by value.
#pragma once

#include <QString>
#include <QStringList>

namespace AccessDate {

// The special formats the Access parser rewrites, in their fixed order.
const QStringList &SpecialFormatList();

// The value rewritten by its special format into a shape Access reads
// (mostly year-month-day with "-"). Values whose length or separators do not
// fit the format come back unchanged; so does a format that is not special.
QString RewriteSpecial(const QString &format, const QString &value);

// A value of a plain four-digit-year format ("dd/mm/yyyy", "mm-dd-yyyy",
// "dd/mm/yyyy hh24:mi:ss") with its date part put in year-month-day order, so
// the day and the month land where the chosen format says. Anything else, and
// a format already in year-month-day order with dashes, comes back unchanged.
QString RewriteNumericDate(const QString &format, const QString &value);
bool IsNumericDateFormat(const QString &format);

// True when the special rewrite of this format already cut the fraction of
// seconds off the value (so the fraction clean-up must leave the seconds).
bool RewriteCutsFraction(const QString &format, const QString &value);

// True when the format separates date and time with a "T" (the ISO forms).
bool HasTSeparator(const QString &format);

// Access's vocabulary for a format: "hh24" -> "hh", then every "f" -> "n".
QString FormatToDisplay(const QString &format);

} // namespace AccessDate
