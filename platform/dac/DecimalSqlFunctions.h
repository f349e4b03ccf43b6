// The SQL functions that compare, sort and sum decimals as numbers. A
// decimal column keeps a value a double cannot hold as its exact text, and
// SQLite compares a text after every number and sums it as a double, so the
// translated statements compare and sort tw_deckey(value) and sum with
// exact totals:
//
//   tw_deckey(x)          any number (integer, double, decimal text) or
//                         number literal as a key (a blob) whose order is
//                         the numbers' order, exactly; a value that is no
//                         number as it is
//   tw_decsum(x[, name])  the exact sum, of up to 38 digits; beyond them,
//                         or for a value of more, an overflow naming the
//                         column
//   tw_decavg(x)          the exact mean, to 28 significant digits rounded
//                         half away from zero
//   tw_decmin(x)          the least and the greatest value, exactly
//   tw_decmax(x)
//
// Results are in a decimal column's stored form (StoredDecimal): an integer
// when whole, a double when it holds every digit, else the exact text.
// Included by the engine after <sqlite3.h> and by the loadable extension
// after <sqlite3ext.h>, beside CurrencySqlFunctions.h.
#pragma once

#include "platform/dac/CurrencySqlFunctions.h"
#include "platform/dac/ExactDecimal.h"

#include <cstring>
#include <string>

namespace dac {
namespace {

bool decimalDigitsOf(sqlite3_value *v, TDecimalDigits &digits)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        digits = DecimalDigitsOfInteger(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        return DecimalDigitsOfDouble(sqlite3_value_double(v), digits);
    case SQLITE_TEXT:
        return ReadDecimalDigits(reinterpret_cast<const char *>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)),
                                 digits);
    default:
        return false;
    }
}

void resultStoredDecimal(sqlite3_context *ctx, const TExactDecimal &decimal)
{
    resultStoredNumber(ctx, StoredDecimal(decimal));
}

void decimalKey(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    TDecimalDigits digits;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !decimalDigitsOf(argv[0], digits)) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const std::string key = DecimalKey(digits);
    sqlite3_result_blob(ctx, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// 10^38: the totals stay below it, which 128 bits hold with room to spare.
constexpr TDecimalMagnitude kDecimalTotalLimit = [] {
    TDecimalMagnitude p = 1;
    for (int i = 0; i < kMaxExactDigits; ++i)
        p *= 10;
    return p;
}();

// m times 10^n, false when that reaches the totals' limit.
bool scaleUp(TDecimalMagnitude &m, int n)
{
    for (int i = 0; i < n; ++i) {
        if (m >= kDecimalTotalLimit / 10)
            return false;
        m *= 10;
    }
    return true;
}

// A value exactly, at as many decimals as it has.
bool exactDecimalOf(const TDecimalDigits &digits, TExactDecimal &decimal)
{
    const long decimals = digits.Exponent < 0 ? -digits.Exponent : 0;
    if (decimals > kMaxExactDigits)
        return false;
    const TScaledNumber n = ScaledOfDigits(digits, int(decimals));
    if (n.Huge)
        return false;
    decimal = TExactDecimal{n.Negative && n.Magnitude != 0, n.Magnitude, int(decimals)};
    return true;
}

bool decimalLess(const TExactDecimal &a, const TExactDecimal &b)
{
    return DecimalKey(DigitsOf(a)) < DecimalKey(DigitsOf(b));
}

// A decimal the aggregates keep between rows; SQLite hands their memory
// over zeroed, and aligned for 8 bytes only, so the 128-bit magnitude is
// kept as bytes.
struct TKeptDecimal
{
    unsigned char Bytes[16];
    int32_t Scale;
    bool Negative;

    TExactDecimal Load() const
    {
        TExactDecimal d;
        std::memcpy(&d.Magnitude, Bytes, sizeof d.Magnitude);
        d.Scale = Scale;
        d.Negative = Negative;
        return d;
    }

    void Store(const TExactDecimal &d)
    {
        std::memcpy(Bytes, &d.Magnitude, sizeof d.Magnitude);
        Scale = d.Scale;
        Negative = d.Negative;
    }
};

struct TDecimalTotal
{
    TKeptDecimal Sum;
    TKeptDecimal Min;
    TKeptDecimal Max;
    int64_t Count;
    char Name[260];  // the column, for the overflow message
};

TDecimalTotal *decimalTotal(sqlite3_context *ctx, bool create)
{
    return static_cast<TDecimalTotal *>(sqlite3_aggregate_context(ctx, create ? int(sizeof(TDecimalTotal)) : 0));
}

// The sum plus the value, both at the larger of their scales; false beyond
// the totals' limit.
bool addDecimal(TExactDecimal &sum, TExactDecimal value)
{
    if (value.Scale > sum.Scale) {
        if (!scaleUp(sum.Magnitude, value.Scale - sum.Scale))
            return false;
        sum.Scale = value.Scale;
    }
    if (!scaleUp(value.Magnitude, sum.Scale - value.Scale))
        return false;
    if (sum.Negative == value.Negative) {
        sum.Magnitude += value.Magnitude;
        return sum.Magnitude < kDecimalTotalLimit;
    }
    if (sum.Magnitude >= value.Magnitude) {
        sum.Magnitude -= value.Magnitude;
    } else {
        sum.Magnitude = value.Magnitude - sum.Magnitude;
        sum.Negative = value.Negative;
    }
    sum.Negative = sum.Negative && sum.Magnitude != 0;
    return true;
}

void decimalOverflow(sqlite3_context *ctx, const char *name)
{
    char *message = sqlite3_mprintf("Overflow: the sum of %s has more than %d digits.", name[0] ? name : "the values",
                                    kMaxExactDigits);
    sqlite3_result_error(ctx, message ? message : "Overflow.", -1);
    sqlite3_free(message);
}

void decimalStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    TDecimalTotal *t = decimalTotal(ctx, true);
    if (!t) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (t->Count == 0 && argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT)
        std::strncpy(t->Name, reinterpret_cast<const char *>(sqlite3_value_text(argv[1])), sizeof t->Name - 1);
    TDecimalDigits digits;
    if (!decimalDigitsOf(argv[0], digits)) {
        sqlite3_result_error(ctx, kNumberMismatch, -1);
        return;
    }
    TExactDecimal value;
    if (!exactDecimalOf(digits, value)) {
        decimalOverflow(ctx, t->Name);
        return;
    }
    TExactDecimal sum = t->Sum.Load();
    if (!addDecimal(sum, value)) {
        decimalOverflow(ctx, t->Name);
        return;
    }
    t->Sum.Store(sum);
    if (t->Count == 0 || decimalLess(value, t->Min.Load()))
        t->Min.Store(value);
    if (t->Count == 0 || decimalLess(t->Max.Load(), value))
        t->Max.Store(value);
    ++t->Count;
}

