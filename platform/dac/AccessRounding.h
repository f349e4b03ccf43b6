// Rounding half to even, as Access does when it stores a fraction in an
// integer column and when its integer operators (\, Mod) and conversions
// (CInt, CLng) take a fraction.
#pragma once

#include <cmath>

namespace dac {

inline double RoundHalfEven(double v)
{
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1;
}

}  // namespace dac
