// Access's currency is a 64-bit integer of ten-thousandths. A currency
// column of ours keeps an amount as an integer (a whole amount), as a double
// (one a double holds digit for digit) or as its exact decimal text (any
// other: 16 to 19 significant digits). These routines read any of those
// forms, and any other number, back into ten-thousandths without a detour
// through a double (ExactDecimal.h at the currency's four decimals), and
// give an amount its stored form; the SQL functions that compare, sort and
// sum amounts (CurrencySqlFunctions.h) rest on them.
// No SQLite and no Qt here: the loadable extension compiles this too.
#pragma once

#include "platform/dac/ExactDecimal.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace dac {

// The currency range (in ten-thousandths exactly the 64-bit integers) as
// Access writes it, for messages.
inline constexpr const char *kCurrencyRangeText = "-922337203685477.5808 to 922337203685477.5807";
inline constexpr int kCurrencyScale = 4;

// A number in ten-thousandths: a decimal text as SQL and the files write
// numbers (ReadDecimalDigits), or a double as the decimal its shortest text
// writes: the amount a currency column meant by it.
inline bool ReadScaledText(const char *text, size_t length, TScaledNumber &number)
{
    return ReadScaledText(text, length, kCurrencyScale, number);
}
inline bool ReadScaledDouble(double value, TScaledNumber &number)
{
    return ReadScaledDouble(value, kCurrencyScale, number);
}
TScaledNumber ScaledInteger(int64_t value);

// The ten-thousandths, rounding half away from zero at the fourth decimal
// as the columns do; false when that is beyond the currency range.
bool RoundedScaled(const TScaledNumber &number, int64_t &scaled);
// The ten-thousandths when the number has no fifth decimal and lies within
// the range.
bool ExactScaled(const TScaledNumber &number, int64_t &scaled);

// The sort key of a number that is no exact amount, as a double that orders
// correctly against every exact amount's ten-thousandths: halfway between
// the two amounts it lies between (exact up to 2^52 ten-thousandths, about
// 450 billion; beyond that the nearest double of its ten-thousandths).
double InexactKey(const TScaledNumber &number);

// The exact decimal text of ten-thousandths: "-12.5", "100",
// "922337203685477.5807" (no trailing zeros, no "." for a whole amount).
std::string ScaledText(int64_t scaled);
// Ten-thousandths as a currency column stores them.
using TStoredAmount = TStoredNumber;
TStoredAmount StoredAmount(int64_t scaled);

}  // namespace dac