// The kept sum, least or greatest value; null when no row had a value.
void resultKept(sqlite3_context *ctx, TKeptDecimal TDecimalTotal::*kept)
{
    const TDecimalTotal *t = decimalTotal(ctx, false);
    if (!t || t->Count == 0)
        sqlite3_result_null(ctx);
    else
        resultStoredDecimal(ctx, (t->*kept).Load());
}

void decimalSum(sqlite3_context *ctx)
{
    resultKept(ctx, &TDecimalTotal::Sum);
}

// The mean by long division, one decimal at a time until it is exact or
// holds 28 significant digits, then rounded half away from zero.
void decimalAverage(sqlite3_context *ctx)
{
    const TDecimalTotal *t = decimalTotal(ctx, false);
    if (!t || t->Count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const TExactDecimal sum = t->Sum.Load();
    const auto count = TDecimalMagnitude(t->Count);
    TExactDecimal mean{sum.Negative, sum.Magnitude / count, sum.Scale};
    TDecimalMagnitude rest = sum.Magnitude % count;
    TDecimalMagnitude digitsLimit = 1;
    for (int i = 0; i < kMaxDecimalPrecision; ++i)
        digitsLimit *= 10;
    while (rest != 0 && mean.Scale < kMaxExactDigits && mean.Magnitude * 10 < digitsLimit) {
        rest *= 10;
        mean.Magnitude = mean.Magnitude * 10 + rest / count;
        rest %= count;
        ++mean.Scale;
    }
    if (rest * 2 >= count)
        ++mean.Magnitude;
    mean.Negative = mean.Negative && mean.Magnitude != 0;
    resultStoredDecimal(ctx, mean);
}

void decimalMin(sqlite3_context *ctx)
{
    resultKept(ctx, &TDecimalTotal::Min);
}

void decimalMax(sqlite3_context *ctx)
{
    resultKept(ctx, &TDecimalTotal::Max);
}

// SQLITE_OK, or the code of the first function SQLite refused.
int RegisterDecimalFunctions(sqlite3 *db)
{
    return registerExactFunctions(
        db, {"tw_dec", decimalKey, decimalStep, decimalSum, decimalAverage, decimalMin, decimalMax});
}

}  // namespace
}  // namespace dac
