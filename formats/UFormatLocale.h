// The locale facts that date and number texts depend on: the decimal
// separator, the AM/PM designators and the month names. They are read from the
// system locale by default, and every parser takes them as a value at
// construction, so a test (or a caller that knows the source's locale) can run
// the same texts under "." and "," without touching the process locale.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class TFormatLocale
{
public:
    QChar DecimalSeparator = QLatin1Char('.');
    QString AmWord = QStringLiteral("AM");
    QString PmWord = QStringLiteral("PM");
    QStringList ShortMonthNames;  // 12 entries, January first
    QStringList LongMonthNames;   // 12 entries, January first

    // The facts of the user's default locale: the run-time routines' decimal
    // separator, the designators and month names of the system locale.
    static TFormatLocale System();
    // English month names and AM/PM with the given decimal separator.
    static TFormatLocale English(QChar decimalSeparator = QLatin1Char('.'));
};
