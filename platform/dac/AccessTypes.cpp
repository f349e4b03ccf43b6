/*
 * Moves column types and values between Access and SQLite. One half maps Access DDL words to a
 * column type, writes that type as SQLite declared text and reads the text back, so the two
 * mappings have to change together. The other half is entered at CoerceForColumn, which picks a
 * converter by column type and returns the value in its stored form or throws an Exception whose
 * text names field and value. Texts pass through the number, currency and date readers here, which
 * take "." or the decimal separator of FormatSettings. Nothing is kept between calls except tables
 * and patterns built on first use.
 */
#include "platform/dac/AccessTypes.h"

#include "platform/dac/AccessRounding.h"
#include "platform/dac/ExactCurrency.h"
#include "platform/dac/Utf8Text.h"
#include "platform/rtl/MonthNames.h"
#include "platform/rtl/ValueWords.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace dac {

namespace {

// One row of the DDL word table. Words have to be upper case with single blanks between them,
// because AccessTypeFromDdl upper-cases what it is given and then looks for an exact match.
struct TWordRule
{
    const char *Words;
    TAccessType Type;
};

// Access's DDL words and their synonyms (Jet SQL reference), plus the words
// the program's own table creator and dictionary write.
const TWordRule kWordRules[] = {
    {"TEXT", TAccessType::VarChar},
    {"VARCHAR", TAccessType::VarChar},
    {"NVARCHAR", TAccessType::VarChar},
    {"CHAR", TAccessType::VarChar},
    {"NCHAR", TAccessType::VarChar},
    {"CHARACTER", TAccessType::VarChar},
    {"CHARACTER VARYING", TAccessType::VarChar},
    {"NATIONAL CHARACTER", TAccessType::VarChar},
    {"NATIONAL CHAR", TAccessType::VarChar},
    {"NATIONAL CHARACTER VARYING", TAccessType::VarChar},
    {"NATIONAL CHAR VARYING", TAccessType::VarChar},
    {"STRING", TAccessType::VarChar},
    {"ALPHANUMERIC", TAccessType::VarChar},
    {"VARCHAR2", TAccessType::VarChar},
    {"NVARCHAR2", TAccessType::VarChar},
    {"MEMO", TAccessType::LongChar},
    {"LONGTEXT", TAccessType::LongChar},
    {"LONGCHAR", TAccessType::LongChar},
    {"NOTE", TAccessType::LongChar},
    {"NTEXT", TAccessType::LongChar},
    {"HYPERLINK", TAccessType::LongChar},
    {"BYTE", TAccessType::Byte},
    {"TINYINT", TAccessType::Byte},
    {"INTEGER1", TAccessType::Byte},
    {"SHORT", TAccessType::SmallInt},
    {"SMALLINT", TAccessType::SmallInt},
    {"INTEGER2", TAccessType::SmallInt},
    {"LONG", TAccessType::Integer},
    {"INTEGER", TAccessType::Integer},
    {"INT", TAccessType::Integer},
    {"INTEGER4", TAccessType::Integer},
    {"BIGINT", TAccessType::BigInt},
    {"COUNTER", TAccessType::Counter},
    {"AUTOINCREMENT", TAccessType::Counter},
    {"AUTONUMBER", TAccessType::Counter},
    {"IDENTITY", TAccessType::Counter},
    {"SINGLE", TAccessType::Real},
    {"REAL", TAccessType::Real},
    {"FLOAT4", TAccessType::Real},
    {"IEEESINGLE", TAccessType::Real},
    {"DOUBLE", TAccessType::Double},
    {"DOUBLE PRECISION", TAccessType::Double},
    {"FLOAT", TAccessType::Double},
    {"FLOAT8", TAccessType::Double},
    {"IEEEDOUBLE", TAccessType::Double},
    {"NUMBER", TAccessType::Double},
    {"CURRENCY", TAccessType::Currency},
    {"MONEY", TAccessType::Currency},
    {"DECIMAL", TAccessType::Numeric},
    {"NUMERIC", TAccessType::Numeric},
    {"DEC", TAccessType::Numeric},
    {"DATETIME", TAccessType::DateTime},
    {"DATE", TAccessType::DateTime},
    {"TIME", TAccessType::DateTime},
    {"TIMESTAMP", TAccessType::DateTime},
    {"YESNO", TAccessType::Bit},
    {"BIT", TAccessType::Bit},
    {"LOGICAL", TAccessType::Bit},
    {"LOGICAL1", TAccessType::Bit},
    {"BOOLEAN", TAccessType::Bit},
    {"LONGBINARY", TAccessType::LongBinary},
    {"OLEOBJECT", TAccessType::LongBinary},
    {"GENERAL", TAccessType::LongBinary},
    {"IMAGE", TAccessType::LongBinary},
    {"BINARY", TAccessType::Binary},
    {"VARBINARY", TAccessType::Binary},
    {"BINARY VARYING", TAccessType::Binary},
    {"GUID", TAccessType::Guid},
    {"UNIQUEIDENTIFIER", TAccessType::Guid},
};

// The lookup form of kWordRules, built at the first call and shared afterwards. A word listed
// twice would take the type of its last row, since insert replaces an earlier entry.
const QHash<QString, TAccessType> &wordTable()
{
    static const QHash<QString, TAccessType> table = [] {
        QHash<QString, TAccessType> t;
        for (const auto &r : kWordRules)
            t.insert(QString::fromLatin1(r.Words), r.Type);
        return t;
    }();
    return table;
}

// Both names go in through one arg call, so a "%2" that happens to stand in the table name is not
// taken for a placeholder.
QString quoteName(const QString &table, const QString &column)
{
    return QStringLiteral("[%1].[%2]").arg(table, column);
}

// The type as the mismatch texts show it, for example VARCHAR(50) or NUMERIC(10,2); types without
// a size in play give the bare word.
QString typeText(const TColumnType &t)
{
    QString w = AccessTypeWord(t.Type);
    if (t.Type == TAccessType::VarChar || t.Type == TAccessType::Binary)
        w += QStringLiteral("(%1)").arg(t.Length);
    else if (t.Type == TAccessType::Numeric)
        w += QStringLiteral("(%1,%2)").arg(t.Precision).arg(t.Scale);
    return w;
}

// Keeps refusal texts short: more than 60 characters become the first 57 and "...", which is 60
// again.
QString shownValue(const QVariant &v)
{
    QString s = ValueText(v, ftUnknown);
    if (s.size() > 60)
        s = s.left(57) + QStringLiteral("...");
    return s;
}

// A number text: sign, digits, one "." (or the locale's separator), exponent.
struct TNumberText
{
    // The other fields count only when this is true; a refused text can leave some of them filled.
    bool Ok = false;
    bool Integral = false;  // no fraction, no exponent
    int Significant = 0;    // significant digits of the value
    double Value = 0;
    qint64 IntValue = 0;
    bool IntExact = false;  // IntValue holds the value exactly
};

// Reads a whole text as one number by walking sign, digits, point and exponent, and refuses it if
// a character is left over. "12.00" gives Integral with IntValue 12, "1e3" gives Value 1000 but is
// not Integral, and "12abc" leaves Ok false.
TNumberText readNumber(const QString &text)
{
    TNumberText r;
    const QString s = Trim(text);
    if (s.isEmpty())
        return r;
    QChar sep = QLatin1Char('.');
    // The locale's separator is considered only when the text has no ".", so with a decimal comma
    // both "1.5" and "1,5" read as one and a half, while "1,234.5" is refused at its comma.
    if (!s.contains(sep) && s.contains(FormatSettings().DecimalSeparator))
        sep = FormatSettings().DecimalSeparator;
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool neg = false;
    if (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))
        neg = s.at(i++) == QLatin1Char('-');
    QString intDigits, fracDigits;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps to 0-9, which the
    // conversions below can read.
    while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128)
        intDigits += s.at(i++);
    bool hasPoint = false;
    if (i < n && s.at(i) == sep) {
        hasPoint = true;
        ++i;
        while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128)
            fracDigits += s.at(i++);
    }
    // Digits on one side of the point are enough, so ".5" passes, but a lone sign or point is no
    // number.
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return r;
    bool hasExp = false;
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        hasExp = true;
        ++i;
        if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            ++i;
        const qsizetype start = i;
        while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128)
            ++i;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (i == start)
            return r;
    }
    if (i != n)
        return r;
    QString c = s;
    if (sep != QLatin1Char('.'))
        c.replace(sep, QLatin1Char('.'));
    bool ok = false;
    r.Value = c.toDouble(&ok);
    // A number too large for a double, such as "1e999", ends here with Ok still false, so callers
    // treat it as no number at all.
    if (!ok || !std::isfinite(r.Value))
        return r;
    r.Ok = true;
    QString all = intDigits + fracDigits;
    while (all.startsWith(QLatin1Char('0')))
        all.remove(0, 1);
    QString trimmedFrac = fracDigits;
    while (trimmedFrac.endsWith(QLatin1Char('0')))
        trimmedFrac.chop(1);
    // Counts the digits a double would have to carry. Zeros in front and at the end of the
    // fraction do not count, nor do the closing zeros of a whole number: "0.00120" and "1200.00"
    // both leave "12", so Significant is 2. toDecimal compares this count with 15.
    QString sig = intDigits + trimmedFrac;
    while (sig.startsWith(QLatin1Char('0')))
        sig.remove(0, 1);
    if (trimmedFrac.isEmpty()) {
        while (sig.endsWith(QLatin1Char('0')))
            sig.chop(1);
    }
    r.Significant = int(sig.size());
    r.Integral = !hasExp && trimmedFrac.isEmpty();
    Q_UNUSED(hasPoint);
    if (r.Integral) {
        // Read with its sign: the smallest 64-bit integer has no positive twin.
        bool iok = false;
        // ".0" is a whole number without integer digits, so it is read as 0.
        const QString digits = intDigits.isEmpty() ? QStringLiteral("0") : intDigits;
        const qint64 v = (neg ? QLatin1Char('-') + digits : digits).toLongLong(&iok);
        if (iok) {
            r.IntValue = v;
            r.IntExact = true;
        }
    }
    return r;
}

