// The collation and the SQL functions that give an SQLite database the
// Access behaviour the translated statements rely on: text comparison that
// ignores case beyond ASCII, the arithmetic and concatenation operators with
// Access's type rules, and the Access functions users write (Now, IIf's
// companions, Nz, Len, Left, Mid, InStr, UCase, Format ...).
#include "platform/dac/AccessRounding.h"
#include "platform/dac/DacEngine.h"
#include "platform/dac/Utf8Text.h"

#include <QDate>
#include <cmath>
#include <limits>
#include <sqlite3.h>

#include "platform/dac/DecimalSqlFunctions.h"

namespace dac {

namespace {


const char *const kMismatch = "Data type mismatch in criteria expression.";
const char *const kInvalidCall = "Invalid procedure call or argument.";
const char *const kInvalidNull = "Invalid use of Null.";

QString textOf(sqlite3_value *v)
{
    // The text is fetched before its length: this call may convert the value to UTF-8, and the
    // byte count must be that of the converted text. SQL Null gives a null pointer, hence the
    // test.
    const char *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return t ? DecodeUtf8(t, sqlite3_value_bytes(v)) : QString();
}

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the
    // text, which is needed because the string may be gone once the function returns.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

// A number as Access reads an operand: numbers as they are, numeric texts
// as numbers, date texts as their day numbers.
struct TNum
{
    // False for Null, blobs and texts that read as no number; the other fields then mean nothing.
    bool Ok = false;
    bool IsInt = false;
    // The exact value, valid only with IsInt. D is filled as well, but a double cannot hold every
    // integer beyond 2^53.
    qint64 I = 0;
    double D = 0;
    // Set only for date text, so the operators can tell a day from a plain number.
    bool IsDate = false;
};

// Text is tried as a stored date, then as an integer, then as a decimal number with a point. So
// "12" stays an exact integer and "12.5" becomes a double. Errors are left to the caller, which
// tests Ok.
TNum numOf(sqlite3_value *v)
{
    TNum n;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        n.Ok = n.IsInt = true;
        n.I = sqlite3_value_int64(v);
        n.D = double(n.I);
        return n;
    case SQLITE_FLOAT:
        n.Ok = true;
        n.D = sqlite3_value_double(v);
        return n;
    case SQLITE_TEXT: {
        const QString s = textOf(v).trimmed();
        TDateTime d = 0;
        if (TryStorageTextToDateTime(s, d)) {
            n.Ok = n.IsDate = true;
            n.D = d;
            return n;
        }
        bool ok = false;
        // An integer too large for 64 bits fails here and is read as a double below.
        const qint64 i = s.toLongLong(&ok);
        if (ok) {
            n.Ok = n.IsInt = true;
            n.I = i;
            n.D = double(i);
            return n;
        }
        double d2 = 0;
        // A text that parses to infinity or NaN counts as no number.
        if (!s.isEmpty() && TryStrToFloat(s, d2, QLatin1Char('.')) && std::isfinite(d2)) {
            n.Ok = true;
            n.D = d2;
        }
        return n;
    }
    default:
        return n;
    }
}

// The text form used by concatenation and the string functions. Null becomes an empty string, so a
// function that must tell the two apart tests isNull first.
QString valueText(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return FloatToStr(sqlite3_value_double(v));
    case SQLITE_BLOB:
        // Latin-1 gives one character for each byte, so no byte of a blob is lost or merged.
        return QString::fromLatin1(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    case SQLITE_NULL:
        return QString();
    default:
        return textOf(v);
    }
}

// Infinity and NaN are turned into an error here; SQLite itself would store a NaN as Null without
// a word.
void resultNumber(sqlite3_context *ctx, double d)
{
    if (!std::isfinite(d)) {
        sqlite3_result_error(ctx, "Overflow.", -1);
        return;
    }
    sqlite3_result_double(ctx, d);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

// ---- operators --------------------------------------------------------------

void fnCat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // & : Null counts as "", but Null & Null is Null.
    if (isNull(argv[0]) && isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, valueText(argv[0]) + valueText(argv[1]));
}

// Two texts are joined, so "5" + "3" is "53", while 5 + "3" is 8. The text test must stay ahead of
// numOf, which would read both texts as numbers.
void fnAdd(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int ta = sqlite3_value_type(argv[0]), tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        resultText(ctx, textOf(argv[0]) + textOf(argv[1]));  // texts concatenate
        return;
    }
    if (ta == SQLITE_BLOB || tb == SQLITE_BLOB) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    const TNum a = numOf(argv[0]), b = numOf(argv[1]);
    if (!a.Ok || !b.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    // Two date texts were already joined above, so at most one operand is a date here. A stored
    // date plus 1 is the same time on the next day, returned as date text.
    if (a.IsDate != b.IsDate) {
        resultText(ctx, DateTimeToStorageText(a.D + b.D));
        return;
    }
    qint64 r = 0;
    // Integers stay exact as long as the sum fits 64 bits. On overflow the sum is taken again in
    // floating point and not wrapped.
    if (a.IsInt && b.IsInt && !__builtin_add_overflow(a.I, b.I, &r)) {
        sqlite3_result_int64(ctx, r);
        return;
    }
    resultNumber(ctx, a.D + b.D);
}

// Unlike addition, two texts are calculated: "5" - "3" is 2.
void fnSub(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum a = numOf(argv[0]), b = numOf(argv[1]);
    if (!a.Ok || !b.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    // Only date minus number gives a date. Date minus date falls through to the plain difference,
    // so two noons three days apart give 3.
    if (a.IsDate && !b.IsDate) {
        resultText(ctx, DateTimeToStorageText(a.D - b.D));
        return;
    }
    qint64 r = 0;
    if (a.IsInt && b.IsInt && !__builtin_sub_overflow(a.I, b.I, &r)) {
        sqlite3_result_int64(ctx, r);
        return;
    }
    resultNumber(ctx, a.D - b.D);
}

void fnMul(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum a = numOf(argv[0]), b = numOf(argv[1]);
    if (!a.Ok || !b.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    qint64 r = 0;
    // As in fnAdd, a product beyond 64 bits is computed again as a double. Date texts take part as
    // their day numbers.
    if (a.IsInt && b.IsInt && !__builtin_mul_overflow(a.I, b.I, &r)) {
        sqlite3_result_int64(ctx, r);
        return;
    }
    resultNumber(ctx, a.D * b.D);
}

void fnDiv(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum a = numOf(argv[0]), b = numOf(argv[1]);
    if (!a.Ok || !b.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    // Tested before dividing, as the infinity or NaN would otherwise be reported as "Overflow.".
    if (b.D == 0.0) {
        sqlite3_result_error(ctx, "Division by zero.", -1);
        return;
    }
    resultNumber(ctx, a.D / b.D);  // "/" always divides as floating point
}

// Prepares both operands for integer division and remainder. On false the error is already set in
// ctx, so the caller just returns.
bool integerOperands(sqlite3_context *ctx, sqlite3_value **argv, qint64 &a, qint64 &b)
{
    const TNum x = numOf(argv[0]), y = numOf(argv[1]);
    if (!x.Ok || !y.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return false;
    }
    // Fractions are rounded before the division, halves to the even neighbour: 7.5 becomes 8 and
    // 2.5 becomes 2.
    const double rx = x.IsInt ? double(x.I) : RoundHalfEven(x.D);
    const double ry = y.IsInt ? double(y.I) : RoundHalfEven(y.D);
    // The limit lies just under 2^63, so the casts below are in range. It also shuts out the
    // smallest 64-bit integer, whose division by -1 would overflow.
    if (std::fabs(rx) > 9.2e18 || std::fabs(ry) > 9.2e18) {
        sqlite3_result_error(ctx, "Overflow.", -1);
        return false;
    }
    // An integer operand is taken from I, since the double in rx may have lost its last digits.
    a = x.IsInt ? x.I : qint64(rx);
    b = y.IsInt ? y.I : qint64(ry);
    if (b == 0) {
        sqlite3_result_error(ctx, "Division by zero.", -1);
        return false;
    }
    return true;
}

void fnIntDiv(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 a = 0, b = 0;
    // C++ drops the fraction toward zero: 7 by 2 gives 3 and -7 by 2 gives -3.
    if (integerOperands(ctx, argv, a, b))
        sqlite3_result_int64(ctx, a / b);
}

void fnMod(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 a = 0, b = 0;
    // The remainder has the sign of the first operand: -7 and 3 give -1.
    if (integerOperands(ctx, argv, a, b))
        sqlite3_result_int64(ctx, a % b);
}

void fnPow(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum a = numOf(argv[0]), b = numOf(argv[1]);
    if (!a.Ok || !b.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    const double r = std::pow(a.D, b.D);
    // A negative base with a fractional exponent, such as -8 to the 0.5, gives NaN and is an
    // invalid call. An infinite result goes on to resultNumber and is an overflow.
    if (std::isnan(r)) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    resultNumber(ctx, r);
}

void fnNeg(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum a = numOf(argv[0]);
    if (!a.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    // The smallest 64-bit integer has no positive counterpart, so it is negated as a double.
    if (a.IsInt && a.I != std::numeric_limits<qint64>::min())
        sqlite3_result_int64(ctx, -a.I);
    else
        resultNumber(ctx, -a.D);
}

// The engine's own check of a stored date-time: "yyyy-mm-dd hh:nn:ss", a
// real day of a real month.
void fnIsDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The type test comes first, so numbers, blobs and Null give 0 and are not converted to text.
    const bool ok = sqlite3_value_type(argv[0]) == SQLITE_TEXT &&
                    IsStoredDateTimeChars(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(ctx, ok ? 1 : 0);
}

// ---- Access functions -------------------------------------------------------

void fnNow(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, DateTimeToStorageText(Now()));
}

void fnDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The whole part of the value is the day and the fraction the time, so floor leaves midnight
    // of today.
    resultText(ctx, DateTimeToStorageText(std::floor(Now())));
}

void fnTime(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The clock is read once: with two readings, midnight could fall between them and spoil the
    // difference.
    const double n = Now();
    resultText(ctx, DateTimeToStorageText(n - std::floor(n)));
}

// The chosen value is passed on with its own type, so a number stays a number. With a single
// argument, Null becomes an empty text.
void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!isNull(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Counts UTF-16 units of the text form: 123 has length 3, and a character outside the basic
    // plane counts as 2.
    sqlite3_result_int64(ctx, valueText(argv[0]).size());
}

// Reads a count or position, rounding halves to even: 2.5 gives 2 and 3.5 gives 4. On false the
// error is already set. Null would be a mismatch here, so callers test for it before.
bool intArg(sqlite3_context *ctx, sqlite3_value *v, qint64 &out)
{
    const TNum n = numOf(v);
    if (!n.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return false;
    }
    out = n.IsInt ? n.I : qint64(RoundHalfEven(n.D));
    return true;
}

void fnLeft(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 n = 0;
    if (!intArg(ctx, argv[1], n))
        return;
    // QString would not reject a negative count, so it is turned into an error here. A count
    // beyond the length returns the whole text.
    if (n < 0) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    resultText(ctx, valueText(argv[0]).left(n));
}

void fnRight(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 n = 0;
    if (!intArg(ctx, argv[1], n))
        return;
    // The same rule as in fnLeft: a negative count is an error, and one that is too large gives
    // the whole text.
    if (n < 0) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    resultText(ctx, valueText(argv[0]).right(n));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 start = 0, len = -1;
    if (!intArg(ctx, argv[1], start) || (argc > 2 && !intArg(ctx, argv[2], len)))
        return;
    // A negative length from the user must be stopped here, because -1 passed to QString::mid
    // means "up to the end".
    if (start < 1 || (argc > 2 && len < 0)) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    // Positions count from 1 in SQL and from 0 in QString: "abcdef" with start 2 and length 3
    // calls mid(1, 3) and gives "bcd". A start past the end gives an empty text.
    resultText(ctx, valueText(argv[0]).mid(start - 1, argc > 2 ? len : -1));
}

void fnInStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 start = 1;
    int at = 0;
    // The three-argument form has the start position in front, which moves the two texts one place
    // on.
    if (argc == 3) {
        if (!intArg(ctx, argv[0], start))
            return;
        if (start < 1) {
            sqlite3_result_error(ctx, kInvalidCall, -1);
            return;
        }
        at = 1;
    }
    const QString s = valueText(argv[at]);
    const QString find = valueText(argv[at + 1]);
    // A start one past the last character is still searched, which matters only for an empty
    // search text; anything further on gives 0.
    if (start > s.size() + 1) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // Text comparison ignores case in Access queries.
    const qsizetype pos = s.indexOf(find, start - 1, Qt::CaseInsensitive);
    // From a 0-based index to a 1-based position, with 0 for not found. Searching "abcabc" for "A"
    // from 3 finds index 3 and returns 4.
    sqlite3_result_int64(ctx, pos < 0 ? 0 : pos + 1);
}

void fnUCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, valueText(argv[0]).toUpper());
}

void fnLCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, valueText(argv[0]).toLower());
}

void fnCStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The conversion functions raise an error for Null, where most of the other functions return
    // Null.
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    resultText(ctx, valueText(argv[0]));
}

void fnCLng(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    const TNum n = numOf(argv[0]);
    if (!n.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    // The range is tested on the rounded value, so 2147483647.4 still fits while 2147483647.5
    // rounds up and overflows.
    const double r = n.IsInt ? double(n.I) : RoundHalfEven(n.D);
    if (r < -2147483648.0 || r > 2147483647.0) {
        sqlite3_result_error(ctx, "Overflow.", -1);
        return;
    }
    sqlite3_result_int64(ctx, n.IsInt ? n.I : qint64(r));
}

void fnCInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    const TNum n = numOf(argv[0]);
    if (!n.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    const double r = n.IsInt ? double(n.I) : RoundHalfEven(n.D);
    // The 16-bit range, again after rounding: 32767.5 becomes 32768 and is an overflow.
    if (r < -32768.0 || r > 32767.0) {
        sqlite3_result_error(ctx, "Overflow.", -1);
        return;
    }
    sqlite3_result_int64(ctx, qint64(r));
}

void fnCDbl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    const TNum n = numOf(argv[0]);
    if (!n.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    // A date text comes out as its day number, with the time as the fraction.
    resultNumber(ctx, n.D);
}

void fnCCur(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    const TNum n = numOf(argv[0]);
    if (!n.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    // Keeps four decimal places: 1.23456 is scaled to 12345.6, rounded to 12346 and returned as
    // 1.2346.
    resultNumber(ctx, std::round(n.D * 10000.0) / 10000.0);
}

void fnCBool(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    // The two words are tested before numOf, which would reject them as no number. True is -1, as
    // in Access.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QString s = textOf(argv[0]).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            sqlite3_result_int(ctx, -1);
            return;
        }
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    const TNum n = numOf(argv[0]);
    if (!n.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    sqlite3_result_int(ctx, n.D != 0.0 ? -1 : 0);
}

// Numbers are taken as day numbers without parsing. Text goes through the more general
// ParseAccessDateTime and not the storage format reader of numOf.
bool dateArg(sqlite3_context *ctx, sqlite3_value *v, TDateTime &d)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        d = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT:
        if (ParseAccessDateTime(textOf(v), d))
            return true;
        // Text that is no date shares the mismatch error with blobs and Null.
        [[fallthrough]];
    default:
        sqlite3_result_error(ctx, kMismatch, -1);
        return false;
    }
}

void fnCDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, kInvalidNull, -1);
        return;
    }
    TDateTime d = 0;
    if (dateArg(ctx, argv[0], d))
        resultText(ctx, DateTimeToStorageText(d));
}

// One body serves all the date parts: Part is the index into values below and is fixed by the rows
// of kFunctions, year being 0 and weekday 6. The order of the array and those rows must change
// together.
template <int Part>
void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    TDateTime d = 0;
    if (!dateArg(ctx, argv[0], d))
        return;
    int y = 0, m = 0, day = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(d, y, m, day);
    DecodeTime(d, h, mi, s, ms);
    const int values[] = {y, m, day, h, mi, s, DayOfWeek(d)};
    sqlite3_result_int(ctx, values[Part]);
}

// The type of the value decides how the format is read: a stored date goes through the date
// patterns, a number through the number patterns. Other text comes back unchanged.
void fnFormat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString fmt = valueText(argv[1]);
    // The lower-case copy only serves to recognise the named formats in any case; a user's own
    // pattern is passed on as written.
    const QString f = fmt.toLower();
    TDateTime d = 0;
    // Only text in the storage format counts as a date. A plain number is formatted as a number,
    // even if it could be a day number.
    const bool isDateText = sqlite3_value_type(argv[0]) == SQLITE_TEXT && TryStorageTextToDateTime(textOf(argv[0]), d);
    // A C++ exception must not pass through SQLite's C code, so formatting errors are turned into
    // SQL errors here.
    try {
        if (isDateText) {
            QString pattern = fmt;
            if (f == QLatin1String("general date"))
                pattern = (d - std::floor(d)) == 0.0 ? QStringLiteral("ddddd") : QStringLiteral("ddddd tt");
            else if (f == QLatin1String("long date"))
                pattern = QStringLiteral("dddddd");
            else if (f == QLatin1String("medium date"))
                pattern = QStringLiteral("dd-mmm-yy");
            else if (f == QLatin1String("short date"))
                pattern = QStringLiteral("ddddd");
            else if (f == QLatin1String("long time"))
                pattern = QStringLiteral("tt");
            else if (f == QLatin1String("medium time"))
                pattern = QStringLiteral("hh:nn AM/PM");
            else if (f == QLatin1String("short time"))
                pattern = QStringLiteral("hh:nn");
            resultText(ctx, FormatDateTime(pattern, d));
            return;
        }
        const TNum n = numOf(argv[0]);
        if (!n.Ok) {
            resultText(ctx, valueText(argv[0]));
            return;
        }
        QString out;
        // The named number formats come first and anything else is taken as a pattern. Percent
        // scales the value: 0.256 gives "25.60%".
        if (f == QLatin1String("general number"))
            out = n.IsInt ? QString::number(n.I) : FloatToStr(n.D);
        else if (f == QLatin1String("currency") || f == QLatin1String("standard"))
            out = FormatFloat(QStringLiteral("#,##0.00"), n.D);
        else if (f == QLatin1String("fixed"))
            out = FormatFloat(QStringLiteral("0.00"), n.D);
        else if (f == QLatin1String("percent"))
            out = FormatFloat(QStringLiteral("0.00"), n.D * 100.0) + QLatin1Char('%');
        else if (f == QLatin1String("scientific"))
            out = FormatFloat(QStringLiteral("0.00E+00"), n.D);
        else if (f == QLatin1String("yes/no"))
            out = n.D != 0.0 ? QStringLiteral("Yes") : QStringLiteral("No");
        else if (f == QLatin1String("true/false"))
            out = n.D != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
        else if (f == QLatin1String("on/off"))
            out = n.D != 0.0 ? QStringLiteral("On") : QStringLiteral("Off");
        else
            out = FormatFloat(fmt, n.D);
        resultText(ctx, out);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum n = numOf(argv[0]);
    qint64 places = 0;
    if (!n.Ok) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    if (argc > 1 && !intArg(ctx, argv[1], places))
        return;
    // Tested before the shortcut for integers, so a negative number of places is an error even for
    // a whole number.
    if (places < 0 || places > 15) {
        sqlite3_result_error(ctx, kInvalidCall, -1);
        return;
    }
    if (n.IsInt) {
        sqlite3_result_int64(ctx, n.I);
        return;
    }
    // Access rounds halves to even, on the decimal value of the number.
    const double p = std::pow(10.0, double(places));
    // The product can miss a decimal half by a binary error. Printing 15 significant digits
    // restores it: 2.345 with 2 places becomes exactly 234.5, which rounds to 234 and gives 2.34.
    const double scaled = QString::number(n.D * p, 'g', 15).toDouble();
    resultNumber(ctx, RoundHalfEven(scaled) / p);
}

