/*
 * Turns decimal text, doubles and 64-bit integers into a sign, a digit string and a power of ten,
 * and from there into scaled 128-bit magnitudes, canonical text, a stored form and a byte sort
 * key. ReadDecimalDigits is the common entry: a double is first written as its shortest text and
 * then parsed by it. ScaledOfDigits cuts the digits at a scale and notes what it dropped, which
 * RoundedDecimal needs to round. On the way out DigitsOf strips trailing zeros again, so
 * DecimalText and StoredDecimal see one form per number. The functions share no state, and the
 * readers report bad input by returning false.
 */
#include "platform/dac/ExactDecimal.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace dac {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// There is no overflow check here: callers pass at most kMaxExactDigits digits, because a 39-digit
// number can exceed 2^128, about 3.4 × 10^38.
TDecimalMagnitude digitsValue(const std::string &digits, size_t count)
{
    TDecimalMagnitude m = 0;
    for (size_t i = 0; i < count; ++i)
        m = m * 10 + unsigned(digits[i] - '0');
    return m;
}

// 10^38 still fits 128 bits. RoundedDecimal refuses a greater precision before it calls this.
TDecimalMagnitude powerOfTen(int n)
{
    TDecimalMagnitude p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The value of digits beyond 38 of them, as near as a double comes.
double approxValue(const TDecimalDigits &number)
{
    // Joined as "123e45", the number is rounded only once, by from_chars, instead of at each
    // multiplication.
    const std::string text = number.Digits + 'e' + std::to_string(number.Exponent);
    double d = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), d).ec != std::errc())
        d = number.Exponent < 0 ? 0 : HUGE_VAL;  // beyond a double's exponent range
    return number.Negative ? -d : d;
}

// The digits of a magnitude, most significant first ("" for zero).
std::string magnitudeDigits(TDecimalMagnitude m)
{
    if (m == 0)
        return std::string();
    char buffer[48];
    // Most values fit 64 bits, whose division is far cheaper than 128 bits'.
    if (m <= TDecimalMagnitude(UINT64_MAX)) {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, uint64_t(m));
        return std::string(buffer, r.ptr);
    }
    // The remainders come out lowest digit first, so they are collected in the buffer and then
    // copied in reverse. A 128-bit value has at most 39 digits, so 48 places are enough.
    int n = 0;
    while (m != 0) {
        buffer[n++] = char('0' + int(m % 10));
        m /= 10;
    }
    std::string digits(size_t(n), '0');
    for (int i = 0; i < n; ++i)
        digits[size_t(i)] = buffer[n - 1 - i];
    return digits;
}

}  // namespace

// The result is built in a local and assigned at the very end, so `number` keeps its old value
// whenever the text is refused.
bool ReadDecimalDigits(const char *text, size_t length, TDecimalDigits &number)
{
    size_t i = 0, n = length;
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    TDecimalDigits r;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        r.Negative = text[i++] == '-';
    bool point = false;
    size_t count = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // Not yet an error, since this may be the "e" of an exponent. Anything else, a second
        // point included, is refused by the check that the whole text was used.
        if (c < '0' || c > '9')
            break;
        // Leading zeros count too, so "0.00" is a number while "-" and "." are not.
        ++count;
        // Every digit after the point lowers the exponent, even a zero that is not kept: "0.05"
        // becomes the digit "5" with exponent -2.
        if (point)
            --r.Exponent;
        if (!r.Digits.empty() || c != '0')
            r.Digits += c;
    }
    if (count == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        const size_t start = i;
        long e = 0;
        // Once e has reached 100000 further digits are read but no longer added, so e stays below
        // 1000000 and cannot overflow, however long the exponent is.
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            if (e < 100000)
                e = e * 10 + (text[i] - '0');
        if (i == start)
            return false;
        r.Exponent += negativeExponent ? -e : e;
    }
    if (i != n)
        return false;
    // Trailing zeros belong to the exponent: one number, one set of digits.
    while (!r.Digits.empty() && r.Digits.back() == '0') {
        r.Digits.pop_back();
        ++r.Exponent;
    }
    // "0.00" arrives here with exponent -2, which would make it differ from "0". The sign of "-0"
    // stays; DecimalKey and DecimalText ignore it.
    if (r.Digits.empty())
        r.Exponent = 0;
    number = r;
    return true;
}

