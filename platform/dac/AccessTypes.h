// The Access column types of the engine: the DDL words Access accepts, the
// declared types the SQLite file keeps (chosen so that SQLite's type affinity
// stores each value as Access would), the type words metadata reports, the
// field type of a result column, and the coercion of a value written into a
// column (the checks Access makes and SQLite does not).
#pragma once

#include "platform/dac/DB.h"

#include <QString>
#include <QVariant>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace dac {

enum class TAccessType {
    Unknown,
    VarChar,
    LongChar,
    Byte,
    SmallInt,
    Integer,
    BigInt,
    Counter,
    Real,
    Double,
    Currency,
    Numeric,
    DateTime,
    Bit,
    LongBinary,
    Binary,
    Guid
};

struct TColumnType
{
    TAccessType Type = TAccessType::Unknown;
    int Length = 0;     // VarChar (characters), Binary (bytes)
    int Precision = 0;  // Numeric
    int Scale = 0;      // Numeric
    qint64 Seed = 1;    // Counter: first number
    // Currency and Numeric: the column keeps every digit (values a double
    // cannot hold as exact text). Columns made before keep doubles only.
    bool ExactDigits = false;

    bool IsText() const { return Type == TAccessType::VarChar || Type == TAccessType::LongChar; }
};

// The Access DDL type (words upper-cased and joined by one blank, e.g.
// "DOUBLE PRECISION") with its numbers in parentheses (empty when none).
// False for a word Access does not know.
bool AccessTypeFromDdl(const QString &words, const QList<qint64> &numbers, TColumnType &type);

// The declared type the SQLite table keeps for the column (the counter that
// is a table's sole key is declared "INTEGER" by the table builder instead).
QString DeclaredType(const TColumnType &type);
// The column type of a declared type read back from the file; other tools'
// declared types are mapped by SQLite's affinity rules.
TColumnType ColumnTypeFromDeclared(const QString &declared, bool autoIncrement);

// "VARCHAR", "LONGCHAR", "COUNTER" ... as metadata reports them.
QString AccessTypeWord(TAccessType type);
TFieldType FieldTypeOf(const TColumnType &type, bool useUnicode);

// The value as the column stores it, or an Exception naming the table, the
// column and the value when Access would refuse it (text too long, not a
// number, not a date, out of range, digits that cannot be kept).
QVariant CoerceForColumn(const QVariant &value, const TColumnType &type, const QString &table,
                         const QString &column);

