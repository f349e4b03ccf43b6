// Locales injected into the parsers, so no case depends on the machine's.
#pragma once

#include "formats/UFormatLocale.h"

namespace formatstest {

inline TFormatLocale EnglishLocale(QChar decimalSeparator = QLatin1Char('.'))
{
    return TFormatLocale::English(decimalSeparator);
}

// German words as the platform writes them: dotted abbreviations, "März",
// and designators that are no "AM"/"PM".
inline TFormatLocale GermanLocale()
{
    TFormatLocale l;
    l.DecimalSeparator = QLatin1Char(',');
    l.AmWord = QStringLiteral("vorm.");
    l.PmWord = QStringLiteral("nachm.");
    l.ShortMonthNames = {QStringLiteral("Jan."), QStringLiteral("Feb."), QStringLiteral("März"),
                         QStringLiteral("Apr."), QStringLiteral("Mai"),  QStringLiteral("Juni"),
                         QStringLiteral("Juli"), QStringLiteral("Aug."), QStringLiteral("Sept."),
                         QStringLiteral("Okt."), QStringLiteral("Nov."), QStringLiteral("Dez.")};
    l.LongMonthNames = {QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("März"),
                        QStringLiteral("April"),     QStringLiteral("Mai"),     QStringLiteral("Juni"),
                        QStringLiteral("Juli"),      QStringLiteral("August"),  QStringLiteral("September"),
                        QStringLiteral("Oktober"),   QStringLiteral("November"), QStringLiteral("Dezember")};
    return l;
}

} // namespace formatstest
