// Flags kept a byte each (which columns of a row were set, which
// parameters were bound), read a word at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// True when none of the n bytes is 0. A row's column flags are a few bytes,
// where eight at a time beats memchr's set-up.
inline bool HasNoZeroByte(const char *bytes, size_t n)
{
    constexpr size_t wordSize = sizeof(std::uint64_t);
    if (n < wordSize)
        return std::find(bytes, bytes + n, 0) == bytes + n;
    const auto zeroIn = [](const char *at) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        // Nonzero exactly when some byte of the word is 0.
        return ((word - ones) & ~word & highs) != 0;
    };
    for (size_t at = 0; at + wordSize < n; at += wordSize) {
        if (zeroIn(bytes + at))
            return false;
    }
    // The last eight bytes, which may overlap the word before them.
    return !zeroIn(bytes + n - wordSize);
}
