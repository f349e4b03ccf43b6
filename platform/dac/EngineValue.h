// A value of a query's current row as the engine holds it, handed from the
// row read to a parameter of another statement without becoming a text or
// a copy of its bytes on the way: the copy's writer binds the very value
// the reader's statement produced, after the checks the column needs.
//
// A handle names the reading statement and the column; it is valid only
// while that statement stays on the row it was taken from (the reader's
// next row ends it), so it is used within the row and never kept.
#pragma once

#include <QByteArrayView>
#include <QMetaType>
#include <QVariant>

namespace dac {

enum class TEngineValueKind : unsigned char {
    Null,
    Integer,
    Float,
    Text,         // valid UTF-8 that decoding and encoding again would leave as it is
    DecodedText,  // any other text: what it stores is what its decoded text stores
    Bytes
};

}  // namespace dac

struct TEngineValue
{
    const void *Row = nullptr;  // the engine's statement on its current row
    // Taken from the row with the handle, so that the checks on the way
    // ask the engine nothing more: the number, or the bytes of a text or a
    // binary value.
    union {
        const char *Data = nullptr;
        qint64 Int;
        double Float;
    };
    int Size = 0;
    qint16 Column = -1;
    dac::TEngineValueKind Kind = dac::TEngineValueKind::Null;
};
// Small enough for a QVariant to hold it without an allocation of its own.
static_assert(sizeof(TEngineValue) <= 3 * sizeof(void *));
Q_DECLARE_METATYPE(TEngineValue)

namespace dac {

inline qint64 EngineValueInteger(const TEngineValue &value)
{
    return value.Int;
}
inline double EngineValueFloat(const TEngineValue &value)
{
    return value.Float;
}
// The bytes of a text (UTF-8) or of a binary value, valid as the handle is.
inline QByteArrayView EngineValueBytes(const TEngineValue &value)
{
    return QByteArrayView(value.Data, value.Size);
}
// The value as the query's FieldValue gives it: null, qint64, double,
// QString (the decoded text) or QByteArray. Parameters holding a handle
// read as this (QVariant::toString gives the decoded text).
QVariant EngineValueVariant(const TEngineValue &value);
// Well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF
// (a byte-order mark is a character like any other).
bool IsWellFormedUtf8(QByteArrayView bytes);

}  // namespace dac