// A finite double as a Currency column stores it: rounded half away from
// zero to four decimals, a whole amount as an integer (Whole true, Int set),
// any other as the rounded double (Float). False for an amount beyond the
// column's range, which CoerceForColumn refuses in Access's words.
struct TStoredCurrency
{
    bool Whole = false;
    qint64 Int = 0;
    double Float = 0;
};
namespace detail {

// A number next to a half, as its 15 significant decimal digits read.
double decimalOfNearHalf(double scaled);

// Rounds half away from zero on the decimal value of the number (12.345
// to two places is 12.35, although its double is a little below). Inline,
// as every amount of a money column is rounded so.
inline double roundTo(double v, int decimals)
{
    static constexpr double powers[] = {1,   10,  100,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double p = decimals >= 0 && decimals < 16 ? powers[decimals] : std::pow(10.0, decimals);
    double scaled = v * p;
    const double frac = std::fabs(scaled - std::trunc(scaled));
    if (frac == 0.0)
        return v;  // nothing to round: the common case
    // Only a value next to a half needs its decimal digits looked at.
    if (std::fabs(frac - 0.5) < 1e-6)
        scaled = decimalOfNearHalf(scaled);
    return std::round(scaled) / p;
}

}  // namespace detail

inline bool StoredCurrencyOfDouble(double value, TStoredCurrency &stored)
{
    const double d = detail::roundTo(value, 4);
    // The largest double within the range is 922337203685477.5; the next,
    // .625, is beyond it.
    if (!(std::fabs(d) <= 922337203685477.5))
        return false;
    // A whole amount is an integer, as SQLite's numeric affinity made it in
    // the columns made before.
    stored.Whole = d == std::trunc(d);
    if (stored.Whole)
        stored.Int = qint64(d);
    else
        stored.Float = d;
    return true;
}

// Whether a text has the stored date-time's shape: 19 characters, with the
// "-" after the year and the blank before the time where the stored form has
// them. A reader hands such a text on as it is, for the write's check
// (IsStoredDateTimeChars, on every text whatever column it came from) to
// take or refuse; any other text is read as a date first.
template <typename Ch>
bool HasStoredDateTimeShape(const Ch *s, qsizetype n)
{
    return n == 19 && s[4] == Ch('-') && s[10] == Ch(' ');
}

namespace detail {

// The stored form's bytes, eight at a time: "yyyy-mm-", "dd hh:nn" and,
// overlapping, "hh:nn:ss", each read with its first byte lowest.
inline quint64 le64(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return qFromLittleEndian(v);
}

// Whether every byte of the word is an ASCII digit: 0x3 in every high
// nibble, and no low nibble past 9 (adding 6 carries none into the high one).
constexpr bool allDigits(quint64 w)
{
    return (w & 0xF0F0F0F0F0F0F0F0ull) == 0x3030303030303030ull &&
           (((w & 0x0F0F0F0F0F0F0F0Full) + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) == 0;
}

constexpr int digitAt(quint64 w, int i)
{
    return int((w >> (8 * i)) & 0x0F);
}

// IsStoredDateTimeChars on 19 bytes: the same rule, read a word at a time
// (the check runs for every date-time a copy binds as it is read).
inline bool isStoredDateTimeBytes(const char *s)
{
    const quint64 a = le64(s), b = le64(s + 8), c = le64(s + 11);
    constexpr quint64 aSeparators = 0xFF0000FF00000000ull;  // bytes 4 and 7: '-'
    constexpr quint64 aWanted = 0x2D00002D00000000ull;
    constexpr quint64 bcSeparators = 0x0000FF0000FF0000ull;  // bytes 2 and 5
    constexpr quint64 bWanted = 0x00003A0000200000ull;       // ' ' and ':'
    constexpr quint64 cWanted = 0x00003A00003A0000ull;       // ':' and ':'
    constexpr quint64 zeros = 0x3030303030303030ull;
    if ((a & aSeparators) != aWanted || (b & bcSeparators) != bWanted || (c & bcSeparators) != cWanted)
        return false;
    if (!allDigits((a & ~aSeparators) | (zeros & aSeparators)) || !allDigits((b & ~bcSeparators) | (zeros & bcSeparators)) ||
        !allDigits((c & ~bcSeparators) | (zeros & bcSeparators)))
        return false;
    const int y = digitAt(a, 0) * 1000 + digitAt(a, 1) * 100 + digitAt(a, 2) * 10 + digitAt(a, 3);
    const int m = digitAt(a, 5) * 10 + digitAt(a, 6);
    const int day = digitAt(b, 0) * 10 + digitAt(b, 1);
    if (y < 100 || m < 1 || m > 12 || day < 1 || digitAt(c, 0) * 10 + digitAt(c, 1) > 23 || digitAt(c, 3) > 5 ||
        digitAt(c, 6) > 5)
        return false;
    if (day <= 28)
        return true;
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return day <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

}  // namespace detail

// Whether a text is a date-time as a column stores it: exactly
// "yyyy-mm-dd hh:nn:ss", a year from 100 (Access's first), a real day of a
// real month, a time before 24:00:00. The tables' date check (tw_isdate)
// applies the same rule to what reaches the file by other ways.
template <typename Ch>
bool IsStoredDateTimeChars(const Ch *s, qsizetype n)
{
    if (!HasStoredDateTimeShape(s, n))
        return false;
    if constexpr (sizeof(Ch) == 1)
        return detail::isStoredDateTimeBytes(reinterpret_cast<const char *>(s));
    auto d = [&](int i) { return s[i] >= Ch('0') && s[i] <= Ch('9'); };
    if (!(d(0) && d(1) && d(2) && d(3) && s[4] == Ch('-') && d(5) && d(6) && s[7] == Ch('-') && d(8) && d(9) &&
          s[10] == Ch(' ') && d(11) && d(12) && s[13] == Ch(':') && d(14) && d(15) && s[16] == Ch(':') && d(17) &&
          d(18)))
        return false;
    auto num = [&](int i, int k) {
        int v = 0;
        for (int j = i; j < i + k; ++j)
            v = v * 10 + int(s[j] - Ch('0'));
        return v;
    };
    const int y = num(0, 4), m = num(5, 2), day = num(8, 2);
    if (y < 100 || m < 1 || m > 12 || day < 1 || num(11, 2) > 23 || num(14, 2) > 59 || num(17, 2) > 59)
        return false;
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return day <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}
inline bool IsStoredDateTimeText(const QString &s)
{
    return IsStoredDateTimeChars(s.utf16(), s.size());
}
inline bool HasStoredDateTimeShape(const QString &s)
{
    return HasStoredDateTimeShape(s.utf16(), s.size());
}

// The same rule as a condition in plain SQL on the quoted column, for the
// tables' date check: any SQLite tool (3.40 and later) can then run
// integrity_check on the file and write into it. SQLite normalises an
// impossible day or hour when a modifier is applied ("2021-02-30" becomes
// "2021-03-02", "24:00:00" the next day), so only a stored form reads back
// unchanged; it keeps no year before 100 either. Files made before keep
// their check through tw_isdate, which the engine still provides.
QString StoredDateTimeCheckSql(const QString &quotedColumn);

// A date-time text as Access reads one: "yyyy-mm-dd[ hh:nn[:ss[.fff]]]" (also
// with "T", "/" or "."), "m/d/yyyy[ h:nn[:ss][ AM|PM]]", "d mmm yyyy",
// "mmm d, yyyy", a time alone (on 1899-12-30). Two-digit years: 00-29 are
// 20xx, 30-99 are 19xx. Fractions of a second round to the nearest second.
bool ParseAccessDateTime(const QString &text, TDateTime &value);

// The SQL literal of a value: NULL, a number, 'text' or X'hex'.
QString SqlLiteral(const QVariant &value);

// Access's texts for refused values.
QString DataTypeMismatchText(const QString &table, const QString &column, const QString &value,
                             const QString &typeWord);
QString FieldTooSmallText(const QString &table, const QString &column);
QString NumericOverflowText(const QString &table, const QString &column, const QString &value);

// Whether an Access object name can be used: no ". ! ` [ ]", no leading or
// trailing blank, no control characters, at most 64 characters.
// The rule of Access's names that the name breaks, as a clause for a
// message ("a name holds at most 64 characters, this one 70"); empty when
// Access takes the name.
QString AccessNameRuleBroken(const QString &name);
bool IsValidAccessName(const QString &name);
// Access's refusal of the name, with the rule it breaks.
QString InvalidNameText(const QString &name);

}  // namespace dac