// Gives 1 to 12, or 0 for no month. A word matches when it begins with the short English name, so
// the full name is read as well; the list has to be in calendar order because the index gives the
// number.
int monthFromName(const QString &word)
{
    const QString w = word.toUpper();
    if (w.size() < 3)
        return 0;
    const QStringList &names = EnglishShortMonthNames();
    for (int i = 0; i < 12; ++i)
        if (w.startsWith(names.at(i).toUpper()))
            return i + 1;
    return 0;
}

// Compares the beginning of the word, so "Sun" and "Sunday" both count, in any letter case.
bool isDayName(const QString &word)
{
    static const char *names[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    const QString w = word.toUpper();
    if (w.size() < 3)
        return false;
    for (const char *n : names)
        if (w.startsWith(QLatin1String(n)))
            return true;
    return false;
}

// The number of digits written decides, not the value: "29" becomes 2029, "30" becomes 1930 and
// "5" becomes 2005, while three or four digits stand as they are.
int expandYear(const QString &digits)
{
    const int y = digits.toInt();
    if (digits.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

// "h:nn[:ss[.fff]][ AM|PM]" (":" or, after a date, "."), at least hours and minutes.
bool parseTime(const QString &text, bool dotsAllowed, int &h, int &mi, double &sec)
{
    // h and mi may already be changed when this returns false, so their contents mean something
    // only after true.
    QString s = text.trimmed().toUpper();
    int ampm = 0;
    if (s.endsWith(QLatin1String("AM")) || s.endsWith(QLatin1String("PM"))) {
        ampm = s.endsWith(QLatin1String("AM")) ? 1 : 2;
        s.chop(2);
        s = s.trimmed();
    }
    QChar sep = QLatin1Char(':');
    if (!s.contains(sep)) {
        // Without a date in front, "14.30" could just as well be a number, so dots are taken for a
        // time only when the caller allows them.
        if (!dotsAllowed || !s.contains(QLatin1Char('.')))
            return false;
        sep = QLatin1Char('.');
    }
    QStringList parts = s.split(sep);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    QString secText = parts.size() == 3 ? parts[2] : QStringLiteral("0");
    if (sep == QLatin1Char('.') && parts.size() > 3)
        return false;
    auto allDigits = [](const QString &p) {
        // At most two digits a part, so a year is never read as an hour and toInt cannot overflow.
        if (p.isEmpty() || p.size() > 2)
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    if (!allDigits(parts[0]) || !allDigits(parts[1]))
        return false;
    h = parts[0].toInt();
    mi = parts[1].toInt();
    // Seconds may carry a fraction ("12.345") when the separator is ":".
    QString whole = secText, frac;
    const qsizetype dot = secText.indexOf(QLatin1Char('.'));
    // "5.678" is split into "5" and "678" and put together again as 5.678; the whole part still
    // has to pass the two-digit test.
    if (dot >= 0) {
        whole = secText.left(dot);
        frac = secText.mid(dot + 1);
        for (QChar c : frac)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    }
    if (!allDigits(whole))
        return false;
    sec = whole.toInt() + (frac.isEmpty() ? 0.0 : QStringLiteral("0.%1").arg(frac).toDouble());
    // Twelve-hour clock: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13. With AM or PM an
    // hour of 0 or 13 is refused.
    if (ampm) {
        if (h < 1 || h > 12)
            return false;
        if (ampm == 1 && h == 12)
            h = 0;
        else if (ampm == 2 && h != 12)
            h += 12;
    }
    return h < 24 && mi < 60 && sec < 60;
}

// Joins date and time into one TDateTime at whole seconds, leaving value untouched when a part is
// out of range. Rounding can carry all the way up: 2020-12-31 23:59:59.6 becomes 2021-01-01
// 00:00:00.
bool encode(int y, int m, int d, int h, int mi, double sec, TDateTime &value)
{
    TDateTime datePart = 0, timePart = 0;
    if (!TryEncodeDate(y, m, d, datePart))
        return false;
    int whole = int(std::floor(sec + 0.5));
    int hh = h, mm = mi;
    if (whole == 60) {  // a fraction rounded up to the next minute
        whole = 0;
        if (++mm == 60) {
            mm = 0;
            if (++hh == 24) {
                hh = 0;
                datePart += 1;
            }
        }
    }
    if (!TryEncodeTime(hh, mm, whole, 0, timePart))
        return false;
    // In a TDateTime the fraction counts away from zero on days before 1899-12-30, so 1899-12-29
    // 06:00 is -1.25 and not -0.75.
    value = datePart < 0 ? datePart - timePart : datePart + timePart;
    return true;
}

// Lets ParseAccessDateTime test one order of day and month before it settles for the other.
bool validDate(int y, int m, int d)
{
    TDateTime t = 0;
    return TryEncodeDate(y, m, d, t);
}

}  // namespace

// Finds the type by its words and applies the numbers from the brackets as length, precision and
// scale, or counter seed. False means an unknown word, with type untouched, or a size out of
// range, with type already overwritten. DECIMAL alone gives precision 18 and scale 0;
// DECIMAL(10,2) gives 10 and 2.
bool AccessTypeFromDdl(const QString &words, const QList<qint64> &numbers, TColumnType &type)
{
    const auto it = wordTable().constFind(words.toUpper());
    if (it == wordTable().constEnd())
        return false;
    type = TColumnType();
    type.Type = it.value();
    switch (type.Type) {
    case TAccessType::VarChar:
        type.Length = numbers.isEmpty() ? 255 : int(numbers[0]);
        if (type.Length < 1 || type.Length > 255)
            return false;
        break;
    case TAccessType::Binary:
        type.Length = numbers.isEmpty() ? 510 : int(numbers[0]);
        if (type.Length < 1 || type.Length > 8000)
            return false;
        break;
    case TAccessType::Numeric:
        type.Precision = numbers.isEmpty() ? 18 : int(numbers[0]);
        type.Scale = numbers.size() > 1 ? int(numbers[1]) : 0;
        if (type.Precision < 1 || type.Precision > kMaxDecimalPrecision || type.Scale < 0 ||
            type.Scale > type.Precision)
            return false;
        // Columns made from DDL keep every digit. DeclaredType writes this flag as the word BLOB,
        // which is how ColumnTypeFromDeclared recognises it later.
        type.ExactDigits = true;
        break;
    case TAccessType::Counter:
        type.Seed = numbers.isEmpty() ? 1 : numbers[0];
        break;
    case TAccessType::Currency:
        type.ExactDigits = true;
        break;
    default:
        // Access ignores a size given to the other types ("Long(4)").
        break;
    }
    return true;
}

// The text goes into CREATE TABLE, where SQLite derives the column's affinity from it, and
// ColumnTypeFromDeclared later recovers the type from its first word. A new spelling has to serve
// both. A counter's seed is not part of the text, and Unknown gives an empty text.
QString DeclaredType(const TColumnType &t)
{
    switch (t.Type) {
    case TAccessType::VarChar:
        return QStringLiteral("VARCHAR(%1)").arg(t.Length);
    case TAccessType::LongChar:
        return QStringLiteral("LONGCHAR");
    case TAccessType::Byte:
        return QStringLiteral("TINYINT");
    case TAccessType::SmallInt:
        return QStringLiteral("SMALLINT");
    case TAccessType::Integer:
        // Not "INTEGER": that would make a single-column key a row-id alias
        // that numbers itself when given a null.
        return QStringLiteral("INT");
    case TAccessType::BigInt:
        return QStringLiteral("BIGINT");
    case TAccessType::Counter:
        return QStringLiteral("COUNTER INT");
    case TAccessType::Real:
        return QStringLiteral("REAL");
    case TAccessType::Double:
        return QStringLiteral("DOUBLE");
    case TAccessType::Currency:
        // No affinity: SQLite would turn an amount's exact text into a
        // double. Whole amounts and those a double holds are still numbers.
        return t.ExactDigits ? QStringLiteral("CURRENCY BLOB") : QStringLiteral("CURRENCY");
    case TAccessType::Numeric:
        // No affinity either, for the same reason; the numbers stay last,
        // where SQLite's type names take them.
        return QString::fromLatin1(t.ExactDigits ? "NUMERIC BLOB(%1,%2)" : "NUMERIC(%1,%2)").arg(t.Precision).arg(t.Scale);
    case TAccessType::DateTime:
        // Text affinity: "2020" must stay a (refused) text, not become 2020.
        return QStringLiteral("DATETIME TEXT");
    case TAccessType::Bit:
        return QStringLiteral("BIT INT");
    case TAccessType::LongBinary:
        return QStringLiteral("LONGBINARY BLOB");
    case TAccessType::Binary:
        return QStringLiteral("BINARY BLOB(%1)").arg(t.Length);
    case TAccessType::Guid:
        return QStringLiteral("GUID TEXT");
    case TAccessType::Unknown:
        break;
    }
    return QString();
}

// First tries the words DeclaredType writes, then falls back to a search for parts of words in
// types declared by other tools. The order of the fallback tests matters, because the first hit
// wins. "NUMERIC BLOB(10,2)" is split into the words "NUMERIC BLOB" and the numbers 10 and 2,
// giving a Numeric that keeps every digit.
TColumnType ColumnTypeFromDeclared(const QString &declared, bool autoIncrement)
{
    TColumnType t;
    const QString d = declared.trimmed().toUpper();
    QList<qint64> numbers;
    QString words = d;
    const qsizetype open = d.indexOf(QLatin1Char('('));
    if (open >= 0) {
        words = d.left(open).trimmed();
        const qsizetype close = d.indexOf(QLatin1Char(')'), open);
        // With the closing bracket missing, the length of -1 takes the rest of the text. A part
        // that is no number becomes 0.
        const QString inner = d.mid(open + 1, close < 0 ? -1 : close - open - 1);
        for (const QString &p : inner.split(QLatin1Char(',')))
            numbers << p.trimmed().toLongLong();
    }
    auto firstWord = words.section(QLatin1Char(' '), 0, 0);
    if (firstWord == QLatin1String("VARCHAR")) {
        t.Type = TAccessType::VarChar;
        t.Length = numbers.isEmpty() ? 255 : int(numbers[0]);
    } else if (firstWord == QLatin1String("LONGCHAR")) {
        t.Type = TAccessType::LongChar;
    } else if (firstWord == QLatin1String("TINYINT")) {
        t.Type = TAccessType::Byte;
    } else if (firstWord == QLatin1String("SMALLINT")) {
        t.Type = TAccessType::SmallInt;
    } else if (firstWord == QLatin1String("INT")) {
        t.Type = TAccessType::Integer;
    } else if (firstWord == QLatin1String("INTEGER")) {
        // In SQLite only a column declared INTEGER can be AUTOINCREMENT, so that flag tells a
        // counter from a plain whole number here.
        t.Type = autoIncrement ? TAccessType::Counter : TAccessType::Integer;
    } else if (firstWord == QLatin1String("BIGINT")) {
        t.Type = TAccessType::BigInt;
    } else if (firstWord == QLatin1String("COUNTER")) {
        t.Type = TAccessType::Counter;
    } else if (firstWord == QLatin1String("REAL")) {
        t.Type = TAccessType::Real;
    } else if (firstWord == QLatin1String("DOUBLE")) {
        t.Type = TAccessType::Double;
    } else if (firstWord == QLatin1String("CURRENCY")) {
        t.Type = TAccessType::Currency;
        // A currency column declared without BLOB is marked as not keeping every digit, and
        // storedCurrency then refuses amounts that would need exact text.
        t.ExactDigits = words.contains(QLatin1String("BLOB"));
    } else if (firstWord == QLatin1String("NUMERIC") || firstWord == QLatin1String("DECIMAL")) {
        t.Type = TAccessType::Numeric;
        t.Precision = numbers.isEmpty() ? 18 : int(numbers[0]);
        t.Scale = numbers.size() > 1 ? int(numbers[1]) : 0;
        t.ExactDigits = words.contains(QLatin1String("BLOB"));
    } else if (firstWord == QLatin1String("DATETIME")) {
        t.Type = TAccessType::DateTime;
    } else if (firstWord == QLatin1String("BIT")) {
        t.Type = TAccessType::Bit;
    } else if (firstWord == QLatin1String("LONGBINARY")) {
        t.Type = TAccessType::LongBinary;
    } else if (firstWord == QLatin1String("BINARY")) {
        t.Type = TAccessType::Binary;
        t.Length = numbers.isEmpty() ? 510 : int(numbers[0]);
    } else if (firstWord == QLatin1String("GUID")) {
        t.Type = TAccessType::Guid;
    } else if (d.contains(QLatin1String("INT"))) {
        // Declared by another tool: SQLite's affinity rules.
        t.Type = autoIncrement ? TAccessType::Counter : TAccessType::BigInt;
    } else if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) ||
               d.contains(QLatin1String("TEXT"))) {
        // VarChar holds at most 255 characters, so "NCHAR(40)" becomes VarChar with length 40
        // while "CHARACTER(2000)" or a size-less "CLOB" becomes LongChar.
        if (!numbers.isEmpty() && numbers[0] > 0 && numbers[0] <= 255) {
            t.Type = TAccessType::VarChar;
            t.Length = int(numbers[0]);
        } else {
            t.Type = TAccessType::LongChar;
        }
    } else if (d.isEmpty() || d.contains(QLatin1String("BLOB"))) {
        // A column without a declared type is Unknown, and CoerceForColumn passes its values
        // through unchanged.
        t.Type = d.isEmpty() ? TAccessType::Unknown : TAccessType::LongBinary;
    } else if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) ||
               d.contains(QLatin1String("DOUB"))) {
        t.Type = TAccessType::Double;
    } else if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME"))) {
        // By SQLite's affinity rules such names would be numeric. They are caught before the last
        // branch so that "TIMESTAMP" is read as a date and not as a Double.
        t.Type = TAccessType::DateTime;
    } else if (d.contains(QLatin1String("BOOL"))) {
        t.Type = TAccessType::Bit;
    } else {
        t.Type = TAccessType::Double;
    }
    return t;
}

