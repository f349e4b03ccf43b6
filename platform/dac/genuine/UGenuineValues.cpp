/*
 * Turns the stored bytes of Jet/ACE values into UTF-8 texts, exact numbers, GUIDs and dates, and
 * checks that a block of properties holds together. Currency and decimal values both become a
 * sign, a 128-bit magnitude and a scale, and meet in ScaledValue, which picks the stored form.
 * Texts pass through a sink that joins surrogate pairs. The fixed-size readers take no length, so
 * their callers must supply enough bytes: 17 for NumericValue, 16 for GuidText, 8 for ReadDouble
 * and 4 for ReadSingle.
 */
#include "platform/dac/genuine/UGenuineValues.h"

#include "platform/dac/DB.h"
#include "platform/dac/ExactDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dac {

namespace {

// Writes one code point in one to four bytes: U+20AC becomes E2 82 AC. It does not look for
// surrogates; TUtf16Sink must have replaced or joined them before.
void appendUtf8(char32_t c, std::string &out)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// UTF-16 code units to UTF-8; a surrogate without its partner becomes
// U+FFFD (SQLite texts must be valid UTF-8).
class TUtf16Sink
{
public:
    explicit TUtf16Sink(std::string &out) : m_out(out) {}
    // A text that ends in a high surrogate gets its U+FFFD here, so the string must outlive the
    // sink and is complete once the sink is gone.
    ~TUtf16Sink() { flush(); }
    bool Pending() const { return m_high != 0; }
    void Put(char16_t u)
    {
        if (m_high) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // U+1F600.
                appendUtf8(0x10000 + ((char32_t(m_high) - 0xD800) << 10) + (char32_t(u) - 0xDC00), m_out);
                m_high = 0;
                return;
            }
            // The waiting half found no partner and becomes U+FFFD; u itself is not lost but goes
            // on to the tests below.
            flush();
        }
        if (u >= 0xD800 && u <= 0xDBFF)
            m_high = u;
        else if (u >= 0xDC00 && u <= 0xDFFF)
            appendUtf8(0xFFFD, m_out);
        else
            appendUtf8(u, m_out);
    }

private:
    void flush()
    {
        if (m_high)
            appendUtf8(0xFFFD, m_out);
        m_high = 0;
    }
    std::string &m_out;
    // Zero means that no half is waiting, which is unambiguous because a high surrogate is at
    // least 0xD800.
    char16_t m_high = 0;
};

}  // namespace

void AppendJetUnicodeText(const unsigned char *p, size_t n, std::string &out)
{
    out.reserve(out.size() + n);
    TUtf16Sink sink(out);
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        // Compressed: a 00 byte switches between one-byte and two-byte runs.
        bool compressed = true;
        size_t i = 2;
        // For FF FE 41 00 AC 20 00 42 this reads 41 as "A", switches, reads AC 20 as U+20AC,
        // switches back and reads 42 as "B".
        while (i < n) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                sink.Put(char16_t(p[i]));
                ++i;
            } else if (i + 1 < n) {
                sink.Put(char16_t(p[i] | p[i + 1] << 8));
                i += 2;
            } else {
                // Half a character is left at the end; it is dropped, as the loop for plain UTF-16
                // drops an odd last byte.
                break;
            }
        }
        return;
    }
    // Plain ASCII runs are the common case: copy them without decoding.
    for (size_t i = 0; i + 1 < n; i += 2) {
        const char16_t u = char16_t(p[i] | p[i + 1] << 8);
        // While a high surrogate waits, even ASCII must go through the sink, or the character
        // would land before the U+FFFD it has to follow.
        if (u < 0x80 && !sink.Pending())
            out.push_back(char(u));
        else
            sink.Put(u);
    }
}

TGenuineNumber ScaledValue(bool negative, unsigned __int128 magnitude, int scale)
{
    // A scale outside Access's is a damaged column: read at the nearest one.
    const TExactDecimal decimal{negative, magnitude, std::clamp(scale, 0, kMaxExactDigits)};
    const TStoredNumber stored = StoredDecimal(decimal);
    TGenuineNumber r;
    // Filled for every kind, so the exact digits remain at hand when the value itself is kept as a
    // double.
    r.TextValue = DecimalText(decimal);
    switch (stored.K) {
    case TStoredNumber::Integer:
        r.Kind = TGenuineNumber::Integer;
        r.IntValue = stored.I;
        break;
    case TStoredNumber::Real:
        r.Kind = TGenuineNumber::Double;
        r.DoubleValue = stored.D;
        break;
    case TStoredNumber::Text:
        r.Kind = TGenuineNumber::Text;
        break;
    }
    return r;
}

TGenuineNumber CurrencyValue(qint64 v)
{
    const bool negative = v < 0;
    // The magnitude of the smallest value does not fit a signed integer.
    const unsigned __int128 magnitude = negative ? (unsigned __int128)(-(__int128)v) : (unsigned __int128)v;
    // Four decimals: -1234567 becomes magnitude 1234567 with the sign apart, the value -123.4567.
    return ScaledValue(negative, magnitude, 4);
}

