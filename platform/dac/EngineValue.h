// A value of a query's current row as the engine holds it, handed from the
// row read to a parameter of another statement without becoming a text or
// a copy of its bytes on the way: the copy's writer binds the very value
// the reader's statement produced, after the checks the column needs.
//
// A handle names the reading statement and the column; it is valid only
// while that statement stays on the row it was taken from (the reader's
// next row ends it), so it is used within the row and never kept.
#pragma once

#include "platform/dac/AccessTypes.h"

#include <QByteArrayView>
#include <QMetaType>
#include <QVariant>

#include <cmath>
#include <limits>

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

// What a column of a copy keeps of another row's values as they are, as its
// writer's converter states it: the kinds it keeps (a bit per
// TEngineValueKind), whether a text must have the stored date-time's shape,
// and the texts that go the converter's own road instead (a null word, the
// column's null-if text), asked of the converter that made the rule. A float
// is kept only when finite. Stated once per column, so that the writer reads,
// checks and binds a row's values in one pass.
struct TEngineValueRule
{
    using TRefusesText = bool (*)(const void *context, int column, QByteArrayView utf8);

    unsigned Kinds = 0;
    bool DateShape = false;
    TRefusesText RefusesText = nullptr;
    const void *Context = nullptr;
    int Column = -1;
    // The longest text (in UTF-8 bytes) RefusesText can refuse: a longer one
    // is kept without asking. Unset, every text is asked about. (An int,
    // beside Column: the rule stays as small as it was.)
    int RefusesUpTo = std::numeric_limits<int>::max();

    static constexpr unsigned KindBit(TEngineValueKind kind) { return 1u << unsigned(kind); }
    bool Keeps(TEngineValueKind kind) const { return (Kinds & KindBit(kind)) != 0; }
};

// One value of another query's current row for a parameter of a write: the
// row's column, the parameter's index and what the parameter's column keeps
// (TUniQuery::BindAheadFromRow).
struct TAheadValue
{
    int RowColumn = 0;
    int Param = 0;
    TEngineValueRule Rule;
};

// A text of the kind the rule keeps: in the date-time's shape where the
// column asks for it, and none the converter takes its own road for.
inline bool KeepsTextByRule(const TEngineValueRule &rule, QByteArrayView b)
{
    if (rule.DateShape && !HasStoredDateTimeShape(b.data(), b.size()))
        return false;
    return !rule.RefusesText || b.size() > rule.RefusesUpTo || !rule.RefusesText(rule.Context, rule.Column, b);
}

}  // namespace dac