// Each word given here is also in kWordRules with the same type, so it can be used in DDL and read
// back. It differs from DeclaredType, which writes SQLite's side: Integer is INTEGER here and INT
// there. Unknown is shown as VARCHAR.
QString AccessTypeWord(TAccessType type)
{
    switch (type) {
    case TAccessType::VarChar: return QStringLiteral("VARCHAR");
    case TAccessType::LongChar: return QStringLiteral("LONGCHAR");
    case TAccessType::Byte: return QStringLiteral("BYTE");
    case TAccessType::SmallInt: return QStringLiteral("SMALLINT");
    case TAccessType::Integer: return QStringLiteral("INTEGER");
    case TAccessType::BigInt: return QStringLiteral("BIGINT");
    case TAccessType::Counter: return QStringLiteral("COUNTER");
    case TAccessType::Real: return QStringLiteral("REAL");
    case TAccessType::Double: return QStringLiteral("DOUBLE");
    case TAccessType::Currency: return QStringLiteral("CURRENCY");
    case TAccessType::Numeric: return QStringLiteral("NUMERIC");
    case TAccessType::DateTime: return QStringLiteral("DATETIME");
    case TAccessType::Bit: return QStringLiteral("BIT");
    case TAccessType::LongBinary: return QStringLiteral("LONGBINARY");
    case TAccessType::Binary: return QStringLiteral("BINARY");
    case TAccessType::Guid: return QStringLiteral("GUID");
    case TAccessType::Unknown: break;
    }
    return QStringLiteral("VARCHAR");
}

