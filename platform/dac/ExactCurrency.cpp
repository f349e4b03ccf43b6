#include "platform/dac/ExactCurrency.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace dac {

namespace {

constexpr TDecimalMagnitude kTwoTo63 = TDecimalMagnitude(1) << 63;

// The double's shortest text in fixed notation ("0.0001", "922337203685477.5").
size_t shortestFixed(double value, char *buffer, size_t size)
{
    const auto r = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed);
    return r.ec == std::errc() ? size_t(r.ptr - buffer) : 0;
}

uint64_t magnitudeOf(int64_t scaled)
{
    return scaled < 0 ? 0 - uint64_t(scaled) : uint64_t(scaled);
}

}  // namespace

TScaledNumber ScaledInteger(int64_t value)
{
    TScaledNumber r;
    r.Negative = value < 0;
    r.Magnitude = MagnitudeOf(value) * 10000;
    return r;
}

namespace {

bool signedScaled(bool negative, TDecimalMagnitude magnitude, int64_t &scaled)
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
    const TDecimalMagnitude m = number.Magnitude + (number.FirstDropped >= 5 ? 1 : 0);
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
    const TDecimalMagnitude m = number.Magnitude + (number.Negative && number.Dropped ? 1 : 0);
    const double floorKey = number.Negative ? -double(m) : double(m);
    return number.Dropped ? floorKey + 0.5 : floorKey;
}

std::string ScaledText(int64_t scaled)
{
    return DecimalText(TExactDecimal{scaled < 0, magnitudeOf(scaled), kCurrencyScale});
}

TStoredAmount StoredAmount(int64_t scaled)
{
    TStoredAmount a;
    if (scaled % 10000 == 0) {
        a.I = scaled / 10000;
        return a;
    }
    a.T = ScaledText(scaled);
    double d = 0;
    std::from_chars(a.T.data(), a.T.data() + a.T.size(), d);
    // Up to 15 digits a double holds every amount; more digits that happen
    // to be a double's shortest text still are that double.
    if (magnitudeOf(scaled) >= uint64_t(1000000000000000)) {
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
