// Exact decimal numbers without a double on the way. A number text (or a
// double, read as its shortest text) becomes its digits; the digits are cut
// at a column's scale and rounded there half away from zero; an exact
// decimal has one canonical text and one form a column of exact numbers
// keeps it in; and every number has a sort key that orders it exactly
// against every other. Currency (ExactCurrency.h), the decimal columns, the
// genuine files' reader and the SQL functions that compare, sort and sum
// exact numbers (CurrencySqlFunctions.h, DecimalSqlFunctions.h) rest on
// these. No SQLite and no Qt here: the loadable extension compiles this too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dac {

// The most digits a decimal column holds, as in Access.
inline constexpr int kMaxDecimalPrecision = 28;
// The digits a 128-bit magnitude holds, whatever they are.
inline constexpr int kMaxExactDigits = 38;

// A number as its digits: ±Digits × 10^Exponent, the digits without leading
// or trailing zeros ("" for zero, however written).
struct TDecimalDigits
{
    bool Negative = false;
    std::string Digits;
    long Exponent = 0;
};

// A decimal text as SQL and the files write numbers: blanks around it, an
// optional sign, digits with at most one ".", an optional exponent
// ("1.5e-3"). False for any other text.
bool ReadDecimalDigits(const char *text, size_t length, TDecimalDigits &number);
// The double as the decimal its shortest text writes (0.1 is 0.1, not the
// binary fraction nearest it). False for an infinity or a NaN.
bool DecimalDigitsOfDouble(double value, TDecimalDigits &number);
TDecimalDigits DecimalDigitsOfInteger(int64_t value);

// The magnitude of an exact number: 38 digits fit with room to spare.
using TDecimalMagnitude = unsigned __int128;

// |value|, the smallest 64-bit integer too.
inline TDecimalMagnitude MagnitudeOf(int64_t value)
{
    return value < 0 ? TDecimalMagnitude(0) - TDecimalMagnitude(__int128(value)) : TDecimalMagnitude(value);
}

// A number read at a scale: its magnitude times 10^scale, cut after the
// scale's last decimal, and what the cut dropped.
struct TScaledNumber
{
    bool Negative = false;
    TDecimalMagnitude Magnitude = 0;  // |value| * 10^scale, truncated
    int FirstDropped = 0;             // the first decimal beyond the scale
    bool Dropped = false;             // any non-zero digit beyond the scale
    bool Huge = false;                // beyond 38 digits at the scale: only Approx holds it
    double Approx = 0;                // the value itself, for Huge
};

TScaledNumber ScaledOfDigits(const TDecimalDigits &number, int scale);
bool ReadScaledText(const char *text, size_t length, int scale, TScaledNumber &number);
bool ReadScaledDouble(double value, int scale, TScaledNumber &number);

// An exact decimal: ±Magnitude / 10^Scale.
struct TExactDecimal
{
    bool Negative = false;
    TDecimalMagnitude Magnitude = 0;
    int Scale = 0;
};

// The number at `scale` decimals, rounded half away from zero at the last
// of them as a column rounds what is written into it; false when the
// rounded number has more than `precision` digits (a column's overflow).
bool RoundedDecimal(const TScaledNumber &number, int scale, int precision, TExactDecimal &decimal);
TDecimalDigits DigitsOf(const TExactDecimal &decimal);
// The canonical text: "-12.5", "100", "0.0001", "0" (no trailing zeros, no
// "." for a whole number, no sign for zero).
std::string DecimalText(const TExactDecimal &decimal);

// A value of a column of exact numbers as the column keeps it.
struct TStoredNumber
{
    enum Kind { Integer, Real, Text } K = Integer;
    int64_t I = 0;
    double D = 0;
    std::string T;
};
// A decimal as a decimal column keeps it: a whole number that fits 64 bits
// as that integer; a fraction of at most 15 significant digits from 0.0001
// up as its double (which holds those digits, and whose 15-digit text is
// the decimal's own); any other as its canonical text, which a double would
// change.
TStoredNumber StoredDecimal(const TExactDecimal &decimal);

// The sort key of a number: bytes whose order (SQLite's order of blobs) is
// the order of the numbers, exactly, whatever their digits. A sign byte,
// then the decimal exponent and the digits, inverted for a negative number
// so that the larger magnitude sorts first.
std::string DecimalKey(const TDecimalDigits &number);

}  // namespace dac
