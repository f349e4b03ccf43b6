#include "platform/dac/ExactCurrency.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace dac {

namespace {

using u128 = unsigned __int128;

constexpr u128 kTwoTo63 = u128(1) << 63;
// More digits than this may not fit 128 bits.
constexpr size_t kMaxDigits = 38;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

u128 digitsValue(const std::string &digits, size_t count)
{
    u128 m = 0;
    for (size_t i = 0; i < count; ++i)
        m = m * 10 + unsigned(digits[i] - '0');
    return m;
}

double approxValue(const char *begin, const char *end, bool negative)
{
    double d = 0;
    if (std::from_chars(begin, end, d).ec != std::errc())
        d = HUGE_VAL;  // beyond a double's exponent range
    return negative ? -d : d;
}

// The double's shortest text in fixed notation ("0.0001", "922337203685477.5").
size_t shortestFixed(double value, char *buffer, size_t size)
{
    const auto r = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed);
    return r.ec == std::errc() ? size_t(r.ptr - buffer) : 0;
}

}  // namespace

bool ReadScaledText(const char *text, size_t length, TScaledNumber &number)
{
    size_t i = 0, n = length;
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    TScaledNumber r;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        r.Negative = text[i++] == '-';
    const size_t unsignedStart = i;
    // value = digits * 10^exponent, the digits without leading zeros
    std::string digits;
    long exponent = 0;
    bool point = false;
    size_t count = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        ++count;
        if (point)
            --exponent;
        if (!digits.empty() || c != '0')
            digits += c;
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
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            if (e < 100000)
                e = e * 10 + (text[i] - '0');
        if (i == start)
            return false;
        exponent += negativeExponent ? -e : e;
    }
    if (i != n)
        return false;
    const long shift = exponent + 4;  // to ten-thousandths
    if (digits.empty()) {
        // zero, however written
    } else if (shift >= 0) {
        if (digits.size() + size_t(shift) > kMaxDigits) {
            r.Huge = true;
        } else {
            r.Magnitude = digitsValue(digits, digits.size());
            for (long k = 0; k < shift; ++k)
                r.Magnitude *= 10;
        }
    } else {
        const size_t cut = size_t(-shift);
        const size_t keep = cut >= digits.size() ? 0 : digits.size() - cut;
        if (keep > kMaxDigits) {
            r.Huge = true;
        } else {
            r.Magnitude = digitsValue(digits, keep);
            // The dropped part: (cut - length) zeros, when the cut reaches
            // beyond the digits, then the digits after the kept ones.
            if (cut > digits.size())
                r.FirstDropped = 0;
            else if (keep < digits.size())
                r.FirstDropped = digits[keep] - '0';
            for (size_t k = keep; k < digits.size(); ++k)
                r.Dropped = r.Dropped || digits[k] != '0';
        }
    }
    if (r.Huge)
        r.Approx = approxValue(text + unsignedStart, text + n, r.Negative);
    number = r;
    return true;
}

bool ReadScaledDouble(double value, TScaledNumber &number)
{
    if (!std::isfinite(value))
        return false;
    if (std::fabs(value) >= 1e21) {
        number = TScaledNumber();
        number.Negative = value < 0;
        number.Huge = true;
        number.Approx = value;
        return true;
    }
    char buffer[400];
    const size_t n = shortestFixed(value, buffer, sizeof buffer);
    return n > 0 && ReadScaledText(buffer, n, number);
}

TScaledNumber ScaledInteger(int64_t value)
{
    TScaledNumber r;
    r.Negative = value < 0;
    const u128 m = value < 0 ? u128(0) - u128(__int128(value)) : u128(value);
    r.Magnitude = m * 10000;
    return r;
}

namespace {

bool signedScaled(bool negative, u128 magnitude, int64_t &scaled)
{
    if (magnitude > kTwoTo63 || (magnitude == kTwoTo63 && !negative))
        return false;
    scaled = magnitude == kTwoTo63 ? INT64_MIN : negative ? -int64_t(magnitude) : int64_t(magnitude);
    return true;
}

}  // namespace

bool RoundedScaled(const TScaledNumber &number, int64_t &scaled)
{
    if (number.Huge)
        return false;
    const u128 m = number.Magnitude + (number.FirstDropped >= 5 ? 1 : 0);
    return signedScaled(number.Negative && m != 0, m, scaled);
}

bool ExactScaled(const TScaledNumber &number, int64_t &scaled)
{
    return !number.Huge && !number.Dropped && signedScaled(number.Negative, number.Magnitude, scaled);
}

double InexactKey(const TScaledNumber &number)
{
    if (number.Huge)
        return number.Approx * 10000;
    // The floor of the ten-thousandths, and a half above it when digits
    // were dropped: strictly between the two amounts around the number.
    const u128 m = number.Magnitude + (number.Negative && number.Dropped ? 1 : 0);
    const double floorKey = number.Negative ? -double(m) : double(m);
    return number.Dropped ? floorKey + 0.5 : floorKey;
}

std::string ScaledText(int64_t scaled)
{
    const bool negative = scaled < 0;
    const uint64_t m = negative ? 0 - uint64_t(scaled) : uint64_t(scaled);
    std::string text = std::to_string(m / 10000);
    const uint64_t fraction = m % 10000;
    if (fraction != 0) {
        char decimals[5] = {char('0' + fraction / 1000), char('0' + fraction / 100 % 10), char('0' + fraction / 10 % 10),
                            char('0' + fraction % 10), 0};
        std::string d(decimals);
        while (d.back() == '0')
            d.pop_back();
        text += '.' + d;
    }
    return negative ? '-' + text : text;
}

TStoredAmount StoredAmount(int64_t scaled)
{
    TStoredAmount a;
    if (scaled % 10000 == 0) {
        a.I = scaled / 10000;
        return a;
    }
    a.T = ScaledText(scaled);
    const uint64_t m = scaled < 0 ? 0 - uint64_t(scaled) : uint64_t(scaled);
    double d = 0;
    std::from_chars(a.T.data(), a.T.data() + a.T.size(), d);
    // Up to 15 digits a double holds every amount; more digits that happen
    // to be a double's shortest text still are that double.
    if (m >= uint64_t(1000000000000000)) {
        char buffer[64];
        const size_t n = shortestFixed(d, buffer, sizeof buffer);
        if (std::string_view(buffer, n) != a.T) {
            a.K = TStoredAmount::Text;
            return a;
        }
    }
    a.K = TStoredAmount::Real;
    a.D = d;
    a.T.clear();
    return a;
}

}  // namespace dac
