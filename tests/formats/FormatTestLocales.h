// Locales injected into the parsers, so no case depends on the machine's,
// and the small parser and sample rows the format tests share.
#pragma once

#include "formats/UDateFormatParser.h"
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

// A parser whose display names differ from the raw names, as a kind's do.
class TDisplayParser : public TDateFormatParser
{
public:
    using TDateFormatParser::TDateFormatParser;
    QString FormatToDisplay(const QString &format) const override
    {
        QString display = format;
        return display.replace(QLatin1String("hh24"), QLatin1String("hh"));
    }
};

// Sample rows of one column (column 1) behind a row number.
inline TSampleRows SampleColumn(const QStringList &values)
{
    TSampleRows rows;
    for (const QString &v : values)
        rows << QStringList{QStringLiteral("1"), v};
    return rows;
}

} // namespace formatstest