// The field class the data components use for a column. useUnicode affects the text types alone;
// Real and Double share ftFloat, and an Unknown column is presented as text.
TFieldType FieldTypeOf(const TColumnType &type, bool useUnicode)
{
    switch (type.Type) {
    case TAccessType::VarChar: return useUnicode ? ftWideString : ftString;
    case TAccessType::LongChar: return useUnicode ? ftWideMemo : ftMemo;
    case TAccessType::Byte: return ftWord;  // ftByte belongs to no field-type class
    case TAccessType::SmallInt: return ftSmallint;
    case TAccessType::Integer: return ftInteger;
    case TAccessType::BigInt: return ftLargeint;
    case TAccessType::Counter: return ftAutoInc;
    case TAccessType::Real:
    case TAccessType::Double: return ftFloat;
    case TAccessType::Currency: return ftCurrency;
    case TAccessType::Numeric: return ftBCD;
    case TAccessType::DateTime: return ftDateTime;
    case TAccessType::Bit: return ftBoolean;
    case TAccessType::LongBinary: return ftBlob;
    case TAccessType::Binary: return ftBytes;
    case TAccessType::Guid: return ftGuid;
    case TAccessType::Unknown: break;
    }
    return useUnicode ? ftWideString : ftString;
}

// All parts go into one arg call, so a refused value that itself contains "%2" is shown as it is
// and does not shift the other parts.
QString DataTypeMismatchText(const QString &table, const QString &column, const QString &value,
                             const QString &typeWord)
{
    return QStringLiteral("Data type mismatch: '%1' is not a valid %2 value for the field %3.")
        .arg(value, typeWord, quoteName(table, column));
}

QString FieldTooSmallText(const QString &table, const QString &column)
{
    return QStringLiteral("The field %1 is too small to accept the amount of data you attempted to add.")
        .arg(quoteName(table, column));
}

QString NumericOverflowText(const QString &table, const QString &column, const QString &value)
{
    return QStringLiteral("Numeric field overflow: '%1' does not fit the field %2.")
        .arg(value, quoteName(table, column));
}

namespace {

// The refusal texts name the value; it is only turned into text when a
// value is refused (this runs for every value a copy writes).

QVariant toInteger(const QVariant &v, const TColumnType &t, const QString &table, const QString &col)
{
    // Each kind of value is first brought to one 64-bit integer and then held against the range of
    // the column's type, so the range test stands in one place at the end.
    qint64 n = 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        n = v.toBool() ? -1 : 0;
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        n = v.toLongLong();
        break;
    case QMetaType::Double: {
        // Rounding comes before the range tests, so 255.4 still fits a Byte column as 255 while
        // 255.6 becomes 256 and is refused.
        const double d = RoundHalfEven(v.toDouble());
        // -2^63 is a 64-bit integer; 2^63 is none.
        if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            throw Exception(NumericOverflowText(table, col, shownValue(v)));
        n = qint64(d);
        break;
    }
    default: {
        const TNumberText num = readNumber(v.toString());
        // Two refusals are kept apart: "abc" is a type mismatch, while twenty nines are a valid
        // number that overflows. "12.00" takes the exact road as 12, and "12.7" is rounded to 13.
        if (!num.Ok)
            throw Exception(DataTypeMismatchText(table, col, shownValue(v), typeText(t)));
        if (num.IntExact) {
            n = num.IntValue;
        } else if (num.Integral) {
            // A whole number beyond 64 bits: no double rounded into range.
            throw Exception(NumericOverflowText(table, col, shownValue(v)));
        } else {
            const double d = RoundHalfEven(num.Value);
            if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
                throw Exception(NumericOverflowText(table, col, shownValue(v)));
            n = qint64(d);
        }
        break;
    }
    }
    // The 32-bit range is the default and holds for Integer and Counter; the other whole-number
    // types replace it.
    qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    if (t.Type == TAccessType::Byte) {
        lo = 0;
        hi = 255;
    } else if (t.Type == TAccessType::SmallInt) {
        lo = -32768;
        hi = 32767;
    } else if (t.Type == TAccessType::BigInt) {
        lo = std::numeric_limits<qint64>::min();
        hi = std::numeric_limits<qint64>::max();
    }
    if (n < lo || n > hi)
        throw Exception(NumericOverflowText(table, col, shownValue(v)));
    return n;
}

