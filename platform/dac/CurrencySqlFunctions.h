// The SQL functions that compare, sort and sum currency amounts as numbers.
// A currency column holds some amounts as exact text, and SQLite compares a
// text after every number, so the translated statements compare and sort
// tw_curkey(amount), the ten-thousandths as a 64-bit integer, and sum with
// 128-bit totals:
//
//   tw_curkey(x)          any amount (integer, double, exact text) or number
//                         literal as its ten-thousandths; a number that is
//                         no exact amount as a double between its two
//                         neighbouring amounts; a value that is no number
//                         as it is (a text still sorts after the numbers)
//   tw_cursum(x[, name])  exact sums; beyond the currency range an overflow
//   tw_curavg(x)          naming the column. Results are in the column's
//   tw_curmin(x)          stored form: an integer when whole, a double when
//   tw_curmax(x)          it holds every digit, else the exact text.
//
// Included by the engine after <sqlite3.h> and by the loadable extension
// after <sqlite3ext.h>, whose macros route every call through the loading
// tool's SQLite: one definition for both, compiled into each.
#pragma once

#include "platform/dac/ExactCurrency.h"

#include <cstring>
#include <string>

namespace dac {
namespace {

const char *const kNumberMismatch = "Data type mismatch in criteria expression.";

bool currencyNumberOf(sqlite3_value *v, TScaledNumber &number)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        number = ScaledInteger(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        return ReadScaledDouble(sqlite3_value_double(v), number);
    case SQLITE_TEXT:
        return ReadScaledText(reinterpret_cast<const char *>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)),
                              number);
    default:
        return false;
    }
}

// An exact number as the result, in the form its column stores.
void resultStoredNumber(sqlite3_context *ctx, const TStoredNumber &stored)
{
    switch (stored.K) {
    case TStoredNumber::Integer:
        sqlite3_result_int64(ctx, stored.I);
        break;
    case TStoredNumber::Real:
        sqlite3_result_double(ctx, stored.D);
        break;
    case TStoredNumber::Text:
        sqlite3_result_text(ctx, stored.T.c_str(), int(stored.T.size()), SQLITE_TRANSIENT);
        break;
    }
}

void resultStoredAmount(sqlite3_context *ctx, int64_t scaled)
{
    resultStoredNumber(ctx, StoredAmount(scaled));
}

void currencyKey(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    TScaledNumber number;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !currencyNumberOf(argv[0], number)) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    int64_t scaled = 0;
    if (ExactScaled(number, scaled))
        sqlite3_result_int64(ctx, scaled);
    else
        sqlite3_result_double(ctx, InexactKey(number));
}

// What the aggregates keep between rows; SQLite hands it over zeroed, and
// aligned for 8 bytes only, so the 128-bit total is kept as bytes.
struct TCurrencyTotal
{
    unsigned char SumBytes[16];
    int64_t Count;
    int64_t Min;
    int64_t Max;
    char Name[260];  // the column, for the overflow message
};

TCurrencyTotal *currencyTotal(sqlite3_context *ctx, bool create)
{
    return static_cast<TCurrencyTotal *>(sqlite3_aggregate_context(ctx, create ? int(sizeof(TCurrencyTotal)) : 0));
}

__int128 totalSum(const TCurrencyTotal &t)
{
    __int128 sum;
    std::memcpy(&sum, t.SumBytes, sizeof sum);
    return sum;
}

void currencyStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    TCurrencyTotal *t = currencyTotal(ctx, true);
    if (!t) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    TScaledNumber number;
    if (!currencyNumberOf(argv[0], number)) {
        sqlite3_result_error(ctx, kNumberMismatch, -1);
        return;
    }
    int64_t scaled = 0;
    if (!RoundedScaled(number, scaled)) {
        sqlite3_result_error(ctx, "Overflow: a value is beyond the currency range.", -1);
        return;
    }
    if (t->Count == 0 && argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT)
        std::strncpy(t->Name, reinterpret_cast<const char *>(sqlite3_value_text(argv[1])), sizeof t->Name - 1);
    const __int128 sum = totalSum(*t) + scaled;
    std::memcpy(t->SumBytes, &sum, sizeof sum);
    t->Min = t->Count == 0 || scaled < t->Min ? scaled : t->Min;
    t->Max = t->Count == 0 || scaled > t->Max ? scaled : t->Max;
    ++t->Count;
}

