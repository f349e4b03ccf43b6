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
    const TStoredNumber s = StoredDecimal(decimal);
    switch (s.K) {
    case TStoredNumber::Integer:
        sqlite3_result_int64(ctx, s.I);
        break;
    case TStoredNumber::Real:
        sqlite3_result_double(ctx, s.D);
        break;
    case TStoredNumber::Text:
        sqlite3_result_text(ctx, s.T.c_str(), int(s.T.size()), SQLITE_TRANSIENT);
        break;
    }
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

// What the aggregates keep between rows; SQLite hands it over zeroed, and
// aligned for 8 bytes only, so the 128-bit numbers are kept as bytes.
struct TDecimalTotal
{
    unsigned char SumBytes[16];  // the magnitude of the sum at SumScale decimals
    unsigned char MinBytes[16];
    unsigned char MaxBytes[16];
    int64_t Count;
    int32_t SumScale;
    int32_t MinScale;
    int32_t MaxScale;
    bool SumNegative;
    bool MinNegative;
    bool MaxNegative;
    char Name[260];  // the column, for the overflow message
};

TDecimalTotal *decimalTotal(sqlite3_context *ctx, bool create)
{
    return static_cast<TDecimalTotal *>(sqlite3_aggregate_context(ctx, create ? int(sizeof(TDecimalTotal)) : 0));
}

TExactDecimal loadDecimal(const unsigned char *bytes, int scale, bool negative)
{
    TExactDecimal d;
    std::memcpy(&d.Magnitude, bytes, sizeof d.Magnitude);
    d.Scale = scale;
    d.Negative = negative;
    return d;
}

void storeDecimal(const TExactDecimal &d, unsigned char *bytes, int32_t &scale, bool &negative)
{
    std::memcpy(bytes, &d.Magnitude, sizeof d.Magnitude);
    scale = d.Scale;
    negative = d.Negative;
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
    TExactDecimal sum = loadDecimal(t->SumBytes, t->SumScale, t->SumNegative);
    if (!addDecimal(sum, value)) {
        decimalOverflow(ctx, t->Name);
        return;
    }
    storeDecimal(sum, t->SumBytes, t->SumScale, t->SumNegative);
    if (t->Count == 0 || decimalLess(value, loadDecimal(t->MinBytes, t->MinScale, t->MinNegative)))
        storeDecimal(value, t->MinBytes, t->MinScale, t->MinNegative);
    if (t->Count == 0 || decimalLess(loadDecimal(t->MaxBytes, t->MaxScale, t->MaxNegative), value))
        storeDecimal(value, t->MaxBytes, t->MaxScale, t->MaxNegative);
    ++t->Count;
}

void decimalSum(sqlite3_context *ctx)
{
    const TDecimalTotal *t = decimalTotal(ctx, false);
    if (!t || t->Count == 0)
        sqlite3_result_null(ctx);
    else
        resultStoredDecimal(ctx, loadDecimal(t->SumBytes, t->SumScale, t->SumNegative));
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
    const TExactDecimal sum = loadDecimal(t->SumBytes, t->SumScale, t->SumNegative);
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
    const TDecimalTotal *t = decimalTotal(ctx, false);
    if (!t || t->Count == 0)
        sqlite3_result_null(ctx);
    else
        resultStoredDecimal(ctx, loadDecimal(t->MinBytes, t->MinScale, t->MinNegative));
}

void decimalMax(sqlite3_context *ctx)
{
    const TDecimalTotal *t = decimalTotal(ctx, false);
    if (!t || t->Count == 0)
        sqlite3_result_null(ctx);
    else
        resultStoredDecimal(ctx, loadDecimal(t->MaxBytes, t->MaxScale, t->MaxNegative));
}

// SQLITE_OK, or the code of the first function SQLite refused.
int RegisterDecimalFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct TAggregate
    {
        const char *Name;
        int Args;
        void (*Final)(sqlite3_context *);
    };
    static const TAggregate aggregates[] = {{"tw_decsum", 1, decimalSum},     {"tw_decsum", 2, decimalSum},
                                            {"tw_decavg", 1, decimalAverage}, {"tw_decmin", 1, decimalMin},
                                            {"tw_decmax", 1, decimalMax}};
    int rc = sqlite3_create_function_v2(db, "tw_deckey", 1, flags, nullptr, decimalKey, nullptr, nullptr, nullptr);
    for (const TAggregate &a : aggregates)
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, a.Name, a.Args, flags, nullptr, nullptr, decimalStep, a.Final,
                                            nullptr);
    return rc;
}

}  // namespace
}  // namespace dac