// Access's currency is a 64-bit integer of ten-thousandths. A plain
// decimal text ("-12.5", "922337203685477.5807") read into that integer
// with every digit: false when the text is no plain decimal (an exponent,
// a group separator); `overflow` when it does not fit. Digits beyond the
// fourth decimal round half away from zero, as a double's do here.
bool scaledCurrency(const QString &text, qint64 &scaled, bool &overflow)
{
    // Digits are gathered in m as ten-thousandths. For "-12.34567" m reaches 123456, the fifth
    // decimal 7 is kept in dropped, rounding makes it 123457, and scaled becomes -123457, which is
    // -12.3457.
    overflow = false;
    const QString s = Trim(text);
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool neg = false;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        neg = s.at(i++) == QLatin1Char('-');
    const QChar sep = s.contains(QLatin1Char('.')) ? QLatin1Char('.') : FormatSettings().DecimalSeparator;
    unsigned __int128 m = 0;
    // This is 2^63, one more than the largest qint64, because a negative amount may reach it and a
    // positive one may not.
    const unsigned __int128 limit = (unsigned __int128)std::numeric_limits<qint64>::max() + 1;
    int digits = 0, decimals = 0;
    bool point = false;
    int dropped = -1;  // the first digit beyond the fourth decimal
    for (; i < n; ++i) {
        const QChar c = s.at(i);
        if (c == sep && !point) {
            point = true;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
        ++digits;
        // From the fifth decimal on, digits no longer enter m and only the first of them decides
        // the rounding: 0.00005 goes up to 0.0001 and 0.000049 goes down to 0. The later ones are
        // still scanned, since a stray character must make the text unreadable.
        if (point && decimals == 4) {
            if (dropped < 0)
                dropped = c.unicode() - '0';
            continue;
        }
        if (point)
            ++decimals;
        m = m * 10 + unsigned(c.unicode() - '0');
        // Once set, the flag stays, so it does not matter what m holds after further digits. Up to
        // this bound m is below 10^23 and the scaling by at most 10^4 further down fits easily in
        // 128 bits.
        if (m > limit * 10000)
            overflow = true;
    }
    if (digits == 0)
        return false;
    // Fills up missing decimals: "12.5" has m at 125 with one decimal and ends at 125000.
    for (; decimals < 4; ++decimals)
        m *= 10;
    if (dropped >= 5)
        ++m;
    if (overflow || m > limit || (m == limit && !neg)) {
        overflow = true;
        return true;
    }
    // The smallest qint64 is written directly, because its positive twin 2^63 does not fit a
    // qint64 and could not be negated there.
    scaled = m == limit ? std::numeric_limits<qint64>::min() : neg ? -qint64(m) : qint64(m);
    return true;
}

// An exact number in the form its column stores.
QVariant storedValue(const TStoredNumber &stored)
{
    // Integer and Real become SQLite numbers. Text is for a number neither of them holds exactly,
    // and it stays text in the column because the BLOB declaration has no affinity that would
    // convert it.
    switch (stored.K) {
    case TStoredNumber::Integer:
        return qint64(stored.I);
    case TStoredNumber::Real:
        return stored.D;
    case TStoredNumber::Text:
        break;
    }
    return QString::fromLatin1(stored.T.data(), qsizetype(stored.T.size()));
}

// The value a currency column stores for ten-thousandths (see
// StoredAmount); the exact text only columns that keep every digit take.
QVariant storedCurrency(qint64 scaled, const QVariant &v, const TColumnType &t, const QString &table,
                        const QString &col)
{
    // v is passed along for the refusal text only; the amount itself comes from scaled.
    const TStoredAmount a = StoredAmount(scaled);
    if (a.K == TStoredAmount::Text && !t.ExactDigits)
        throw Exception(NumericOverflowText(table, col, shownValue(v)));
    return storedValue(a);
}

// A decimal column that keeps every digit: the value read from its digits
// (a double as its shortest text), rounded half away from zero at the
// column's scale, refused beyond its precision, and stored as
// StoredDecimal keeps it.
QVariant toExactDecimal(const QVariant &v, const TColumnType &t, const QString &table, const QString &col)
{
    // Each kind of value is read into number at the column's scale first; rounding, the precision
    // limit and the stored form are then the same for all of them.
    TScaledNumber number;
    bool read = true;
    switch (v.typeId()) {
    case QMetaType::Bool:
        number = ScaledOfDigits(DecimalDigitsOfInteger(v.toBool() ? -1 : 0), t.Scale);
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        number = ScaledOfDigits(DecimalDigitsOfInteger(v.toLongLong()), t.Scale);
        break;
    case QMetaType::Double:
        read = ReadScaledDouble(v.toDouble(), t.Scale, number);
        break;
    case QMetaType::QByteArray:
        read = false;  // bytes are no number, whatever they spell
        break;
    default: {
        QString text = Trim(v.toString());
        const QChar sep = FormatSettings().DecimalSeparator;
        // ReadScaledText is given a "." as the decimal sign, so a locale separator is replaced,
        // but only in a text that has no "." of its own.
        if (sep != QLatin1Char('.') && !text.contains(QLatin1Char('.')))
            text.replace(sep, QLatin1Char('.'));
        const QByteArray utf8 = text.toUtf8();
        read = ReadScaledText(utf8.constData(), size_t(utf8.size()), t.Scale, number);
        break;
    }
    }
    if (!read)
        throw Exception(DataTypeMismatchText(table, col, shownValue(v), typeText(t)));
    TExactDecimal decimal;
    // Precision counts the digits on both sides of the point: with NUMERIC(5,2) the largest value
    // is 999.99, and 1000 is an overflow although it reads well as a number.
    if (!RoundedDecimal(number, t.Scale, t.Precision, decimal))
        throw Exception(NumericOverflowText(table, col, shownValue(v)));
    return storedValue(StoredDecimal(decimal));
}

QVariant toDecimal(const QVariant &v, const TColumnType &t, const QString &table, const QString &col)
{
    // Real, Double, Currency and the Numeric columns that keep doubles come through here. Where a
    // whole number or currency text can be kept exactly the function returns early; what remains
    // goes on as the double d to the limits of its type at the end. exact marks the types for
    // which a silently changed digit is not acceptable.
    const bool exact = t.Type == TAccessType::Numeric || t.Type == TAccessType::Currency;
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        d = v.toBool() ? -1 : 0;
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qint64 n = v.toLongLong();
        if (t.Type == TAccessType::Numeric) {
            // The digits before the point are limited to precision minus scale: NUMERIC(6,2)
            // leaves four, so 1234 passes and 12345 overflows.
            if (QString::number(n).remove(QLatin1Char('-')).size() > t.Precision - t.Scale)
                throw Exception(NumericOverflowText(table, col, shownValue(v)));
            if (t.Scale == 0)
                return n;
        }
        if (t.Type == TAccessType::Currency) {
            // The largest qint64 divided by 10000 gives this limit. The amount is returned as it
            // is, not as ten-thousandths, since the column stores the plain number.
            if (n > 922337203685477 || n < -922337203685477)
                throw Exception(NumericOverflowText(table, col, shownValue(v)));
            return n;
        }
        d = double(n);
        // Doubles hold all whole numbers up to 2^53 exactly and skip some beyond it. A Numeric
        // with decimals refuses larger ones; Real and Double accept the nearest value.
        if (exact && (n > (qint64(1) << 53) || n < -(qint64(1) << 53)))
            throw Exception(NumericOverflowText(table, col, shownValue(v)));
        break;
    }
    case QMetaType::Double:
        d = v.toDouble();
        if (!std::isfinite(d))
            throw Exception(DataTypeMismatchText(table, col, shownValue(v), typeText(t)));
        break;
    default: {
        if (t.Type == TAccessType::Currency) {
            qint64 scaled = 0;
            bool overflow = false;
            // Tried first because it keeps all four decimals of large amounts. It gives false for
            // a text such as "1e3", which then goes through readNumber and is stored as 1000.
            if (scaledCurrency(v.toString(), scaled, overflow)) {
                if (overflow)
                    throw Exception(NumericOverflowText(table, col, shownValue(v)));
                return storedCurrency(scaled, v, t, table, col);
            }
        }
        const TNumberText num = readNumber(v.toString());
        if (!num.Ok)
            throw Exception(DataTypeMismatchText(table, col, shownValue(v), typeText(t)));
        if (num.IntExact && (t.Type != TAccessType::Numeric || t.Scale == 0) && t.Type != TAccessType::Real &&
            t.Type != TAccessType::Double) {
            // Integers keep every digit as 64-bit integers.
            if (t.Type == TAccessType::Numeric &&
                QString::number(num.IntValue).remove(QLatin1Char('-')).size() > t.Precision - t.Scale)
                throw Exception(NumericOverflowText(table, col, shownValue(v)));
            if (t.Type == TAccessType::Currency && std::fabs(double(num.IntValue)) > 922337203685477.0)
                throw Exception(NumericOverflowText(table, col, shownValue(v)));
            return num.IntValue;
        }
        // A fraction is kept as a double: refuse digits it cannot hold
        // rather than store a different number.
        if (exact && num.Significant > 15)
            throw Exception(NumericOverflowText(table, col, shownValue(v)));
        d = num.Value;
        break;
    }
    }
    if (t.Type == TAccessType::Currency) {
        TStoredCurrency stored;
        if (!StoredCurrencyOfDouble(d, stored))
            throw Exception(NumericOverflowText(table, col, shownValue(v)));
        if (stored.Whole)
            return stored.Int;
        return stored.Float;
    } else if (t.Type == TAccessType::Numeric) {
        // Rounded before the limit is tested, since rounding can lift a value over it: in
        // NUMERIC(4,2) 99.996 becomes 100, which is no longer below 10^2.
        d = detail::roundTo(d, t.Scale);
        const double limit = std::pow(10.0, t.Precision - t.Scale);
        if (std::fabs(d) >= limit)
            throw Exception(NumericOverflowText(table, col, shownValue(v)));
        // Whole results are stored as integers while they are below 2^53, where the conversion
        // from a double is exact.
        if (t.Scale == 0 && std::fabs(d) < 9.0e15)
            return qint64(d);
    } else if (t.Type == TAccessType::Real) {
        // A single keeps every double that rounds to a finite single: the
        // largest one (3.4028234663852886E38) and the texts written of it
        // with fewer digits (3.4028235E38) too. From the largest single plus
        // half its last digit's step on, the rounding gives infinity.
        constexpr double kSingleOverflow = 3.4028235677973366e38;
        if (!(std::fabs(d) < kSingleOverflow))
            throw Exception(NumericOverflowText(table, col, shownValue(v)));
        // The trip through float leaves the value a single really holds, so 0.1 is stored as
        // 0.10000000149011612.
        d = double(float(d));
    }
    return d;
}