bool DecimalDigitsOfDouble(double value, TDecimalDigits &number)
{
    if (!std::isfinite(value))
        return false;
    char buffer[64];
    // Without a format to_chars picks the shorter of fixed and scientific notation, so the text
    // may be "1e+300", which ReadDecimalDigits accepts.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return r.ec == std::errc() && ReadDecimalDigits(buffer, size_t(r.ptr - buffer), number);
}

TDecimalDigits DecimalDigitsOfInteger(int64_t value)
{
    TExactDecimal whole;
    whole.Negative = value < 0;
    whole.Magnitude = MagnitudeOf(value);
    return DigitsOf(whole);
}

// Example at scale 4: 12.34567 has the digits 1234567 and exponent -5, so shift is -1 and one
// digit is cut. Magnitude becomes 123456 and FirstDropped 7.
TScaledNumber ScaledOfDigits(const TDecimalDigits &number, int scale)
{
    TScaledNumber r;
    r.Negative = number.Negative;
    const std::string &digits = number.Digits;
    const long shift = number.Exponent + scale;
    if (digits.empty()) {
        // zero, however written
    } else if (shift >= 0) {
        // Checked before multiplying: it keeps the magnitude within 128 bits and also bounds the
        // loop below, as an exponent can be close to a million.
        if (long(digits.size()) + shift > kMaxExactDigits) {
            r.Huge = true;
        } else {
            r.Magnitude = digitsValue(digits, digits.size());
            for (long k = 0; k < shift; ++k)
                r.Magnitude *= 10;
        }
    } else {
        // 0.000001 at scale 4 has the single digit "1" and cut 2: nothing is kept, and the first
        // dropped decimal is a 0 that stands before the digits.
        const size_t cut = size_t(-shift);
        const size_t keep = cut >= digits.size() ? 0 : digits.size() - cut;
        if (keep > size_t(kMaxExactDigits)) {
            r.Huge = true;
        } else {
            r.Magnitude = digitsValue(digits, keep);
            // The dropped part: (cut - length) zeros, when the cut reaches
            // beyond the digits, then the digits after the kept ones (the
            // last of which is not zero).
            r.FirstDropped = cut > digits.size() ? 0 : digits[keep] - '0';
            r.Dropped = true;
        }
    }
    if (r.Huge)
        r.Approx = approxValue(number);
    return r;
}

bool ReadScaledText(const char *text, size_t length, int scale, TScaledNumber &number)
{
    TDecimalDigits digits;
    if (!ReadDecimalDigits(text, length, digits))
        return false;
    number = ScaledOfDigits(digits, scale);
    return true;
}

bool ReadScaledDouble(double value, int scale, TScaledNumber &number)
{
    TDecimalDigits digits;
    if (!DecimalDigitsOfDouble(value, digits))
        return false;
    number = ScaledOfDigits(digits, scale);
    return true;
}

bool RoundedDecimal(const TScaledNumber &number, int scale, int precision, TExactDecimal &decimal)
{
    if (number.Huge || precision > kMaxExactDigits)
        return false;
    // The first dropped digit alone decides the rounding, as anything from 5 up is at least half a
    // unit.
    const TDecimalMagnitude m = number.Magnitude + (number.FirstDropped >= 5 ? 1 : 0);
    // Tested after rounding, which can add a digit: 99.95 at scale 1 and precision 3 becomes 1000
    // and is refused.
    if (m >= powerOfTen(precision))
        return false;
    // -0.04 at scale 1 rounds to zero and must not keep its sign.
    decimal.Negative = number.Negative && m != 0;
    decimal.Magnitude = m;
    decimal.Scale = scale;
    return true;
}

