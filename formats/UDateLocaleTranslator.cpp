/*
 * Rewrites the locale's month words and AM/PM designators inside a value text by substring
 * replacement, and looks a single month word up by a normalized key. The constructor captures the
 * words and fills both locale month lists up to 12 entries, which the loops that read 12 positions
 * depend on. The other methods only read these lists, so the order in which they are called does
 * not matter.
 */
#include "formats/UDateLocaleTranslator.h"

#include "platform/rtl/MonthNames.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The first occurrence of `word` (case-sensitive) replaced; an empty word
// would be "found" at the front and is never replaced.
QString ReplaceFirst(const QString &text, const QString &word, const QString &replacement)
{
    if (word.isEmpty())
        return text;
    const qsizetype pos = text.indexOf(word);
    if (pos < 0)
        return text;
    QString result = text;
    result.replace(pos, word.size(), replacement);
    return result;
}

bool ContainsWord(const QString &text, const QString &word)
{
    return !word.isEmpty() && text.contains(word);
}

// The English names as the translator matches them: lower case.
QStringList LowerCased(const QStringList &names)
{
    QStringList lower;
    for (const QString &n : names)
        lower << n.toLower();
    return lower;
}

const QStringList &EnglishLongMonthKeys()
{
    static const QStringList names = LowerCased(EnglishLongMonthNames());
    return names;
}

// Both sides of a month comparison go through this key, so "Sept." and "sept" become equal.
// Trimming comes first, since a space after the dot would hide it.
QString MonthKey(const QString &word)
{
    QString key = AnsiLowerCase(Trim(word));
    if (key.endsWith(QLatin1Char('.')))
        key.chop(1);
    return key;
}

// Returns the month number, index plus one, or 0. The bound of 12 keeps it in range for a longer
// locale list, and the empty-key test keeps blank padding entries from matching.
int IndexOfKey(const QStringList &names, const QString &key)
{
    for (int i = 0; i < names.size() && i < 12; ++i) {
        if (!key.isEmpty() && MonthKey(names.at(i)) == key)
            return i + 1;
    }
    return 0;
}

} // namespace

TDateLocaleTranslator::TDateLocaleTranslator(const TFormatLocale &locale)
    : m_amPmWords{locale.AmWord, locale.PmWord},
      m_localeMonthNames(locale.ShortMonthNames),
      m_localeLongMonthNames(locale.LongMonthNames),
      m_englishMonthNames(LowerCased(EnglishShortMonthNames()))
{
    // A provider with too few names must not make the month loops read past
    // the end; missing names simply never match.
    while (m_localeMonthNames.size() < 12)
        m_localeMonthNames << QString();
    while (m_localeLongMonthNames.size() < 12)
        m_localeLongMonthNames << QString();
}

bool TDateLocaleTranslator::HasLocaleAmPm(const QString &value) const
{
    return ContainsWord(value, m_amPmWords.at(0)) || ContainsWord(value, m_amPmWords.at(1));
}

QString TDateLocaleTranslator::TranslateAmPm(const QString &value) const
{
    QString result = ReplaceFirst(value, m_amPmWords.at(0), QStringLiteral("AM"));
    return ReplaceFirst(result, m_amPmWords.at(1), QStringLiteral("PM"));
}

bool TDateLocaleTranslator::HasLocaleMonthName(const QString &value) const
{
    for (int i = 0; i < 12; ++i) {
        if (ContainsWord(value, m_localeMonthNames.at(i)))
            return true;
    }
    return false;
}

QString TDateLocaleTranslator::TranslateMonthNames(const QString &value) const
{
    QString result = value;
    for (int i = 0; i < 12; ++i)
        result = ReplaceFirst(result, m_localeMonthNames.at(i), m_englishMonthNames.at(i));
    return result;
}

QString TDateLocaleTranslator::MonthNameToNumber(const QString &value) const
{
    QString result = TranslateMonthNames(value);
    // The numbers get no leading zero: with English month words "05-MAR-2020" becomes
    // "05-mar-2020" and then, at index 2, "05-3-2020".
    for (int i = 0; i < 12; ++i) {
        result = AnsiLowerCase(result);
        result = ReplaceFirst(result, m_englishMonthNames.at(i), QString::number(i + 1));
    }
    return result;
}

int TDateLocaleTranslator::MonthWordToNumber(const QString &word) const
{
    const QString key = MonthKey(word);
    if (key.isEmpty())
        return 0;
    // English names go first, so a word that is also a locale name gets its English meaning.
    if (int m = IndexOfKey(m_englishMonthNames, key))
        return m;
    if (int m = IndexOfKey(EnglishLongMonthKeys(), key))
        return m;
    // Keys must match in full, so this form equals neither "sep" nor "september" and needs its own
    // case.
    if (key == QLatin1String("sept"))
        return 9;
    if (int m = IndexOfKey(m_localeMonthNames, key))
        return m;
    return IndexOfKey(m_localeLongMonthNames, key);
}