// Accepts an even number of hex digits, with or without "0x". ok tells an empty result from a
// failure: an empty text gives no bytes with ok true.
QByteArray hexToBytes(const QString &s, bool &ok)
{
    ok = false;
    QString h = s.trimmed();
    if (h.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        h = h.mid(2);
    if (h.size() % 2)
        return QByteArray();
    // fromHex skips characters that are no hex digits instead of failing, so they have to be
    // refused before it is called.
    for (QChar c : h)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return QByteArray();
    ok = true;
    return QByteArray::fromHex(h.toLatin1());
}

// Brings the accepted spellings to one stored form, so that equal ids are equal texts:
// "00112233-4455-6677-8899-aabbccddeeff", with or without braces and dashes, becomes
// "{00112233-4455-6677-8899-AABBCCDDEEFF}". Sixteen raw bytes are written in the order they come,
// with no swapping inside the groups.
QVariant toGuid(const QVariant &v, const TColumnType &t, const QString &table, const QString &col)
{
    QString s;
    if (v.typeId() == QMetaType::QByteArray && v.toByteArray().size() == 16) {
        const QByteArray b = v.toByteArray();
        s = QString::fromLatin1(b.toHex());
    } else {
        s = v.toString().trimmed();
        if (s.startsWith(QLatin1Char('{')) && s.endsWith(QLatin1Char('}')))
            s = s.mid(1, s.size() - 2);
        s.remove(QLatin1Char('-'));
    }
    bool ok = s.size() == 32;
    // Called for its check of the digits alone; the bytes are dropped.
    if (ok)
        hexToBytes(s, ok);
    if (!ok)
        throw Exception(DataTypeMismatchText(table, col, shownValue(v), typeText(t)));
    s = s.toUpper();
    return QStringLiteral("{%1-%2-%3-%4-%5}")
        .arg(s.mid(0, 8), s.mid(8, 4), s.mid(12, 4), s.mid(16, 4), s.mid(20, 12));
}

}  // namespace

// Builds the condition a stored date has to meet; the column name must come in already quoted.
// strftime writes the text anew and the result has to be identical, so another layout fails. The
// "+0 seconds" makes SQLite recompute the date, which turns 2020-02-30 into 2020-03-01 and so
// exposes it. IS is used because "=" would give null for an unreadable date, and a CHECK lets null
// pass.
QString StoredDateTimeCheckSql(const QString &quotedColumn)
{
    return QStringLiteral("%1 IS NULL OR (typeof(%1) = 'text' AND substr(%1, 1, 4) >= '0100' AND "
                          "strftime('%Y-%m-%d %H:%M:%S', %1, '+0 seconds') IS %1)")
        .arg(quotedColumn);
}

