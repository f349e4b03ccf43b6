// Values of genuine Jet/ACE files decoded from their stored bytes into the
// forms the Access engine of this program keeps: texts as UTF-8, date-times
// as "yyyy-mm-dd hh:nn:ss", currency and decimal values with every digit,
// GUIDs as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Pure functions over
// bytes, so they are tested without a file.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dac {

// A scaled decimal as the engine's decimal columns store it (StoredDecimal):
// an integer when it is whole and fits, a double when it has at most 15
// significant digits (from 0.0001 up), and otherwise its exact text, so
// that no digit is ever changed.
struct TGenuineNumber
{
    enum TKind { Integer, Double, Text };
    TKind Kind = Integer;
    qint64 IntValue = 0;
    double DoubleValue = 0;
    std::string TextValue;  // "-123.4567": the exact value, always filled
};

// Appends the UTF-8 form of a Jet 4/ACE text: UTF-16LE, or Access's
// "Unicode compression" (FF FE, then runs of one-byte characters and of
// two-byte characters, each 00 byte switching between them).
void AppendJetUnicodeText(const unsigned char *data, size_t size, std::string &out);

// A currency value: a 64-bit integer of ten-thousandths.
TGenuineNumber CurrencyValue(qint64 tenThousandths);
// A decimal value of Jet 4/ACE: 17 bytes (a sign byte, 0x80 for negative,
// then the unscaled 96/128-bit integer as four 32-bit little-endian words,
// most significant word first) and the column's scale.
TGenuineNumber NumericValue(const unsigned char *data17, int scale);
// The exact value of a signed unscaled integer and a scale.
TGenuineNumber ScaledValue(bool negative, unsigned __int128 magnitude, int scale);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" of 16 stored bytes (the first
// three groups little-endian, as Windows keeps a GUID).
std::string GuidText(const unsigned char *data16);

// The stored date-time text of an Access date (days since 1899-12-30; the
// fraction is the time of day, counted forward also before that day).
std::string DateTimeText(double accessDate);

// Whether the bytes of a table's properties (the list of tables keeps them
// as a long value: "MR2\0", or "KKD\0" in Jet 3, then blocks each led by its
// length: the property names, then the table's and each column's values,
// each value led by its own length and naming its property by number) hold
// together: "" when every length stays inside its block and every number
// names a property, else why not. MDB Tools takes such bytes apart trusting
// every length, and goes round for ever on a length of zero.
QString PropertyBlockFault(const unsigned char *data, size_t size);

// Little-endian reads from stored bytes.
inline qint16 ReadInt16(const unsigned char *p)
{
    return qint16(quint16(p[0]) | quint16(p[1]) << 8);
}
inline qint32 ReadInt32(const unsigned char *p)
{
    return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
}
inline qint64 ReadInt64(const unsigned char *p)
{
    return qint64(quint64(quint32(ReadInt32(p))) | quint64(quint32(ReadInt32(p + 4))) << 32);
}
double ReadDouble(const unsigned char *p);
float ReadSingle(const unsigned char *p);

}  // namespace dac