// Rounds down, so -2.5 gives -3; fnFix cuts toward zero and gives -2.
void fnInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum n = numOf(argv[0]);
    if (!n.Ok)
        sqlite3_result_error(ctx, kMismatch, -1);
    else if (n.IsInt)
        sqlite3_result_int64(ctx, n.I);
    else
        resultNumber(ctx, std::floor(n.D));
}

// Drops the fraction toward zero. Integers are returned from I, as a trip through double could
// change large ones.
void fnFix(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum n = numOf(argv[0]);
    if (!n.Ok)
        sqlite3_result_error(ctx, kMismatch, -1);
    else if (n.IsInt)
        sqlite3_result_int64(ctx, n.I);
    else
        resultNumber(ctx, std::trunc(n.D));
}

void fnSgn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const TNum n = numOf(argv[0]);
    if (!n.Ok)
        sqlite3_result_error(ctx, kMismatch, -1);
    else
        sqlite3_result_int(ctx, n.D > 0 ? 1 : (n.D < 0 ? -1 : 0));
}

// LIKE with % and _ that ignores case beyond ASCII, as Access text
// comparison does.
bool likeMatch(const QString &p, int pi, const QString &s, int si, QChar esc, bool hasEsc)
{
    // pi and si are the positions in pattern and text. Both move forward together until a "%"
    // calls for trying several places in the text.
    while (pi < p.size()) {
        QChar c = p.at(pi);
        // The escaped character must match itself, even when it is "%" or "_". An escape character
        // at the very end of the pattern has nothing to escape and is compared as ordinary text.
        if (hasEsc && c == esc && pi + 1 < p.size()) {
            if (si >= s.size() || p.at(pi + 1).toCaseFolded() != s.at(si).toCaseFolded())
                return false;
            pi += 2;
            ++si;
            continue;
        }
        if (c == QLatin1Char('%')) {
            // A run of "%" means the same as one; taken singly, each would add another level of
            // recursion.
            while (pi < p.size() && p.at(pi) == QLatin1Char('%'))
                ++pi;
            if (pi == p.size())
                return true;
            // Tries the rest of the pattern at each later place. For "a%c" on "abc", "c" fails at
            // "b" and then matches at the last character.
            for (int k = si; k <= s.size(); ++k)
                if (likeMatch(p, pi, s, k, esc, hasEsc))
                    return true;
            return false;
        }
        if (si >= s.size())
            return false;
        if (c != QLatin1Char('_') && c.toCaseFolded() != s.at(si).toCaseFolded())
            return false;
        ++pi;
        ++si;
    }
    // The text must be used up too: "ab" does not match "abc".
    return si == s.size();
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite turns "x LIKE y" into like(y, x), so the pattern is the first argument and the text
    // the second.
    const QString pattern = valueText(argv[0]);
    const QString text = valueText(argv[1]);
    QChar esc;
    bool hasEsc = false;
    if (argc > 2) {
        const QString e = valueText(argv[2]);
        // Measured in UTF-16 units, as likeMatch compares the pattern unit by unit.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e.at(0);
        hasEsc = true;
    }
    sqlite3_result_int(ctx, likeMatch(pattern, 0, text, 0, esc, hasEsc) ? 1 : 0);
}