// Fifteen digits drop the noise of binary multiplication: 1.005 times 100 gives 100.49999999999999
// as a double, and this returns 100.5, so the half can be seen as a half.
double detail::decimalOfNearHalf(double scaled)
{
    return QString::number(scaled, 'g', 15).toDouble();
}

// Turns a value into exactly what the column stores, or throws. table and column serve the
// messages alone. Null stays null here without a look at whether the column allows it; Yes/No is
// the exception. Whole-number types give a qint64, and Yes/No gives -1 or 0.
QVariant CoerceForColumn(const QVariant &value, const TColumnType &t, const QString &table, const QString &column)
{
    if (value.isNull()) {
        // Jet keeps no null in a Yes/No field: it is No.
        if (t.Type == TAccessType::Bit)
            return qint64(0);
        return QVariant();
    }
    switch (t.Type) {
    case TAccessType::VarChar:
    case TAccessType::LongChar: {
        QString s;
        if (value.typeId() == QMetaType::QString)
            s = value.toString();
        else if (value.typeId() == QMetaType::QByteArray)
            s = DecodeUtf8(value.toByteArray());
        else if (value.typeId() == QMetaType::Bool)
            s = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else
            s = ValueText(value, ftUnknown);
        // The length counts UTF-16 units, so a character outside the basic plane takes two places.
        // Too long a text is refused, not cut; LongChar has no limit.
        if (t.Type == TAccessType::VarChar && s.size() > t.Length)
            throw Exception(FieldTooSmallText(table, column));
        return s;
    }
    case TAccessType::Byte:
    case TAccessType::SmallInt:
    case TAccessType::Integer:
    case TAccessType::BigInt:
    case TAccessType::Counter:
        return toInteger(value, t, table, column);
    case TAccessType::Real:
    case TAccessType::Double:
    case TAccessType::Currency:
        return toDecimal(value, t, table, column);
    case TAccessType::Numeric:
        // ExactDigits comes from the column's declaration, so columns declared without BLOB go on
        // storing integers and doubles while the others get the exact form.
        return t.ExactDigits ? toExactDecimal(value, t, table, column) : toDecimal(value, t, table, column);
    case TAccessType::DateTime: {
        TDateTime d = 0;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
            value.typeId() == QMetaType::Int) {
            d = value.toDouble();
            // These are the limits of an Access date as day numbers: -657434 is 0100-01-01 and
            // 2958465 is 9999-12-31.
            if (!std::isfinite(d) || d < -657434.0 || d > 2958465.99999)
                throw Exception(DataTypeMismatchText(table, column, shownValue(value), typeText(t)));
        } else if (value.typeId() == QMetaType::QString && IsStoredDateTimeText(value.toString())) {
            return value;  // already in the stored form: the common case of a copy
        } else if (value.typeId() == QMetaType::Bool || !ParseAccessDateTime(value.toString(), d)) {
            // Reached by a Bool and by a text the parser refuses. When the parser accepts the
            // text, the condition itself has already filled d for the lines below.
            throw Exception(DataTypeMismatchText(table, column, shownValue(value), typeText(t)));
        }
        // The text the column keeps must pass the column's own rule (a year
        // before 100 parses, but Access keeps none).
        const QString stored = DateTimeToStorageText(d);
        if (!IsStoredDateTimeText(stored))
            throw Exception(DataTypeMismatchText(table, column, shownValue(value), typeText(t)));
        return stored;
    }
    case TAccessType::Bit: {
        switch (value.typeId()) {
        case QMetaType::Bool:
            return qint64(value.toBool() ? -1 : 0);
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Any number but zero is Yes and is stored as -1, so a 1 or 5 written by a program
            // compares equal to True.
            return qint64(value.toLongLong() != 0 ? -1 : 0);
        case QMetaType::Double:
            return qint64(value.toDouble() != 0.0 ? -1 : 0);
        default: {
            // The Yes/No words every road that writes a Yes/No column takes.
            const QString s = Trim(value.toString());
            bool yes = false;
            if (valuewords::ReadYesNoWord(s, yes))
                return qint64(yes ? -1 : 0);
            // A text that is no Yes/No word may still be a number: "2" gives -1, "0.0" gives 0,
            // and anything else is a mismatch.
            const TNumberText num = readNumber(s);
            if (!num.Ok)
                throw Exception(DataTypeMismatchText(table, column, shownValue(value), typeText(t)));
            return qint64(num.Value != 0.0 ? -1 : 0);
        }
        }
    }
    case TAccessType::LongBinary:
    case TAccessType::Binary: {
        QByteArray b;
        if (value.typeId() == QMetaType::QByteArray) {
            b = value.toByteArray();
        } else {
            const QString s = value.toString();
            bool hex = false;
            // A Binary column tries hex first, so "4142" and "0x4142" are both stored as two
            // bytes, while "123", with its odd number of digits, is stored as three characters.
            // LongBinary takes the text as it stands.
            if (t.Type == TAccessType::Binary)
                b = hexToBytes(s, hex);
            if (!hex)
                b = s.toLatin1();  // binary carried as text maps bytes 1:1
        }
        // Tested on the decoded bytes: ten hex digits need a length of 5, not 10.
        if (t.Type == TAccessType::Binary && b.size() > t.Length)
            throw Exception(FieldTooSmallText(table, column));
        return b;
    }
    case TAccessType::Guid:
        return toGuid(value, t, table, column);
    case TAccessType::Unknown:
        break;
    }
    return value;
}

