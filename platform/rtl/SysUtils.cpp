/*
 * Converts between text and integers, floats, booleans and date-times, and holds helpers for ASCII
 * case, quoting, paths and decoding file bytes. For numbers and booleans a TryStrTo function does
 * the parsing, and the raising and Def forms wrap it. Floats are written by first reducing them to
 * 15 decimal digits, so later rounding works on decimal text. Date-times are split into whole days
 * and milliseconds in one place before a part is read. Two pieces of state are shared by the whole
 * process: the live format settings and the replaceable clock behind Now.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/HexDigits.h"
#include "platform/rtl/MonthNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QStringDecoder>

#include <cmath>
#include <cstdlib>
#include <limits>

// ===========================================================================
// Format settings

namespace {

// Sunday must stay first: appendFormat indexes this list with DayOfWeek minus one, which is 0 for
// Sunday.
QStringList englishShortDays()
{
    return {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
}

QStringList englishLongDays()
{
    return {QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
            QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
            QStringLiteral("Saturday")};
}

// The one live settings object. It is built from the system locale on first use, so code that runs
// during static initialization can already ask for it.
TFormatSettings &settingsInstance()
{
    static TFormatSettings settings = TFormatSettings::FromSystemLocale();
    return settings;
}

} // namespace

TFormatSettings TFormatSettings::English()
{
    TFormatSettings s;
    s.ShortMonthNames = EnglishShortMonthNames();
    s.LongMonthNames = EnglishLongMonthNames();
    s.ShortDayNames = englishShortDays();
    s.LongDayNames = englishLongDays();
    return s;
}

// Only the two number separators follow the system; month and day names stay English whatever the
// locale.
TFormatSettings TFormatSettings::FromSystemLocale()
{
    TFormatSettings s = English();
    const QLocale locale = QLocale::system();
    const QString point = locale.decimalPoint();
    // The setting holds a single character, so a locale whose separator is longer keeps the
    // default.
    if (point.size() == 1)
        s.DecimalSeparator = point.at(0);
    const QString group = locale.groupSeparator();
    // The two separators must differ, or a grouped number could not be told from a fraction. When
    // the locale gives no usable group character and the decimal one is a comma, the dot takes the
    // grouping role.
    if (group.size() == 1 && group.at(0) != s.DecimalSeparator)
        s.ThousandSeparator = group.at(0);
    else if (s.DecimalSeparator == QLatin1Char(','))
        s.ThousandSeparator = QLatin1Char('.');
    return s;
}

// Returns a reference to the live object, so an assignment to a member takes effect for each later
// conversion that does not get its own settings or separator.
TFormatSettings &FormatSettings()
{
    return settingsInstance();
}

// The old settings are copied in the initializer list, before the body overwrites them. Nested
// scopes must end in reverse order of their creation, as stack objects do, or an outer state is
// put back too early.
TFormatSettingsScope::TFormatSettingsScope(const TFormatSettings &settings)
    : m_saved(settingsInstance())
{
    settingsInstance() = settings;
}

// Puts back the whole saved copy, so changes made through FormatSettings() while the scope was
// alive are dropped as well.
TFormatSettingsScope::~TFormatSettingsScope()
{
    settingsInstance() = m_saved;
}

// ===========================================================================
// Texts

QString Trim(const QString &s)
{
    // Every code up to 0x20 counts as blank, control characters included, while a no-break space
    // (0xA0) stays. For a text of blanks only, first runs past last, the second loop does not
    // start, and mid gets length 0.
    qsizetype first = 0;
    qsizetype last = s.size() - 1;
    while (first <= last && s.at(first).unicode() <= 0x20)
        ++first;
    while (last >= first && s.at(last).unicode() <= 0x20)
        --last;
    if (first == 0 && last == s.size() - 1)
        return s;
    return s.mid(first, last - first + 1);
}

QString TrimLeft(const QString &s)
{
    qsizetype first = 0;
    while (first < s.size() && s.at(first).unicode() <= 0x20)
        ++first;
    return first == 0 ? s : s.mid(first);
}

QString TrimRight(const QString &s)
{
    qsizetype last = s.size() - 1;
    while (last >= 0 && s.at(last).unicode() <= 0x20)
        --last;
    return last == s.size() - 1 ? s : s.left(last + 1);
}

namespace {

// Changes a to z only, by the fixed distance of 32 between the ASCII cases. One code unit stays
// one code unit, which StringReplace depends on for its positions.
inline ushort asciiUpper(ushort c)
{
    return (c >= 'a' && c <= 'z') ? ushort(c - 32) : c;
}

inline ushort asciiLower(ushort c)
{
    return (c >= 'A' && c <= 'Z') ? ushort(c + 32) : c;
}

} // namespace

// ASCII only: an accented capital comes back unchanged. AnsiLowerCase is the one that follows the
// Unicode case rules.
QString LowerCase(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = QChar(asciiLower(c.unicode()));
    return r;
}

QString UpperCase(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = QChar(asciiUpper(c.unicode()));
    return r;
}

// Orders by upper-cased code units, independent of the locale. When one text is the start of the
// other, the length difference decides, so "ab" sorts before "ABC" with a result of -1.
int CompareText(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int ca = asciiUpper(a.at(i).unicode());
        const int cb = asciiUpper(b.at(i).unicode());
        if (ca != cb)
            return ca - cb;
    }
    return int(a.size() - b.size());
}

bool SameText(const QString &a, const QString &b)
{
    // Comparing the sizes first skips the character loop for texts that cannot be equal.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

QString AnsiLowerCase(const QString &s)
{
    return s.toLower();
}

// Uses Unicode case folding, so an accented letter matches its capital here but not in SameText.
bool AnsiSameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString QuotedStr(const QString &s)
{
    return AnsiQuotedStr(s, QLatin1Char('\''));
}

// Each quote inside the text is doubled, which is what lets AnsiDequotedStr find the real end:
// it's becomes 'it''s' with the single quote.
QString AnsiQuotedStr(const QString &s, QChar quote)
{
    QString r;
    r.reserve(s.size() + 2);
    r += quote;
    for (QChar c : s) {
        r += c;
        if (c == quote)
            r += quote;
    }
    r += quote;
    return r;
}

// Reverses AnsiQuotedStr. A text that does not start with the quote comes back as it is, and
// whatever follows the closing quote is dropped: 'ab'cd gives ab.
QString AnsiDequotedStr(const QString &s, QChar quote)
{
    if (s.isEmpty() || s.at(0) != quote)
        return s;
    QString r;
    qsizetype i = 1;
    bool closed = false;
    while (i < s.size()) {
        if (s.at(i) == quote) {
            // Two quotes in a row stand for one literal quote and do not close the text, so both
            // are consumed here.
            if (i + 1 < s.size() && s.at(i + 1) == quote) {
                r += quote;
                i += 2;
                continue;
            }
            closed = true;
            break;
        }
        r += s.at(i);
        ++i;
    }
    if (closed)
        return r;
    // No closing quote: the text comes back untouched, except
    // for a lone quote character, which reads as an empty quoted text.
    return s.size() == 1 ? QString() : s;
}

QString StringReplace(const QString &s, const QString &oldPattern, const QString &newPattern, int flags)
{
    // An empty pattern would match at every position without moving forward, so it must be turned
    // away before the loop.
    if (oldPattern.isEmpty() || s.isEmpty())
        return s;
    const bool all = flags & rfReplaceAll;
    const bool ignoreCase = flags & rfIgnoreCase;
    // Searching an upper-cased copy keeps positions because the ASCII
    // upper-casing never changes the length.
    const QString hay = ignoreCase ? UpperCase(s) : s;
    const QString needle = ignoreCase ? UpperCase(oldPattern) : oldPattern;
    QString r;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = hay.indexOf(needle, from);
        if (at < 0)
            break;
        // Positions are found in hay but the text is copied from s, so the parts that did not
        // match keep their letter case.
        r += QStringView(s).mid(from, at - from);
        r += newPattern;
        // The search resumes behind the match in the source, so matches do not overlap and
        // inserted text is not searched again: replacing "aa" by "b" throughout "aaa" gives "ba".
        from = at + needle.size();
        if (!all)
            break;
    }
    r += QStringView(s).mid(from);
    return r;
}

// ===========================================================================
// Integers

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

// digits is a minimum width: shorter numbers get leading zeros, longer ones are not cut.
QString IntToHex(quint64 value, int digits)
{
    QString r = QString::number(value, 16).toUpper();
    if (r.size() < digits)
        r = QString(digits - r.size(), QLatin1Char('0')) + r;
    return r;
}

QString IntToHex(int value, int digits)
{
    // Going through quint32 keeps a negative number at 32 bits: -1 gives FFFFFFFF. Widening the
    // int directly would extend the sign and give sixteen digits.
    return IntToHex(static_cast<quint64>(static_cast<quint32>(value)), digits);
}

namespace {

// Val for integers: leading blanks, a sign, then decimal digits
// or hex digits after "$", "x", "X", "0x" or "0X". Nothing may follow.
// Hex texts may use all 64 bits (so "$FFFFFFFFFFFFFFFF" is -1).
bool parseInt64(const QString &s, qint64 &out)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && (s.at(i) == QLatin1Char('$') || s.at(i) == QLatin1Char('x') || s.at(i) == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s.at(i) == QLatin1Char('0')
               && (s.at(i + 1) == QLatin1Char('x') || s.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // A sign or hex prefix with no digit behind it is refused here, as is an empty or blank text.
    if (i >= n)
        return false;
    quint64 value = 0;
    for (; i < n; ++i) {
        const int d = HexDigitValue(s.at(i));
        // The digit lookup also knows A to F, so a decimal text has to refuse values above 9
        // itself.
        if (d < 0 || (!hex && d > 9))
            return false;
        if (hex) {
            // The next shift moves out the top four bits, so they must still be zero; a
            // seventeenth significant hex digit fails here.
            if (value > (std::numeric_limits<quint64>::max() >> 4))
                return false;
            value = (value << 4) | quint64(d);
        } else {
            // The negative range reaches one further than the positive one. The test is rearranged
            // so that it cannot overflow itself: with 922337203685477580 read so far, a 7 still
            // fits, while an 8 fits only after a minus sign.
            const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                           : quint64(std::numeric_limits<qint64>::max());
            if (value > (limit - quint64(d)) / 10)
                return false;
            value = value * 10 + quint64(d);
        }
    }
    qint64 v = static_cast<qint64>(value);
    // Subtracting in unsigned arithmetic is defined for every value, including the magnitude of
    // the smallest qint64, which has no positive counterpart. out is written only here, so a
    // failed parse leaves the caller's variable alone.
    out = negative ? qint64(0 - value) : v;
    return true;
}

[[noreturn]] void raiseInteger(const QString &s)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}

} // namespace

bool TryStrToInt64(const QString &s, qint64 &value)
{
    return parseInt64(s, value);
}

bool TryStrToInt(const QString &s, int &value)
{
    qint64 v = 0;
    if (!parseInt64(s, v))
        return false;
    // A hex text may give the 32 bits of a negative number ("$FFFFFFFF" = -1).
    const QString t = s.trimmed();
    // The parser does not report which base it used, so the text is searched for a prefix
    // character. This is enough because a text that parsed can hold $ or x only as its hex prefix.
    const bool hex = t.contains(QLatin1Char('$')) || t.contains(QLatin1Char('x'))
                     || t.contains(QLatin1Char('X'));
    // Values from $80000000 to $FFFFFFFF are taken as 32-bit patterns and come out negative.
    // Larger ones go on to the range test, where $100000000 fails but $FFFFFFFFFFFFFFFF, already
    // -1 as 64 bits, passes.
    if (hex && v >= 0 && v <= qint64(0xFFFFFFFFLL)) {
        value = static_cast<int>(static_cast<quint32>(v));
        return true;
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const QString &s)
{
    int v = 0;
    if (!TryStrToInt(s, v))
        raiseInteger(s);
    return v;
}

// A text that is malformed and a number outside the int range both give the default; the caller
// cannot tell them apart.
int StrToIntDef(const QString &s, int defaultValue)
{
    int v = 0;
    return TryStrToInt(s, v) ? v : defaultValue;
}

qint64 StrToInt64(const QString &s)
{
    qint64 v = 0;
    if (!TryStrToInt64(s, v))
        raiseInteger(s);
    return v;
}

qint64 StrToInt64Def(const QString &s, qint64 defaultValue)
{
    qint64 v = 0;
    return TryStrToInt64(s, v) ? v : defaultValue;
}

// ===========================================================================
// Floating point

bool TryStrToFloat(const QString &s, double &value, QChar decimalSeparator)
{
    // Accepted: blanks, sign, digits, one decimal separator, an exponent
    // "E[+-]digits", blanks. Written out by hand because strtod follows the C
    // locale and QLocale accepts group separators.
    const QString t = Trim(s);
    if (t.isEmpty())
        return false;
    // The number is rebuilt with a dot as its decimal point, whatever separator the input used, so
    // that the C locale can convert it below.
    QByteArray ascii;
    ascii.reserve(t.size());
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))
        ascii += char(t.at(i++).unicode());
    int digits = 0;
    while (i < n && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9') {
        ascii += char(t.at(i++).unicode());
        ++digits;
    }
    if (i < n && t.at(i) == decimalSeparator) {
        ascii += '.';
        ++i;
        while (i < n && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9') {
            ascii += char(t.at(i++).unicode());
            ++digits;
        }
    }
    // Counts digits on both sides of the separator, so "5." and ".5" get past this test while a
    // lone sign or separator does not.
    if (digits == 0)
        return false;
    if (i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            ascii += char(t.at(i++).unicode());
        int expDigits = 0;
        while (i < n && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9') {
            ascii += char(t.at(i++).unicode());
            ++expDigits;
        }
        // An exponent letter must be followed by at least one digit: "1E" and "1E+" are refused
        // and not read as 1.
        if (expDigits == 0)
            return false;
    }
    // Anything left over makes the text invalid. That includes group separators: with a dot as
    // decimal separator "1,234.5" stops at the comma.
    if (i != n)
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(QString::fromLatin1(ascii), &ok);
    // The syntax can be right and the number still too large for a double, as in "1E999"; that
    // counts as a failure, so callers never receive an infinity.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Reads the separator from the live settings at the time of the call, so the same text may parse
// differently inside a TFormatSettingsScope.
bool TryStrToFloat(const QString &s, double &value)
{
    return TryStrToFloat(s, value, FormatSettings().DecimalSeparator);
}

double StrToFloat(const QString &s, QChar decimalSeparator)
{
    double v = 0;
    if (!TryStrToFloat(s, v, decimalSeparator))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

double StrToFloat(const QString &s)
{
    return StrToFloat(s, FormatSettings().DecimalSeparator);
}

double StrToFloatDef(const QString &s, double defaultValue)
{
    double v = 0;
    return TryStrToFloat(s, v) ? v : defaultValue;
}

namespace {

// The value rounded to `precision` significant decimal digits, without
// trailing zeros, and the decimal exponent of the first digit:
// 1234.5 -> "12345" and 3, meaning 1.2345 * 10^3.
struct DecimalDigits
{
    bool negative = false;
    QByteArray digits;  // empty for zero
    int exponent = 0;
};

// Lets the C library round to the wanted digits in exponent form and then takes that text apart.
// 1200 prints as 1.20000000000000e+03 and becomes digits "12" with exponent 3.
DecimalDigits toDigits(double value, int precision)
{
    DecimalDigits r;
    // Infinities and NaN also come back without digits and so look like zero. FloatToStr therefore
    // has to name them before it calls this.
    if (value == 0 || !std::isfinite(value))
        return r;
    r.negative = value < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
    // buf: d.ddddde[+-]XX
    QByteArray text(buf);
    const int e = text.indexOf('e');
    QByteArray mant = text.left(e);
    mant.replace(".", "");
    // atoi starts right behind the e and reads the sign as well, so "-05" gives -5.
    r.exponent = std::atoi(text.constData() + e + 1);
    // Removing trailing zeros does not change the value, because the exponent belongs to the first
    // digit and not to the last.
    while (mant.size() > 1 && mant.endsWith('0'))
        mant.chop(1);
    if (mant == "0")
        mant.clear();
    r.digits = mant;
    return r;
}

// Round the decimal digits to `decimals` places after the point, halves away
// from zero. Returns the integer and fraction digit strings.
void roundFixed(const DecimalDigits &d, int decimals, QByteArray &intPart, QByteArray &fracPart)
{
    // Place digits on a fixed grid: position p holds 10^(exponent - index).
    intPart.clear();
    fracPart.clear();
    if (d.digits.isEmpty()) {
        intPart = "0";
        fracPart = QByteArray(decimals, '0');
        return;
    }
    // Build the full digit string of integer part and all fraction digits.
    QByteArray all;       // digits from 10^max(exponent,0) down to 10^-(decimals+1)
    // The grid starts at the units place or higher, so a value below 1 still gets a leading zero
    // for its integer part.
    const int top = qMax(d.exponent, 0);
    // One place more than wanted is laid out; that extra digit decides the rounding and is then
    // cut off.
    const int bottom = -(decimals + 1);
    for (int p = top; p >= bottom; --p) {
        // Index 0 is the first significant digit, at place d.exponent. Places outside the known
        // digits are filled with zeros: for 0.005 with two decimals the grid reads 0005, which
        // rounds to 001 and splits into 0 and 01.
        const int idx = d.exponent - p;
        char c = '0';
        if (idx >= 0 && idx < d.digits.size())
            c = d.digits.at(idx);
        all += c;
    }
    // Halves away from zero, decided on the first dropped digit of the
    // 15-digit decimal value.
    const bool roundUp = all.at(all.size() - 1) >= '5';
    all.chop(1);
    if (roundUp) {
        int i = all.size() - 1;
        // Carries to the left through nines. If all digits were nines a new 1 goes in front: 9.99
        // with one decimal has 99 left, turns into 00 and then 100, which splits into 10 and 0.
        while (i >= 0) {
            if (all.at(i) == '9') {
                all[i] = '0';
                --i;
            } else {
                all[i] = char(all.at(i) + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend('1');
    }
    // The split is counted from the right, so it stays correct when the carry has made the text
    // one digit longer.
    const int intLen = all.size() - decimals;
    intPart = all.left(intLen);
    fracPart = all.mid(intLen);
    while (intPart.size() > 1 && intPart.startsWith('0'))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = "0";
}

} // namespace

QString FloatToStr(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Fifteen significant digits is what a double holds reliably in decimal, so 0.1 prints as 0.1
    // and not with its binary tail.
    const DecimalDigits d = toDigits(value, 15);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString r;
    if (d.negative)
        r += QLatin1Char('-');
    const int intDigits = d.exponent + 1;
    // Plain notation is used up to 15 integer digits and down to 0.00001. Beyond that the exponent
    // form takes over: 1000000000000000 is written 1E15.
    const bool fixed = intDigits <= 15 && d.exponent >= -5;
    if (fixed) {
        if (intDigits <= 0) {
            r += QLatin1Char('0');
            r += decimalSeparator;
            // The zeros between the separator and the first digit: 0.00123 has exponent -3, so
            // intDigits is -2 and two zeros go before 123.
            r += QString(-intDigits, QLatin1Char('0'));
            r += QString::fromLatin1(d.digits);
        } else {
            const QByteArray digits = d.digits;
            if (digits.size() <= intDigits) {
                r += QString::fromLatin1(digits);
                // Puts back the zeros that toDigits removed: 1200 arrives as "12" with four
                // integer digits, so two zeros are added.
                r += QString(intDigits - digits.size(), QLatin1Char('0'));
            } else {
                r += QString::fromLatin1(digits.left(intDigits));
                r += decimalSeparator;
                r += QString::fromLatin1(digits.mid(intDigits));
            }
        }
        return r;
    }
    r += QLatin1Char(d.digits.at(0));
    if (d.digits.size() > 1) {
        r += decimalSeparator;
        r += QString::fromLatin1(d.digits.mid(1));
    }
    r += QLatin1Char('E');
    r += QString::number(d.exponent);
    return r;
}

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings().DecimalSeparator);
}

QString FormatFixed(double value, int decimals)
{
    const DecimalDigits d = toDigits(value, 15);
    QByteArray intPart, fracPart;
    roundFixed(d, decimals, intPart, fracPart);
    QString r;
    // The sign is decided after rounding, so -0.001 with two decimals is written 0.00 without a
    // minus.
    const bool zero = intPart.count('0') == intPart.size() && fracPart.count('0') == fracPart.size();
    if (d.negative && !zero)
        r += QLatin1Char('-');
    r += QString::fromLatin1(intPart);
    if (decimals > 0) {
        r += FormatSettings().DecimalSeparator;
        r += QString::fromLatin1(fracPart);
    }
    return r;
}

namespace {

// Split a format into its ";" sections, keeping quoted parts intact.
QStringList formatSections(const QString &format)
{
    // The quotes stay in the pieces because applyFloatSection needs them to recognise literals.
    // There is at least one section even for an empty format, which the caller's at(0) relies on.
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// Works in two passes over the section: the first counts placeholders and finds the options, then
// the number is rounded and shaped, and the second pass copies the literals and puts the number
// in. Both passes must agree on what is quoted.
QString applyFloatSection(const QString &section, double absValue)
{
    // Analyse the digit placeholders of the section.
    int intZeros = 0, intHashes = 0, fracZeros = 0, fracHashes = 0;
    bool seenPoint = false, thousands = false, sci = false;
    QChar sciChar;
    bool sciSign = false;
    int expZeros = 0;
    bool firstDigitSeen = false;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (sci) {
            // Once the exponent marker has been seen, each further 0 sets the minimum exponent
            // width and no longer counts as a digit of the number.
            if (c == QLatin1Char('0'))
                ++expZeros;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            firstDigitSeen = true;
            if (seenPoint)
                (c == QLatin1Char('0') ? fracZeros : fracHashes)++;
            else
                (c == QLatin1Char('0') ? intZeros : intHashes)++;
        } else if (c == QLatin1Char('.')) {
            seenPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma ahead of the first digit placeholder does not switch grouping on, though the
            // second pass still swallows it.
            if (firstDigitSeen)
                thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size()
                   && (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
            sci = true;
            sciChar = c;
            sciSign = section.at(i + 1) == QLatin1Char('+');
            ++i;
        }
    }
    // The number is rounded to the full count of fraction places; the optional ones marked # lose
    // their trailing zeros afterwards.
    const int decimals = fracZeros + fracHashes;
    QByteArray intPart, fracPart;
    QString expText;
    if (sci) {
        DecimalDigits d = toDigits(absValue, 15);
        const int intPlaces = qMax(1, intZeros + intHashes);
        // The exponent is lowered by the integer places beyond the first. With "0.00E+00", 1234.5
        // has one integer place, keeps exponent 3, and gives 1.23E+03.
        int exponent = d.digits.isEmpty() ? 0 : d.exponent - (intPlaces - 1);
        DecimalDigits shifted = d;
        shifted.exponent = d.digits.isEmpty() ? 0 : intPlaces - 1;
        roundFixed(shifted, decimals, intPart, fracPart);
        if (intPart.size() > intPlaces && !d.digits.isEmpty()) {
            // rounding carried into a new digit: 9.99E+0 -> 1.00E+1
            ++exponent;
            // Moves the same digits one place to the right and rounds again, so the integer part
            // returns to its planned width while the exponent grows by one.
            shifted.exponent -= 1;
            roundFixed(shifted, decimals, intPart, fracPart);
        }
        QString e = QString::number(std::abs(exponent));
        if (e.size() < expZeros)
            e = QString(expZeros - e.size(), QLatin1Char('0')) + e;
        expText = QString(sciChar) + (exponent < 0 ? QStringLiteral("-") : (sciSign ? QStringLiteral("+") : QString())) + e;
    } else {
        roundFixed(toDigits(absValue, 15), decimals, intPart, fracPart);
    }
    // Optional fraction digits: drop trailing zeros beyond the required ones.
    while (fracPart.size() > fracZeros && fracPart.endsWith('0'))
        fracPart.chop(1);
    QString intText = QString::fromLatin1(intPart);
    // A lone zero before the separator shows only when the format asks for it: "#.##" writes 0.5
    // as .5.
    if (intText == QLatin1String("0") && intZeros == 0)
        intText.clear();
    if (intText.size() < intZeros)
        intText = QString(intZeros - intText.size(), QLatin1Char('0')) + intText;
    if (thousands) {
        // Grouping goes from right to left, so an inserted separator does not move the positions
        // still to come: 1234567 is split at 4 and then at 1.
        for (qsizetype p = intText.size() - 3; p > 0; p -= 3)
            intText.insert(p, FormatSettings().ThousandSeparator);
    }
    // Emit: literals in place, the number at the first digit placeholder.
    QString out;
    bool numberWritten = false;
    quote = QChar();
    bool inExponent = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.')
                                 || c == QLatin1Char(',');
        if (inExponent) {
            // The exponent digits are already in expText, so their placeholders are skipped until
            // another character ends the run.
            if (c == QLatin1Char('0') || c == QLatin1Char('#'))
                continue;
            inExponent = false;
        }
        if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && sci && i + 1 < section.size()
            && (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
            if (!numberWritten) {
                out += intText;
                numberWritten = true;
            }
            out += expText;
            ++i;
            inExponent = true;
            continue;
        }
        if (placeholder) {
            if (!numberWritten) {
                // The whole number goes out at the first placeholder, and later placeholders add
                // nothing. A literal between two placeholders therefore lands behind the complete
                // number.
                out += intText;
                if (!fracPart.isEmpty()) {
                    out += FormatSettings().DecimalSeparator;
                    out += QString::fromLatin1(fracPart);
                }
                numberWritten = true;
            }
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

QString FormatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return FloatToStr(value);
    const QStringList sections = formatSections(format);
    QString section = sections.at(0);
    // A negative value shown through the first section needs its minus added here, since the
    // section is applied to the absolute value. A section of its own states the sign in its
    // literals: "0;(0)" shows -5 as (5).
    bool prependMinus = value < 0;
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        prependMinus = false;
    } else if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
        prependMinus = false;
    }
    QString out = applyFloatSection(section, std::fabs(value));
    if (prependMinus) {
        // No minus for a value that rounds to zero.
        bool anyNonZero = false;
        for (QChar c : out)
            if (c.unicode() >= '1' && c.unicode() <= '9')
                anyNonZero = true;
        if (anyNonZero)
            out.prepend(QLatin1Char('-'));
    }
    return out;
}

// ===========================================================================
// Booleans

QString BoolToStr(bool value, bool useBoolStrs)
{
    // True as a number is -1, not 1. TryStrToBool takes any nonzero number as true, so both forms
    // written here read back correctly.
    if (useBoolStrs)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TryStrToBool(const QString &s, bool &value)
{
    double number = 0;
    // Numbers are tried before the words, with the live decimal separator. The words match in any
    // letter case, but unlike the numbers they must have no blanks around them.
    if (TryStrToFloat(s, number)) {
        value = number != 0;
        return true;
    }
    if (AnsiSameText(s, QStringLiteral("True"))) {
        value = true;
        return true;
    }
    if (AnsiSameText(s, QStringLiteral("False"))) {
        value = false;
        return true;
    }
    return false;
}

bool StrToBool(const QString &s)
{
    bool v = false;
    if (!TryStrToBool(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
    return v;
}

bool StrToBoolDef(const QString &s, bool defaultValue)
{
    bool v = false;
    return TryStrToBool(s, v) ? v : defaultValue;
}

// ===========================================================================
// Date and time

namespace {

// Day 0 of the date-time count. 31 December 1899 is day 1 and 1 January 1900 is day 2; earlier
// dates are negative.
const QDate kEpoch(1899, 12, 30);

// Days and milliseconds of the day, the way a stored date-time splits:
// the whole days count from the epoch, the fraction (of its absolute value)
// is the time of day.
void splitDateTime(TDateTime value, qint64 &days, qint64 &msecOfDay)
{
    // Truncation toward zero keeps the day and the time apart for negative values: -1.25 is day -1
    // at 06:00, not day -2 at 18:00.
    double whole = std::trunc(value);
    double frac = std::fabs(value - whole);
    qint64 ms = qint64(std::llround(frac * MSecsPerDay));
    if (ms >= MSecsPerDay) {
        // the fraction rounded up into the next day
        ms -= MSecsPerDay;
        // The carry moves away from zero, in step with the sign: a hair before 3 becomes day 3 at
        // midnight, and a hair above -2 becomes day -2.
        whole += value < 0 ? -1 : 1;
    }
    days = qint64(whole);
    msecOfDay = ms;
}

TDateTime joinDateTime(qint64 days, qint64 msecOfDay)
{
    const double t = double(msecOfDay) / MSecsPerDay;
    // The inverse of splitDateTime: for days before the epoch the time is subtracted, so day -1 at
    // 06:00 becomes -1.25. Adding it would give -0.75, which splits into day 0 at 18:00.
    return days >= 0 ? double(days) + t : double(days) - t;
}

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A bad month gives 0 and not an index outside the table, so no day number can be valid for
    // it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &value)
{
    // The month is tested before DaysInAMonth is asked, and the leap-year rule settles 29
    // February: 2000 has one, 1900 does not.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    value = double(kEpoch.daysTo(QDate(year, month, day)));
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &value)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) {
        // 24:00:00.000 is accepted as the end of the day (the next midnight).
        if (!(hour == 24 && min == 0 && sec == 0 && msec == 0))
            return false;
    }
    // The parts are combined into whole milliseconds before the single division, so rounding
    // happens once: 12:34:56.789 is 45296789 ms, and 12:00 gives 0.5.
    value = double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime v = 0;
    if (!TryEncodeDate(year, month, day, v))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return v;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime v = 0;
    if (!TryEncodeTime(hour, min, sec, msec, v))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return v;
}

// The day comes from the rounded split, so it agrees with DecodeTime: a value that rounds up to
// midnight shows the next day here and 00:00 there.
void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    qint64 days = 0, ms = 0;
    splitDateTime(value, days, ms);
    const QDate d = kEpoch.addDays(days);
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime value, int &hour, int &min, int &sec, int &msec)
{
    qint64 days = 0, ms = 0;
    splitDateTime(value, days, ms);
    hour = int(ms / 3600000);
    min = int(ms / 60000 % 60);
    sec = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

TDateTime DateOf(TDateTime value)
{
    qint64 days = 0, ms = 0;
    splitDateTime(value, days, ms);
    // Not a plain truncation: a value within half a millisecond of the next midnight already
    // belongs to that day.
    return double(days);
}

int DayOfWeek(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    // Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0, so after adding
    // one Sunday is 1 and Saturday 7.
    return QDate(y, m, d).dayOfWeek() % 7 + 1;
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    qint64 days = 0, ms = 0;
    splitDateTime(value, days, ms);
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime QDateTimeToDateTime(const QDateTime &value)
{
    // A date-time carries no time zone, so other time specs are converted to local time first; the
    // zone is lost in the result.
    const QDateTime local = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    return joinDateTime(kEpoch.daysTo(local.date()), local.time().msecsSinceStartOfDay());
}

namespace {

QMutex &clockMutex()
{
    static QMutex m;
    return m;
}

TClock &clockInstance()
{
    static TClock clock;
    return clock;
}

} // namespace

// Replaces the time source for the whole process. An empty clock brings the system time back.
void SetClock(TClock clock)
{
    QMutexLocker lock(&clockMutex());
    clockInstance() = std::move(clock);
}

QDateTime NowQDateTime()
{
    TClock clock;
    {
        QMutexLocker lock(&clockMutex());
        // The clock is copied under the lock and called after it is released. The mutex is not
        // recursive, so a clock that itself called SetClock or Now would otherwise block forever.
        clock = clockInstance();
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

TDateTime Now()
{
    return QDateTimeToDateTime(NowQDateTime());
}

TDateTime Date()
{
    // Cuts a single reading of the clock, so it follows a clock set through SetClock too.
    return DateOf(Now());
}

// ---------------------------------------------------------------------------
// FormatDateTime

namespace {

QString pad(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Does the rest of the format (from pos on) hold an AM/PM marker outside
// quotes? Hours are then written in 12-hour form.
bool hasAmPmAhead(const QString &f, qsizetype pos)
{
    QChar quote;
    for (qsizetype i = pos; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            const QStringView rest = QStringView(f).mid(i);
            if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)
                || rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)
                || rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

// The marker takes the letter case of its pattern's first letter: "am/pm"
// writes "am", "AM/PM" writes "AM".
QString caseLike(const QString &text, QChar sample)
{
    return sample.isLower() ? text.toLower() : text.toUpper();
}

// Walks the format once and appends to out. A run of the same letter in either case is one token
// whose length picks the form. Named formats from the settings are expanded by calling this again
// with a greater depth.
void appendFormat(QString &out, const QString &f, TDateTime value, const TFormatSettings &fs, int depth)
{
    int year, month, day, hour, minute, sec, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, sec, msec);
    QChar lastToken;
    qsizetype i = 0;
    const qsizetype n = f.size();
    // Measures the run starting at i and also moves i behind it, so a case that calls this must
    // not advance i again.
    auto count = [&](QChar c) {
        qsizetype k = i;
        while (k < n && f.at(k).toUpper() == c.toUpper())
            ++k;
        const int c2 = int(k - i);
        i = k;
        return c2;
    };
    while (i < n) {
        const QChar starter = f.at(i);
        QChar token = starter.toUpper();
        if (token.unicode() >= 'A' && token.unicode() <= 'Z') {
            // M means minutes when the last letter token was the hour, so "hh:mm" works while
            // "hh:nn mm" ends with the month. Separators and quoted text do not change lastToken,
            // so they may stand between the two.
            if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                token = QLatin1Char('N');
            lastToken = token;
        }
        switch (token.unicode()) {
        case 'Y': {
            const int c = count(starter);
            // One or two letters write the last two digits, so 2005 gives 05; three or more write
            // the full year.
            out += c <= 2 ? pad(year % 100, 2) : pad(year, 4);
            break;
        }
        case 'M': {
            const int c = count(starter);
            if (c == 1)
                out += QString::number(month);
            else if (c == 2)
                out += pad(month, 2);
            else if (c == 3)
                out += fs.ShortMonthNames.value(month - 1);
            else
                out += fs.LongMonthNames.value(month - 1);
            break;
        }
        case 'D': {
            const int c = count(starter);
            const int dow = DayOfWeek(value) - 1;
            if (c == 1)
                out += QString::number(day);
            else if (c == 2)
                out += pad(day, 2);
            else if (c == 3)
                out += fs.ShortDayNames.value(dow);
            else if (c == 4)
                out += fs.LongDayNames.value(dow);
            else if (depth < 2)
                appendFormat(out, c == 5 ? fs.ShortDateFormat : fs.LongDateFormat, value, fs, depth + 1);
            break;
        }
        case 'H': {
            const int c = count(starter);
            int h = hour;
            // i already stands behind the hour letters, so only a marker that follows them counts.
            // With "h:nn am/pm" 00:05 is written 12:05 am and 15:00 as 3:00 pm.
            if (hasAmPmAhead(f, i)) {
                h = hour % 12;
                if (h == 0)
                    h = 12;
            }
            out += c <= 1 ? QString::number(h) : pad(h, 2);
            break;
        }
        case 'N': {
            const int c = count(starter);
            out += c <= 1 ? QString::number(minute) : pad(minute, 2);
            break;
        }
        case 'S': {
            const int c = count(starter);
            out += c <= 1 ? QString::number(sec) : pad(sec, 2);
            break;
        }
        case 'Z': {
            const int c = count(starter);
            out += c <= 1 ? QString::number(msec) : pad(msec, 3);
            break;
        }
        case 'T': {
            const int c = count(starter);
            if (depth < 2)
                appendFormat(out, c <= 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, fs, depth + 1);
            break;
        }
        case 'C': {
            count(starter);
            if (depth < 2) {
                appendFormat(out, fs.ShortDateFormat, value, fs, depth + 1);
                // Midnight shows the date alone. Milliseconds are not looked at, so a time of only
                // a few milliseconds is left out too.
                if (hour != 0 || minute != 0 || sec != 0) {
                    out += QLatin1Char(' ');
                    appendFormat(out, fs.LongTimeFormat, value, fs, depth + 1);
                }
            }
            break;
        }
        case 'A': {
            const QStringView rest = QStringView(f).mid(i);
            const bool pm = hour >= 12;
            if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
                out += caseLike(pm ? QStringLiteral("pm") : QStringLiteral("am"), starter);
                i += 5;
            } else if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
                out += caseLike(pm ? QStringLiteral("p") : QStringLiteral("a"), starter);
                i += 3;
            } else if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
                // This spelling takes the texts from the settings, while "am/pm" and "a/p" write
                // fixed letters.
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                // An A that starts no marker is copied as plain text.
                out += starter;
                ++i;
            }
            break;
        }
        case '/':
            out += fs.DateSeparator;
            ++i;
            break;
        case ':':
            out += fs.TimeSeparator;
            ++i;
            break;
        case '"':
        case '\'': {
            // Text between the quotes is copied unread and the quotes are dropped. The closing one
            // must be the same character as the opening one; without it the rest of the format is
            // literal.
            ++i;
            while (i < n && f.at(i) != starter)
                out += f.at(i++);
            if (i < n)
                ++i;
            break;
        }
        default:
            out += starter;
            ++i;
            break;
        }
    }
}

} // namespace

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &settings)
{
    QString out;
    appendFormat(out, format.isEmpty() ? QStringLiteral("c") : format, value, settings, 0);
    return out;
}

QString FormatDateTime(const QString &format, TDateTime value)
{
    return FormatDateTime(format, value, FormatSettings());
}

// ===========================================================================
// Files and paths

namespace {

qsizetype fileNameStart(const QString &fileName)
{
    // Without a delimiter lastIndexOf gives -1, so the result is 0 and the whole text is the file
    // name.
    return fileName.lastIndexOf(PathDelim) + 1;
}

// Index of the extension's dot within the file-name part, or -1.
qsizetype extensionDot(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot in a directory name must not count: in "a.d/file" it lies before the file name, so
    // there is no extension. In ".profile" the whole name is the extension.
    return dot >= fileNameStart(fileName) ? dot : -1;
}

} // namespace

QString ExtractFileExt(const QString &fileName)
{
    const qsizetype dot = extensionDot(fileName);
    return dot < 0 ? QString() : fileName.mid(dot);
}

QString ChangeFileExt(const QString &fileName, const QString &extension)
{
    const qsizetype dot = extensionDot(fileName);
    // The extension is appended as given, so it must bring its own dot; an empty one removes the
    // old extension.
    return (dot < 0 ? fileName : fileName.left(dot)) + extension;
}

QString ExtractFileName(const QString &fileName)
{
    return fileName.mid(fileNameStart(fileName));
}

QString ExtractFilePath(const QString &fileName)
{
    return fileName.left(fileNameStart(fileName));
}

QString ExtractFileDir(const QString &fileName)
{
    const qsizetype start = fileNameStart(fileName);
    if (start <= 0)
        return QString();
    // For a file directly under the root, cutting the delimiter would leave an empty text, which
    // already means that no directory was given.
    if (start == 1)
        return QStringLiteral("/");
    return fileName.left(start - 1);
}

QString IncludeTrailingPathDelimiter(const QString &path)
{
    // An empty path comes back as the delimiter alone, which names the root and not the current
    // directory.
    return path.endsWith(PathDelim) ? path : path + PathDelim;
}

QString ExcludeTrailingPathDelimiter(const QString &path)
{
    QString r = path;
    // Removes all trailing delimiters but leaves one character, so the root stays the root.
    while (r.size() > 1 && r.endsWith(PathDelim))
        r.chop(1);
    return r;
}

QString ExpandFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    // Works on the text and the current directory only: the file need not exist, and symbolic
    // links are not resolved.
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

bool FileExists(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    // A directory of that name does not count as a file; DeleteFile depends on this to refuse
    // directories.
    return info.exists() && !info.isDir();
}

bool DirectoryExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isDir();
}

bool ForceDirectories(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Creates missing parents as well and succeeds when the directory is already there. CreateDir
    // makes one level only and fails in that case.
    return QDir().mkpath(path);
}

bool CreateDir(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QDir().mkdir(path);
}

bool DeleteFile(const QString &fileName)
{
    if (!FileExists(fileName))
        return false;
    return QFile::remove(fileName);
}

QString DecodeTextBytes(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.size() >= 2 && uchar(bytes.at(0)) == 0xFF && uchar(bytes.at(1)) == 0xFE) {
        // An odd byte at the end is dropped by the division. Each unit is put together from its
        // two bytes by hand, so the result does not depend on the byte order of the machine.
        QString r(int((bytes.size() - 2) / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < r.size(); ++i)
            r[i] = QChar(ushort(uchar(bytes.at(2 + 2 * i)) | (uchar(bytes.at(3 + 2 * i)) << 8)));
        return r;
    }
    if (bytes.size() >= 2 && uchar(bytes.at(0)) == 0xFE && uchar(bytes.at(1)) == 0xFF) {
        QString r(int((bytes.size() - 2) / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < r.size(); ++i)
            r[i] = QChar(ushort((uchar(bytes.at(2 + 2 * i)) << 8) | uchar(bytes.at(3 + 2 * i))));
        return r;
    }
    // Without a mark: UTF-8, unless the bytes are not valid UTF-8, which means
    // an 8-bit file from elsewhere; reading it 1:1 keeps every character
    // instead of turning them into replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work only when its result is turned into a QString, so this line must come
    // before hasError(). Because the decoder is stateless, a sequence cut off at the end counts as
    // an error too.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}