void currencySum(sqlite3_context *ctx)
{
    const TCurrencyTotal *t = currencyTotal(ctx, false);
    if (!t || t->Count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const __int128 sum = totalSum(*t);
    if (sum < INT64_MIN || sum > INT64_MAX) {
        char *message = sqlite3_mprintf("Overflow: the sum of %s is beyond the currency range (%s).",
                                        t->Name[0] ? t->Name : "the amounts", kCurrencyRangeText);
        sqlite3_result_error(ctx, message ? message : "Overflow.", -1);
        sqlite3_free(message);
        return;
    }
    resultStoredAmount(ctx, int64_t(sum));
}

// The mean rounded half away from zero at the fourth decimal, as amounts
// written into a column are; the mean of amounts is always one.
void currencyAverage(sqlite3_context *ctx)
{
    const TCurrencyTotal *t = currencyTotal(ctx, false);
    if (!t || t->Count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const __int128 sum = totalSum(*t);
    const bool negative = sum < 0;
    const unsigned __int128 m = negative ? (unsigned __int128)(-(sum + 1)) + 1 : (unsigned __int128)sum;
    const auto count = (unsigned __int128)t->Count;
    unsigned __int128 q = m / count;
    if ((m % count) * 2 >= count)
        ++q;
    const uint64_t magnitude = uint64_t(q);  // at most 2^63: the mean lies within the range
    resultStoredAmount(ctx, negative ? int64_t(~magnitude + 1) : int64_t(magnitude));
}

void currencyMin(sqlite3_context *ctx)
{
    const TCurrencyTotal *t = currencyTotal(ctx, false);
    if (!t || t->Count == 0)
        sqlite3_result_null(ctx);
    else
        resultStoredAmount(ctx, t->Min);
}

void currencyMax(sqlite3_context *ctx)
{
    const TCurrencyTotal *t = currencyTotal(ctx, false);
    if (!t || t->Count == 0)
        sqlite3_result_null(ctx);
    else
        resultStoredAmount(ctx, t->Max);
}

// One family of exact-number functions: <prefix>key(x) and the aggregates
// <prefix>sum(x[, name]), <prefix>avg, <prefix>min and <prefix>max, which
// share one step. SQLITE_OK, or the code of the first function SQLite
// refused.
struct TExactFunctions
{
    const char *Prefix;
    void (*Key)(sqlite3_context *, int, sqlite3_value **);
    void (*Step)(sqlite3_context *, int, sqlite3_value **);
    void (*Sum)(sqlite3_context *);
    void (*Average)(sqlite3_context *);
    void (*Min)(sqlite3_context *);
    void (*Max)(sqlite3_context *);
};

int registerExactFunctions(sqlite3 *db, const TExactFunctions &f)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const std::string prefix = f.Prefix;
    struct TAggregate
    {
        const char *Name;
        int Args;
        void (*Final)(sqlite3_context *);
    };
    const TAggregate aggregates[] = {
        {"sum", 1, f.Sum}, {"sum", 2, f.Sum}, {"avg", 1, f.Average}, {"min", 1, f.Min}, {"max", 1, f.Max}};
    int rc = sqlite3_create_function_v2(db, (prefix + "key").c_str(), 1, flags, nullptr, f.Key, nullptr, nullptr,
                                        nullptr);
    for (const TAggregate &a : aggregates)
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, (prefix + a.Name).c_str(), a.Args, flags, nullptr, nullptr, f.Step,
                                            a.Final, nullptr);
    return rc;
}

// SQLITE_OK, or the code of the first function SQLite refused.
int RegisterCurrencyFunctions(sqlite3 *db)
{
    return registerExactFunctions(
        db, {"tw_cur", currencyKey, currencyStep, currencySum, currencyAverage, currencyMin, currencyMax});
}

}  // namespace
}  // namespace dac