struct TFunction
{
    const char *Name;
    // The exact number of arguments. A function with an optional argument has one row for each
    // count and tests argc itself.
    int Args;
    // True lets SQLite reuse a result for equal arguments and allows the function in indexes. It
    // must stay false for functions that read the clock.
    bool Deterministic;
    void (*Fn)(sqlite3_context *, int, sqlite3_value **);
};

// A row replaces SQLite's own function of the same name and argument count on that connection; the
// "like" rows thereby change the LIKE operator itself. LEFT and RIGHT are join keywords in SQLite,
// and those two functions are registered with a tw_ prefix.
const TFunction kFunctions[] = {
    {"tw_cat", 2, true, fnCat},
    {"tw_add", 2, true, fnAdd},
    {"tw_sub", 2, true, fnSub},
    {"tw_mul", 2, true, fnMul},
    {"tw_div", 2, true, fnDiv},
    {"tw_idiv", 2, true, fnIntDiv},
    {"tw_mod", 2, true, fnMod},
    {"tw_pow", 2, true, fnPow},
    {"tw_neg", 1, true, fnNeg},
    {"tw_isdate", 1, true, fnIsDate},
    {"now", 0, false, fnNow},
    {"date", 0, false, fnDate},
    {"time", 0, false, fnTime},
    {"nz", 1, true, fnNz},
    {"nz", 2, true, fnNz},
    {"len", 1, true, fnLen},
    {"tw_left", 2, true, fnLeft},
    {"tw_right", 2, true, fnRight},
    {"mid", 2, true, fnMid},
    {"mid", 3, true, fnMid},
    {"instr", 2, true, fnInStr},
    {"instr", 3, true, fnInStr},
    {"ucase", 1, true, fnUCase},
    {"lcase", 1, true, fnLCase},
    {"cstr", 1, true, fnCStr},
    {"clng", 1, true, fnCLng},
    {"cint", 1, true, fnCInt},
    {"cdbl", 1, true, fnCDbl},
    {"ccur", 1, true, fnCCur},
    {"cbool", 1, true, fnCBool},
    {"cdate", 1, true, fnCDate},
    {"year", 1, true, fnDatePart<0>},
    {"month", 1, true, fnDatePart<1>},
    {"day", 1, true, fnDatePart<2>},
    {"hour", 1, true, fnDatePart<3>},
    {"minute", 1, true, fnDatePart<4>},
    {"second", 1, true, fnDatePart<5>},
    {"weekday", 1, true, fnDatePart<6>},
    {"format", 2, true, fnFormat},
    {"round", 1, true, fnRound},
    {"round", 2, true, fnRound},
    {"int", 1, true, fnInt},
    {"fix", 1, true, fnFix},
    {"sgn", 1, true, fnSgn},
    {"like", 2, true, fnLike},
    {"like", 3, true, fnLike},
};

}  // namespace

// Collations belong to one connection, so each connection needs this before it uses a column that
// names them; SQLite reports an unknown TWNOCASE as an error. Both names share one comparison
// function and so sort alike.
void RegisterNoCaseCollations(sqlite3 *db)
{
    // NOCASE replaces SQLite's own (ASCII only) for the columns of files made
    // now; TWNOCASE is what older files name.
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, CollateNoCase, nullptr);
    sqlite3_create_collation_v2(db, "TWNOCASE", SQLITE_UTF8, nullptr, CollateNoCase, nullptr);
}

// To be run for each connection, as SQLite keeps functions per connection. They are declared for
// UTF-8, so SQLite converts text arguments where needed.
void RegisterAccessFunctions(sqlite3 *db)
{
    RegisterNoCaseCollations(db);
    for (const TFunction &f : kFunctions)
        sqlite3_create_function_v2(db, f.Name, f.Args, SQLITE_UTF8 | (f.Deterministic ? SQLITE_DETERMINISTIC : 0),
                                   nullptr, f.Fn, nullptr, nullptr, nullptr);
    // These run after the table, so a function they register under the same name and argument
    // count would take the place of the table's.
    RegisterCurrencyFunctions(db);
    RegisterDecimalFunctions(db);
}

}  // namespace dac