TGenuineNumber NumericValue(const unsigned char *p, int scale)
{
    const bool negative = (p[0] & 0x80) != 0;
    unsigned __int128 magnitude = 0;
    // The words run from the most significant down while the bytes in each are little-endian:
    // words 0, 0, 1, 0 give 4294967296. Without the unsigned cast, a word with its top bit set
    // would extend its sign over the higher words.
    for (int word = 0; word < 4; ++word)
        magnitude = magnitude << 32 | quint32(ReadInt32(p + 1 + 4 * word));
    return ScaledValue(negative, magnitude, scale);
}

std::string GuidText(const unsigned char *k)
{
    char buf[40];
    // The first three groups are turned round and the last eight bytes kept in order: 33 22 11 00
    // 55 44 77 66 begins "{00112233-4455-6677-". The text is 38 characters, which fits buf with
    // its closing zero.
    std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", k[3], k[2],
                  k[1], k[0], k[5], k[4], k[7], k[6], k[8], k[9], k[10], k[11], k[12], k[13], k[14], k[15]);
    return buf;
}

std::string DateTimeText(double d)
{
    // Access keeps 100-01-01 to 9999-12-31; anything else is no date.
    if (!std::isfinite(d) || d < -657434.0 || d >= 2958466.0)
        return std::string();
    return DateTimeToStorageText(d).toStdString();
}

double ReadDouble(const unsigned char *p)
{
    double d;
    // Copied rather than cast, because a value inside a row may lie at any address, aligned for a
    // double or not.
    std::memcpy(&d, p, sizeof d);  // the files are little-endian, as is every platform we build for
    return d;
}

float ReadSingle(const unsigned char *p)
{
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

namespace {

quint32 blockLong(const unsigned char *p)
{
    return quint32(ReadInt32(p));
}

// Unsigned on purpose: a length of 0xFFFE read as -2 would turn into a huge size_t in the sums of
// the callers.
quint16 blockWord(const unsigned char *p)
{
    return quint16(ReadInt16(p));
}

// The values of one block, after its name: each led by its length, then a
// flag, a type, the number of its property's name and the value's length.
QString valuesFault(const unsigned char *p, size_t at, size_t end, size_t names)
{
    while (at < end) {
        if (end - at < 8)
            return QStringLiteral("a value at byte %1 is cut short").arg(at);
        const size_t length = blockWord(p + at);
        const size_t name = blockWord(p + at + 4);
        const size_t valueLength = blockWord(p + at + 6);
        // The 8 bytes of head are the least a value can take, so at always moves on and a length
        // of 0 cannot hold the loop. A value of 4 bytes needs a length of 12 or more, and no more
        // than is left before end.
        if (length < 8 + valueLength || length > end - at)
            return QStringLiteral("the value at byte %1 states a length that does not fit").arg(at);
        if (name >= names)
            return QStringLiteral("the value at byte %1 names property %2 of %3").arg(at).arg(name).arg(names);
        at += length;
    }
    return QString();
}

}  // namespace

QString PropertyBlockFault(const unsigned char *p, size_t size)
{
    if (size < 4 || (std::memcmp(p, "MR2\0", 4) != 0 && std::memcmp(p, "KKD\0", 4) != 0))
        return QStringLiteral("they do not begin as properties do");
    // Counts the names met so far, over all name blocks. A value is checked against this count, so
    // the names have to come before the values that refer to them.
    size_t names = 0;
    for (size_t at = 4; at < size;) {
        if (size - at < 6)
            return QStringLiteral("the block at byte %1 is cut short").arg(at);
        const size_t length = blockLong(p + at);
        const quint16 kind = blockWord(p + at + 4);
        // The length includes its own 4 bytes and the 2 of the kind, hence the least of 6, which
        // also makes each round advance. Comparing with size - at avoids a sum that could
        // overflow.
        if (length < 6 || length > size - at)
            return QStringLiteral("the block at byte %1 states a length that does not fit").arg(at);
        const size_t end = at + length;
        if (kind == 0x80) {
            // The names: each led by its length.
            for (size_t q = at + 6; q < end; ++names) {
                // The first test guards the second: with under 2 bytes left, the length could not
                // be read and end - q - 2 would wrap round.
                if (end - q < 2 || blockWord(p + q) > end - q - 2)
                    return QStringLiteral("the name at byte %1 does not fit its block").arg(q);
                q += 2 + blockWord(p + q);
            }
        } else if (kind == 0x00 || kind == 0x01) {
            // The values of the table (0) or of one column (1), after a head
            // holding the block's name.
            const size_t q = at + 6;
            if (end - q < 6)
                return QStringLiteral("the block at byte %1 has no room for its name").arg(at);
            const size_t head = blockLong(p + q);
            // The head counts its own 4-byte length, the 2-byte length of the name and the name: a
            // name of 10 bytes needs a head of at least 16. The values start where the head ends.
            if (head < 6u + blockWord(p + q + 4) || head > end - q)
                return QStringLiteral("the name of the block at byte %1 does not fit").arg(at);
            const QString why = valuesFault(p, q + head, end, names);
            if (!why.isEmpty())
                return why;
        }
        // Moves on by the stated length, so a block of another kind is passed over without a look
        // inside.
        at = end;
    }
    return QString();
}

}  // namespace dac
