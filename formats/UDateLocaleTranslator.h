// Turns the month abbreviations and AM/PM designators of the user's locale into
// the English words that the detection table and the parser work with, or month
// names into month numbers. The words are captured once, at construction.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "formats/UFormatLocale.h"

#include <QString>
#include <QStringList>

class TDateLocaleTranslator : public TObject
{
public:
    explicit TDateLocaleTranslator(const TFormatLocale &locale);

    // Case-sensitive substring tests; an empty word never counts as contained.
    bool HasLocaleAmPm(const QString &value) const;
    bool HasLocaleMonthName(const QString &value) const;

    // Each replaces the first occurrence of a word only.
    QString TranslateAmPm(const QString &value) const;
    QString TranslateMonthNames(const QString &value) const;
    // TranslateMonthNames, then per month the whole text lower-cased and the
    // first English abbreviation replaced by the month number ("1" to "12").
    QString MonthNameToNumber(const QString &value) const;

    // The month (1 to 12) that one whole word names, 0 for none: English or
    // locale abbreviations and full names, any letter case, a final "." ignored.
    int MonthWordToNumber(const QString &word) const;

    const QStringList &AmPmWords() const { return m_amPmWords; }
    const QStringList &LocaleMonthNames() const { return m_localeMonthNames; }
    const QStringList &EnglishMonthNames() const { return m_englishMonthNames; }

private:
    QStringList m_amPmWords;          // AM designator, PM designator
    QStringList m_localeMonthNames;   // abbreviations, January first
    QStringList m_localeLongMonthNames;
    QStringList m_englishMonthNames;  // "jan" ... "dec"
};