// Works by elimination: strip a day name, try the text as a time alone, cut a time from the end,
// then read three date parts whose order follows from their lengths, a month name and the
// separator. value is written only on success.
bool ParseAccessDateTime(const QString &text, TDateTime &value)
{
    QString s = text.trimmed();
    if (s.isEmpty() || s.size() > 64)
        return false;
    // A leading day name ("Sun", "Sunday,") says nothing the date does not.
    {
        // "Sunday, 5 Jan 2020" is cut at the comma, which is then dropped as well, leaving "5 Jan
        // 2020".
        const qsizetype sp = s.indexOf(QRegularExpression(QStringLiteral("[ ,]")));
        if (sp > 0 && isDayName(s.left(sp)) && !s.left(sp).at(0).isDigit()) {
            QString rest = s.mid(sp).trimmed();
            if (rest.startsWith(QLatin1Char(',')))
                rest = rest.mid(1).trimmed();
            s = rest;
        }
    }
    int h = 0, mi = 0;
    double sec = 0;
    // A time alone lies on 1899-12-30, as in Access.
    if (parseTime(s, false, h, mi, sec))
        return encode(1899, 12, 30, h, mi, sec, value);

    // Split the date from the time: at "T" between digits, or the first blank
    // after which a time follows.
    QString datePart = s, timePart;
    // Access's usual forms have a blank between date and time; this takes the ISO "T" form, whose
    // time is checked further down.
    static const QRegularExpression isoT(QStringLiteral("^(\\d{4}-\\d{1,2}-\\d{1,2})[Tt ](.+)$"));
    const QRegularExpressionMatch mT = isoT.match(s);
    if (mT.hasMatch()) {
        datePart = mT.captured(1);
        timePart = mT.captured(2);
    } else {
        const QStringList words = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Tries the longest tail first so that AM or PM stays with its time: for "15 Jan 2020
        // 10:30 PM" the tails "Jan 2020 10:30 PM" and "2020 10:30 PM" fail and "10:30 PM" fits,
        // leaving "15 Jan 2020" as the date.
        for (int i = 1; i < words.size(); ++i) {
            const QString rest = words.mid(i).join(QLatin1Char(' '));
            int th = 0, tm = 0;
            double ts = 0;
            if (parseTime(rest, true, th, tm, ts)) {
                datePart = words.mid(0, i).join(QLatin1Char(' '));
                timePart = rest;
                break;
            }
        }
    }
    // The loop above read into variables of its own, so this call is what fills h, mi and sec.
    // Without a time they stay 0, which is midnight.
    if (!timePart.isEmpty() && !parseTime(timePart, true, h, mi, sec))
        return false;

    // Date: three parts, numbers or one month name.
    QString norm = datePart;
    // Makes "Jan 15, 2020" look like "Jan 15 2020"; simplified then reduces runs of blanks to one.
    norm.replace(QLatin1Char(','), QLatin1Char(' '));
    static const QRegularExpression parts(QStringLiteral("^([0-9]+|[A-Za-z]+)[-/. ]+([0-9]+|[A-Za-z]+)[-/. ]+([0-9]+|[A-Za-z]+)$"));
    const QRegularExpressionMatch m = parts.match(norm.simplified());
    if (!m.hasMatch())
        return false;
    QString p[3] = {m.captured(1), m.captured(2), m.captured(3)};
    int monthAt = -1;
    for (int i = 0; i < 3; ++i) {
        if (!p[i].at(0).isDigit()) {
            // A second word, or a word that is no month, ends the attempt. Numbers are limited to
            // four digits, so the toInt calls below cannot overflow.
            if (monthAt >= 0 || monthFromName(p[i]) == 0)
                return false;
            monthAt = i;
        } else if (p[i].size() > 4) {
            return false;
        }
    }
    int y = 0, mo = 0, d = 0;
    const QChar sep = datePart.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
    if (monthAt >= 0) {
        mo = monthFromName(p[monthAt]);
        // a and b are the two parts that are not the month, in the order written: for a month in
        // the middle they are the first and the third.
        const QString &a = p[monthAt == 0 ? 1 : 0];
        const QString &b = p[monthAt == 2 ? 1 : 2];
        if (monthAt == 0) {  // "Jan 15 2020"
            d = a.toInt();
            y = expandYear(b);
        } else if (monthAt == 1) {
            // "15 Jan 2020" or "2020 Jan 15"; two-digit pairs are year first
            // (the form the date conversion writes).
            if (b.size() >= 3) {
                d = a.toInt();
                y = expandYear(b);
            } else {
                // "20 Jan 15" is therefore 15 January 2020, and "2020 Jan 15" gives the same day.
                y = expandYear(a);
                d = b.toInt();
            }
        } else {  // "2020 15 Jan" is no form Access reads
            return false;
        }
    } else if (p[0].size() == 4) {
        // Four digits in front settle the order as year, month, day, whatever the separator.
        y = p[0].toInt();
        mo = p[1].toInt();
        d = p[2].toInt();
    } else if (p[2].size() == 4 || p[2].size() == 3) {
        y = p[2].toInt();
        const int a = p[0].toInt(), b = p[1].toInt();
        // "/" reads month first, as Access SQL does; "-" and "." day first;
        // the other order when the first cannot be a date.
        if (sep == QLatin1Char('/')) {
            // "3/4/2020" is 4 March. "15/4/2020" has no month 15, so the parts change places and
            // it becomes 15 April.
            mo = a;
            d = b;
            if (!validDate(y, mo, d)) {
                mo = b;
                d = a;
            }
        } else {
            // "3-4-2020" is 3 April, and "4-15-2020" falls back to 15 April. If neither order is a
            // date, encode refuses it at the end.
            d = a;
            mo = b;
            if (!validDate(y, mo, d)) {
                d = b;
                mo = a;
            }
        }
    } else {
        // Two-digit parts: "yy-mm-dd" with "-" (the form the date conversion
        // writes), "m/d/yy" with "/".
        if (sep == QLatin1Char('/')) {
            // No other order is tried for a short year: "4/3/20" is 3 April 2020, and "15/4/20" is
            // refused.
            mo = p[0].toInt();
            d = p[1].toInt();
            y = expandYear(p[2]);
        } else {
            // Dots come here too, since sep is "/" or "-" only: "20.04.03" and "20-04-03" are both
            // 3 April 2020.
            y = expandYear(p[0]);
            mo = p[1].toInt();
            d = p[2].toInt();
        }
    }
    return encode(y, mo, d, h, mi, sec, value);
}

// Writes a value as SQLite source text, keeping its storage class: whole numbers, reals, blobs and
// texts stay what they are when the statement is read.
QString SqlLiteral(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Seventeen significant digits are enough to give back the same double, at the price of
        // texts such as 0.10000000000000001.
        QString s = QString::number(d, 'g', 17);
        // A double of 5 would print as "5", which SQLite reads as an integer; "5.0" keeps it a
        // real, so a division with it stays a real division.
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1String("inf")) &&
            !s.contains(QLatin1String("nan")))
            s += QStringLiteral(".0");
        return s;
    }
    case QMetaType::QByteArray:
        return QStringLiteral("X'%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
    default: {
        QString s = value.toString();
        // A quote inside the text is doubled, as SQL wants it: O'Neil becomes 'O''Neil'. Without
        // it the literal would end early.
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// Returns the first rule the name breaks as a phrase, or an empty text for a good name.
// InvalidNameText puts the phrase in brackets inside its sentence, so it has to read well there.
QString AccessNameRuleBroken(const QString &name)
{
    // Has to come first, because front and back below need at least one character.
    if (name.isEmpty())
        return QStringLiteral("a name cannot be empty");
    if (name.size() > 64)
        return QStringLiteral("a name holds at most 64 characters, this one %1").arg(name.size());
    // Access trims a trailing blank where it keeps the name, so a table made
    // with one would be found by no statement that names it as stored.
    if (name.front() == QLatin1Char(' ') || name.back() == QLatin1Char(' '))
        return QStringLiteral("a name cannot begin or end with a blank");
    for (QChar c : name) {
        if (c.unicode() < 32)
            return QStringLiteral("a name cannot hold control characters (code %1)").arg(c.unicode());
        // These characters separate or quote names in Access SQL. Index storage names also rely on
        // the ban: they join table and index with a ".", which stays unambiguous only while no
        // name holds one.
        if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('`') || c == QLatin1Char('[') ||
            c == QLatin1Char(']'))
            return QStringLiteral("a name cannot hold \".\", \"!\", \"`\", \"[\" or \"]\", this one holds \"%1\"")
                .arg(c);
    }
    return QString();
}

bool IsValidAccessName(const QString &name)
{
    return AccessNameRuleBroken(name).isEmpty();
}

QString InvalidNameText(const QString &name)
{
    return QStringLiteral("'%1' is not a valid name. Make sure that it does not include invalid characters or "
                          "punctuation and that it is not too long (%2).")
        .arg(name, AccessNameRuleBroken(name));
}

}  // namespace dac