TDecimalDigits DigitsOf(const TExactDecimal &decimal)
{
    TDecimalDigits r;
    r.Negative = decimal.Negative && decimal.Magnitude != 0;
    r.Digits = magnitudeDigits(decimal.Magnitude);
    r.Exponent = -decimal.Scale;
    while (!r.Digits.empty() && r.Digits.back() == '0') {
        r.Digits.pop_back();
        ++r.Exponent;
    }
    if (r.Digits.empty())
        r.Exponent = 0;
    return r;
}

std::string DecimalText(const TExactDecimal &decimal)
{
    const TDecimalDigits d = DigitsOf(decimal);
    if (d.Digits.empty())
        return "0";
    std::string text = d.Negative ? "-" : "";
    const long length = long(d.Digits.size());
    if (d.Exponent >= 0) {
        text += d.Digits;
        text.append(size_t(d.Exponent), '0');
    } else if (-d.Exponent >= length) {
        // The digit "5" with exponent -3 needs two zeros after the point: "0.005".
        text += "0.";
        text.append(size_t(-d.Exponent - length), '0');
        text += d.Digits;
    } else {
        // The digits "125" with exponent -1 split after the second: "12.5".
        text.append(d.Digits, 0, size_t(length + d.Exponent));
        text += '.';
        text.append(d.Digits, size_t(length + d.Exponent), std::string::npos);
    }
    return text;
}

TStoredNumber StoredDecimal(const TExactDecimal &decimal)
{
    TStoredNumber s;
    const TDecimalMagnitude unit = powerOfTen(decimal.Scale);
    if (decimal.Magnitude % unit == 0) {
        const TDecimalMagnitude whole = decimal.Magnitude / unit;
        // The negative side reaches one further, to -2^63.
        const TDecimalMagnitude limit = decimal.Negative ? TDecimalMagnitude(1) << 63 : (TDecimalMagnitude(1) << 63) - 1;
        if (whole <= limit) {
            // Negated as an unsigned number, because 2^63 itself has no positive int64_t.
            s.I = decimal.Negative ? int64_t(~uint64_t(whole) + 1) : int64_t(whole);
            return s;
        }
    }
    s.T = DecimalText(decimal);
    const TDecimalDigits d = DigitsOf(decimal);
    // Where the first digit stands: from 0.0001 (-3) up to below 1E15 (15)
    // a double's 15-digit text writes the digits without an exponent.
    const long firstDigit = d.Exponent + long(d.Digits.size());
    // 0.0001 gives firstDigit -3 and becomes a double; 0.00001 gives -4 and stays text, as does
    // any number of 16 digits.
    if (d.Digits.size() <= 15 && firstDigit >= -3 && firstDigit <= 15) {
        s.K = TStoredNumber::Real;
        std::from_chars(s.T.data(), s.T.data() + s.T.size(), s.D);
        s.T.clear();
        return s;
    }
    s.K = TStoredNumber::Text;
    return s;
}

std::string DecimalKey(const TDecimalDigits &number)
{
    // The single byte 2 puts zero between the negative keys, which start with 1, and the positive
    // ones, which start with 3.
    if (number.Digits.empty())
        return std::string(1, '\x02');
    // 0.d1d2... × 10^position; the position biased into 32 unsigned bits.
    const long position = number.Exponent + long(number.Digits.size());
    // The bias makes negative positions sort below positive ones as unsigned numbers, and the
    // highest byte is written first so that a bytewise comparison sees the same order.
    uint32_t biased = uint32_t(int64_t(position) + 0x80000000LL);
    std::string key(1, number.Negative ? '\x01' : '\x03');
    if (number.Negative)
        biased = ~biased;
    for (int shift = 24; shift >= 0; shift -= 8)
        key += char((biased >> shift) & 0xFF);
    // A positive key needs no end mark: 12 is a prefix of 12.3 at the same position, and the
    // shorter blob sorts first.
    if (!number.Negative)
        return key + number.Digits;
    // Inverted digits, and an end above every one of them: of two negative
    // numbers whose digits begin alike, the one with more digits is smaller.
    for (char c : number.Digits)
        key += char('9' - c + '0');
    // -12 ends in "87" and this byte, -12.3 in "876" and this byte. At the third place 0xFF is
    // above "6", so -12.3 sorts first.
    key += '\xFF';
    return key;
}

}  // namespace dac
