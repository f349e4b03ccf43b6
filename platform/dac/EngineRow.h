// How the layer reads a value of a statement's current row as the engine
// holds it (EngineValue.h), shared by the query that hands such values on
// and the engine that binds them: inline, as both do it for every value of
// a copy's rows.
#pragma once

#include "platform/dac/EngineValue.h"

#include <QtGlobal>
#include <sqlite3.h>

#include <cstring>

namespace dac::detail {

// Whether every byte is below 0x80: eight bytes at a time, four words a
// step, the last eight read overlapping the ones before.
inline bool isAscii(const unsigned char *s, qsizetype n)
{
    const auto word = [s](qsizetype at) {
        quint64 w;
        std::memcpy(&w, s + at, 8);
        return w;
    };
    if (n < 8) {
        unsigned char any = 0;
        for (qsizetype i = 0; i < n; ++i)
            any |= s[i];
        return any < 0x80;
    }
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 32 <= n; i += 32)
        any |= word(i) | word(i + 8) | word(i + 16) | word(i + 24);
    for (; i + 8 <= n; i += 8)
        any |= word(i);
    any |= word(n - 8);
    return (any & 0x8080808080808080ull) == 0;
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
inline bool isWellFormedUtf8(const unsigned char *s, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        // Most texts are ASCII: eight bytes at a time while they are.
        quint64 word = 0;
        if (i + 8 <= n && (std::memcpy(&word, s + i, 8), (word & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        qsizetype k = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            k = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            k = 2;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            k = 3;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (i + k >= n)
            return false;
        if (s[i + 1] < lo || s[i + 1] > hi)
            return false;
        for (qsizetype j = 2; j <= k; ++j)
            if ((s[i + j] & 0xC0) != 0x80)
                return false;
        i += k + 1;
    }
    return true;
}

inline bool startsWithByteOrderMark(const unsigned char *s, qsizetype n)
{
    return n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF;
}

// Whether the bytes can go on as they are: well-formed UTF-8 that does not
// start with a byte-order mark. A text that does is rare and takes the road
// of its decoded text, which keeps the mark (Utf8Text.h).
inline bool isPlainUtf8(const unsigned char *s, qsizetype n)
{
    // Most texts are ASCII, which a byte-order mark is not.
    return isAscii(s, n) || (!startsWithByteOrderMark(s, n) && isWellFormedUtf8(s, n));
}

// One value of the statement's current row as the engine holds it. One call
// into the statement, the rest on its value: a connection of the layer runs
// without mutexes, where SQLite makes no difference between a column's
// value and any other.
Q_ALWAYS_INLINE void readEngineValue(sqlite3_stmt *stmt, int index, TEngineValue &value)
{
    value.Row = stmt;
    value.Column = qint16(index);
    value.Size = 0;
    sqlite3_value *v = sqlite3_column_value(stmt, index);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        value.Kind = TEngineValueKind::Integer;
        value.Int = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        value.Kind = TEngineValueKind::Float;
        value.Float = sqlite3_value_double(v);
        break;
    case SQLITE_BLOB:
        value.Kind = TEngineValueKind::Bytes;
        // The pointer first, then the length, as SQLite asks.
        value.Data = static_cast<const char *>(sqlite3_value_blob(v));
        value.Size = sqlite3_value_bytes(v);
        break;
    case SQLITE_TEXT: {
        const auto *s = sqlite3_value_text(v);
        value.Data = reinterpret_cast<const char *>(s);
        value.Size = sqlite3_value_bytes(v);
        value.Kind = isPlainUtf8(s, value.Size) ? TEngineValueKind::Text : TEngineValueKind::DecodedText;
        break;
    }
    default:
        value.Kind = TEngineValueKind::Null;
        value.Data = nullptr;
        break;
    }
}

}  // namespace dac::detail
