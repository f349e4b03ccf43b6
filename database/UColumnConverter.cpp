#include "database/UColumnConverter.h"

#include "platform/dac/EngineValue.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/HexDigits.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValueWords.h"
#include "platform/dac/StoredText.h"
#include "database/UDateConvertShortcut.h"
#include "formats/UDateFormatParser.h"
#include "database/USqlCreator.h"
#include "foundation/UStringUtil.h"
#include "convert/UTableStruct.h"
#include "database/UUniDBReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstring>

namespace {

// The ASCII characters of a short number text in a stack buffer; false for
// anything longer or not ASCII (the callers then take the slow road).
struct TAsciiNumber
{
    char Buf[64];
    int Len = 0;
    bool Read(const QString &text)
    {
        const qsizetype n = text.size();
        if (n == 0 || n >= qsizetype(sizeof Buf))
            return false;
        const QChar *d = text.constData();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = d[i].unicode();
            if (u >= 128)
                return false;
            Buf[i] = char(u);
        }
        Len = int(n);
        Buf[n] = 0;
        return true;
    }
};

bool TryInt64(const QString &text, qint64 &value)
{
    TAsciiNumber a;
    if (!a.Read(text))
        return false;
    const char *b = a.Buf;
    const char *e = a.Buf + a.Len;
    if (*b == '+')
        ++b;
    if (b == e)
        return false;
    const auto r = std::from_chars(b, e, value);
    return r.ec == std::errc() && r.ptr == e;
}

// A "."-decimal text read strictly: the whole text, digits, point, exponent.
double StrictDouble(const QString &dotText)
{
    TAsciiNumber a;
    if (a.Read(dotText) && IsSqlNumberLiteral(dotText)) {
        const char *b = a.Buf + (a.Buf[0] == '+' ? 1 : 0);
        double d = 0;
        const auto r = std::from_chars(b, a.Buf + a.Len, d);
        if (r.ec == std::errc() && r.ptr == a.Buf + a.Len)
            return d;
    }
    double d = 0;
    if (!TryStrToFloat(dotText, d, QLatin1Char('.')))
        throw EConvertError(QStringLiteral("'") + dotText + QStringLiteral("' is not a valid floating point value"));
    return d;
}

// An integer text: the plain form, or a number form without a fraction
// ("1E3", "12.0"); anything with a fraction is refused as the integer reading
// of the run-time library refuses it.
qint64 IntegerOf(const QString &number)
{
    qint64 v = 0;
    if (TryInt64(number, v))
        return v;
    QString plain = PlainDecimalText(number);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        qsizetype end = plain.size();
        while (end > point + 1 && plain.at(end - 1) == QLatin1Char('0'))
            --end;
        if (end == point + 1)
            plain.truncate(point);
    }
    if (!plain.isEmpty() && TryInt64(plain, v))
        return v;
    // Decimal digits only: the run-time library's integer reading also takes
    // hexadecimal ("0x10"), which no number column reads as a number.
    if (IsSqlNumberLiteral(number) && TryStrToInt64(number, v))
        return v;
    throw EConvertError(QStringLiteral("'") + number + QStringLiteral("' is not a valid integer value"));
}

// Significant digits as the layer counts them for a fraction: integer and
// fraction digits without leading zeros, the fraction without trailing ones.
// Empty text or no fraction gives -1.
int FractionDigits(const QString &plain)
{
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        return -1;
    qsizetype end = plain.size();
    while (end > point + 1 && plain.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end == point + 1)
        return -1;
    qsizetype begin = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    bool leading = true;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = plain.at(i);
        if (c == QLatin1Char('.'))
            continue;
        if (leading && c == QLatin1Char('0'))
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

// Trim only when there is something to trim: most values have no blanks.
QString Trimmed(const QString &text)
{
    if (text.isEmpty() || (text.front().unicode() > 32 && text.back().unicode() > 32))
        return text;
    return Trim(text);
}

// The Boolean a text stands for: a Yes/No word, or a number (non-zero is
// true). Any other text is no Yes/No value: reading it as No would store a
// value the source never held.
bool BooleanOfText(const QString &text)
{
    // The reader's own words first.
    if (text == QLatin1String("True"))
        return true;
    if (text == QLatin1String("False"))
        return false;
    const QString t = Trim(text);
    bool yes = false;
    if (valuewords::ReadYesNoWord(t, yes))
        return yes;
    double d = 0;
    if (TryStrToFloat(t, d, QLatin1Char('.')) || TryStrToFloat(t, d))
        return d != 0;
    throw EConvertError(QStringLiteral("'") + t + QStringLiteral("' is not a valid Yes/No value"));
}

// The number inside "(...)" when the text holds a "(", as sources write
// negative amounts and wrapped numbers ("NumberInt(5)").
QString InsideParentheses(const QString &text)
{
    return text.contains(QLatin1Char('(')) ? TextBetween(text, QStringLiteral("("), QStringLiteral(")")) : text;
}

} // namespace

namespace {

// The shape of the form the engine stores a date-time in ("yyyy-mm-dd
// hh:nn:ss"), as the reader tells it.
bool IsStoredDateTimeForm(QStringView text)
{
    return dac::HasStoredDateTimeShape(text.data(), text.size());
}

bool IsStoredDateTimeForm(QByteArrayView utf8)
{
    return dac::HasStoredDateTimeShape(utf8.data(), utf8.size());
}

} // namespace

bool IsNullWordInAnyColumn(const QString &text)
{
    return valuewords::IsNullWord(text);
}

bool IsNoValueInNumberColumn(const QString &trimmed)
{
    return valuewords::IsNoNumberWord(trimmed);
}

bool IsNullWordInAnyColumn(QByteArrayView utf8)
{
    // The words are ASCII: their bytes are their characters. Compared in
    // place and by length first, as this runs for every text of the thin road.
    constexpr qsizetype longest = valuewords::LongestWord(valuewords::kNullWords);
    if (utf8.size() > longest)
        return false;
    for (const char16_t *w : valuewords::kNullWords) {
        if (utf8.size() != std::char_traits<char16_t>::length(w))
            continue;
        qsizetype i = 0;
        while (i < utf8.size() && char16_t(static_cast<unsigned char>(utf8[i])) == w[i])
            ++i;
        if (i == utf8.size())
            return true;
    }
    return false;
}

bool IsNoValueInDateColumn(QByteArrayView utf8)
{
    // Every marker is ASCII, begins with one of these and is at most 21
    // characters long: a stored date-time of another year is none.
    if (utf8.isEmpty())
        return true;
    if (utf8.size() > valuewords::kLongestNoDateWord || !std::strchr("-01nN", utf8.front()))
        return false;
    return IsNoValueInDateColumn(QString::fromUtf8(utf8));
}

bool IsNoValueInDateColumn(const QString &trimmed)
{
    return valuewords::IsNoDateWord(trimmed);
}

QByteArray BinaryFromText(const QString &text)
{
    const qsizetype n = text.size();
    if (n % 2 == 0) {
        QByteArray bytes(n / 2, Qt::Uninitialized);
        bool hex = true;
        for (qsizetype i = 0; i < n; i += 2) {
            const int hi = HexDigitValue(text.at(i));
            const int lo = HexDigitValue(text.at(i + 1));
            if (hi < 0 || lo < 0) {
                hex = false;
                break;
            }
            bytes[i / 2] = char((hi << 4) | lo);
        }
        if (hex)
            return bytes;
    }
    return text.toLatin1();
}

QString PlainDecimalText(const QString &number)
{
    if (!IsSqlNumberLiteral(number))
        return QString();
    QString s = number.startsWith(QLatin1Char('+')) ? number.mid(1) : number;
    const qsizetype e = s.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e < 0)
        return s;
    const int exponent = s.mid(e + 1).toInt();
    QString mantissa = s.left(e);
    QString sign;
    if (mantissa.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        mantissa.remove(0, 1);
    }
    qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = mantissa.size();
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    qsizetype newPoint = point + exponent;
    if (newPoint <= 0) {
        digits = QString(-newPoint, QLatin1Char('0')) + digits;
        newPoint = 0;
    } else if (newPoint > digits.size()) {
        digits += QString(newPoint - digits.size(), QLatin1Char('0'));
    }
    QString intPart = digits.left(newPoint);
    const QString frac = digits.mid(newPoint);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    return sign + intPart + (frac.isEmpty() ? QString() : QLatin1Char('.') + frac);
}

// ---------------------------------------------------------------------------

void TColumnConverter::Prepare(TSqlCreator &creator)
{
    FCreator = &creator;
    FColumns.clear();
    FDetectDateFormats = false;
    const QStringList names = creator.GetFieldNames();
    TTableStruct *s = creator.GetTableStruct();
    auto *shortcut = dynamic_cast<TDateConvertShortcut *>(creator.GetDateFormatParser());
    const bool typed = s && s->FieldTypeCount() > 0;
    FColumns.resize(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        TColumn &c = FColumns[size_t(i)];
        c.Name = names.at(i);
        c.Type = creator.GetFieldType(i);
        const TFieldType t = c.Type;
        if (!typed) {
            // A target without field types (a file source's structure): the
            // date and number columns found in the source.
            if (creator.DateColumns().contains(c.Name))
                c.Class = TColumnClass::Date;
            else if (creator.NumberColumns().contains(c.Name))
                c.Class = TColumnClass::Number;
        } else if (IsDateTimeFieldType(t))
            c.Class = TColumnClass::Date;
        else if (t == ftBoolean)
            c.Class = TColumnClass::Boolean;
        else if (t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc)
            c.Class = TColumnClass::Int32;
        else if (t == ftLargeint)
            c.Class = TColumnClass::Int64;
        else if (t == ftFloat)
            c.Class = TColumnClass::Float;
        else if (t == ftCurrency || t == ftBCD || t == ftFMTBcd)
            c.Class = TColumnClass::Decimal;
        else if (IsNumericFieldType(t))
            c.Class = TColumnClass::Float;
        else if (IsMemoFieldType(t))
            c.Class = TColumnClass::Memo;
        else if (t == ftBytes || t == ftVarBytes || IsBlobFieldType(t))
            c.Class = TColumnClass::Binary;
        if (s) {
            const int nullIf = s->NullIfTexts.IndexOfName(c.Name);
            c.HasNullIf = nullIf >= 0;
            if (c.HasNullIf) {
                c.NullIf = s->NullIfTexts.ValueFromIndex(nullIf);
                c.NullIfUtf8 = c.NullIf.toUtf8();
            }
            c.DateFormat = s->DateFormats.Values(c.Name);
        }
        c.DateOnlyTrailingZ = shortcut && shortcut->ConvertsOnlyTrailingZ(c.DateFormat);
        c.LongestRefusedText = LongestRefusedText(c);
    }
}

namespace {

bool IsTextFieldType(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftFixedWideChar || IsMemoFieldType(t);
}

bool IsInt32FieldType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc;
}

// The source kinds whose values a target class takes as they are.
bool SameKind(TColumnClass target, TFieldType targetType, TFieldType source)
{
    switch (target) {
    case TColumnClass::Text:
    case TColumnClass::Memo:
        return IsTextFieldType(source);
    case TColumnClass::Binary:
        return source == ftBytes || IsBlobFieldType(source);
    case TColumnClass::Boolean:
        return source == ftBoolean;
    case TColumnClass::Int32:
        return IsInt32FieldType(source);
    case TColumnClass::Int64:
        return IsInt32FieldType(source) || source == ftLargeint;
    case TColumnClass::Float:
        return targetType == ftFloat && source == ftFloat;
    case TColumnClass::Decimal:
        return targetType == ftCurrency && source == ftCurrency;
    case TColumnClass::Date:
        return targetType == ftDateTime && source == ftDateTime;
    case TColumnClass::Number:
        return false;
    }
    return false;
}

// Whether the text road could find the column's NULLIF text in a value of
// the column's class that the typed road hands on as a number, bytes or a
// stored date-time: only when that text could spell such a value (a digit,
// an empty text, a binary value's hexadecimal, a Yes/No's True or False).
// Texts are compared on both roads.
bool NullIfCanSpellTypedValue(TColumnClass target, const QString &nullIf)
{
    if (target == TColumnClass::Text || target == TColumnClass::Memo)
        return false;
    if (nullIf.isEmpty())
        return true;
    bool hex = true;
    for (const QChar ch : nullIf) {
        if (ch.unicode() >= '0' && ch.unicode() <= '9')
            return true;
        hex = hex && HexDigitValue(ch) >= 0;
    }
    if (target == TColumnClass::Binary && hex)
        return true;
    return target == TColumnClass::Boolean
           && (SameText(nullIf, QStringLiteral("True")) || SameText(nullIf, QStringLiteral("False")));
}

// A's bytes equal B's ignoring the case of ASCII letters: on UTF-8 texts the
// same test as SameText on the decoded texts.
bool SameAsciiCaseBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char x = a.at(i), y = b.at(i);
        if (x >= 'A' && x <= 'Z')
            x = char(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = char(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

bool TColumnConverter::TakesTypedValues(int column, TFieldType sourceType)
{
    TColumn &c = FColumns[size_t(column)];
    // Only a date column reads its date format; one whose format does no
    // more than cut a trailing "Z" leaves a stored date-time as it is (the
    // form the engine stores has none), so its values need no text either.
    const bool dateAsStored = c.Class != TColumnClass::Date
                              || (!FDetectDateFormats && (c.DateFormat.isEmpty() || c.DateOnlyTrailingZ));
    const bool nullIfOnTexts = !c.HasNullIf || !NullIfCanSpellTypedValue(c.Class, c.NullIf);
    c.Typed = dateAsStored && nullIfOnTexts && SameKind(c.Class, c.Type, sourceType);
    return c.Typed;
}

bool TColumnConverter::IsNullIfUtf8(const TColumn &c, QByteArrayView utf8)
{
    return c.HasNullIf && SameAsciiCaseBytes(utf8, c.NullIfUtf8);
}

void TColumnConverter::ConvertTyped(int column, const QVariant &value, TColumnValue &out) const
{
    const TColumn &c = FColumns[size_t(column)];
    const int type = value.typeId();
    if (type == qMetaTypeId<TEngineValue>()) {
        ConvertEngineValue(column, value, out);
        return;
    }
    if (out.Stored.isValid())
        out.Stored = QVariant();
    switch (type) {
    case QMetaType::UnknownType:
        out.Kind = TValueKind::Null;
        return;
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        // The null words are null in every column; a stored date-time has
        // no blanks to trim, and as a date of a date column it is no marker.
        if (IsNullWordInAnyColumn(text) || IsNullIfValue(column, text)
            || (c.Class == TColumnClass::Date && !IsStoredDateTimeForm(text) && IsNoValueInDateColumn(text))) {
            out.Kind = TValueKind::Null;
            return;
        }
        out.Kind = c.Class == TColumnClass::Date ? TValueKind::Date : TValueKind::Text;
        out.Text = text;
        return;
    }
    case QMetaType::LongLong: {
        const qint64 n = *static_cast<const qint64 *>(value.constData());
        if (c.Class == TColumnClass::Boolean) {
            out.Kind = TValueKind::Boolean;
            out.Bool = n != 0;
        } else {
            out.Kind = TValueKind::Integer;
            out.Int = n;
        }
        return;
    }
    case QMetaType::Double:
        out.Kind = TValueKind::Float;
        out.Float = *static_cast<const double *>(value.constData());
        return;
    case QMetaType::QByteArray:
        out.Kind = TValueKind::Bytes;
        out.Bytes = *static_cast<const QByteArray *>(value.constData());
        return;
    default:
        if (value.typeId() == qMetaTypeId<TStoredText>()) {
            // The rules of a text above, on the file's bytes; the value goes
            // on as it came.
            const QByteArrayView b = static_cast<const TStoredText *>(value.constData())->Utf8;
            const bool date = c.Class == TColumnClass::Date;
            if (IsNullWordInAnyColumn(b) || IsNullIfUtf8(c, b)
                || (date && !IsStoredDateTimeForm(b) && IsNoValueInDateColumn(b))) {
                out.Kind = TValueKind::Null;
                return;
            }
            out.Kind = date ? TValueKind::Date : TValueKind::Text;
            out.Text.clear();
            out.Stored = value;
            return;
        }
        throw EConvertError(QStringLiteral("Column ") + c.Name + QStringLiteral(" takes no value of type ")
                            + QString::fromLatin1(value.typeName()));
    }
}

void TColumnConverter::ConvertEngineValue(int column, const QVariant &value, TColumnValue &out) const
{
    const TColumn &c = FColumns[size_t(column)];
    const TEngineValue &v = *static_cast<const TEngineValue *>(value.constData());
    switch (v.Kind) {
    case dac::TEngineValueKind::Null:
        out.Kind = TValueKind::Null;
        out.Stored = QVariant();
        return;
    case dac::TEngineValueKind::Text: {
        // The rules of a text, on the engine's bytes; the value goes on as
        // it came.
        const QByteArrayView b = dac::EngineValueBytes(v);
        const bool date = c.Class == TColumnClass::Date;
        if (IsNullWordInAnyColumn(b) || IsNullIfUtf8(c, b)
            || (date && !IsStoredDateTimeForm(b) && IsNoValueInDateColumn(b))) {
            out.Kind = TValueKind::Null;
            out.Stored = QVariant();
            return;
        }
        out.Kind = date ? TValueKind::Date : TValueKind::Text;
        out.Text.clear();
        out.Stored = value;
        return;
    }
    default:
        // Numbers, bytes and texts that decoding changes: as the query
        // gives them.
        ConvertTyped(column, dac::EngineValueVariant(v), out);
        return;
    }
}

bool TColumnConverter::MayKeepEngineValues(int column) const
{
    const TColumn &c = FColumns[size_t(column)];
    if (!c.Typed)
        return false;
    switch (c.Class) {
    case TColumnClass::Text:
    case TColumnClass::Memo:
    case TColumnClass::Boolean:
    case TColumnClass::Int32:
    case TColumnClass::Int64:
    case TColumnClass::Float:
    case TColumnClass::Date:
        return true;
    case TColumnClass::Decimal:
        return c.Type == ftCurrency;
    default:
        return false;
    }
}

// The texts a column's rule sends the converter's own road: the column's
// NULLIF text, and in a text or memo column a null word (a stored date-time,
// the only text a date column keeps, is none).
bool TColumnConverter::RefusesKeptText(const void *converter, int column, QByteArrayView utf8)
{
    const TColumn &c = static_cast<const TColumnConverter *>(converter)->FColumns[size_t(column)];
    // A text longer than c.LongestRefusedText is kept before this is asked
    // (the rule's RefusesUpTo).
    return IsNullIfUtf8(c, utf8) || (c.Class != TColumnClass::Date && IsNullWordInAnyColumn(utf8));
}

// Each test of RefusesKeptText matches only a text of its word's byte
// length: the null words are compared byte for byte, and the NULLIF text
// ignores the case of ASCII letters only (as SameText does on the text
// road), which never changes a text's length; every other character, a
// non-ASCII letter too, must be the same bytes.
qsizetype TColumnConverter::LongestRefusedText(const TColumn &c)
{
    qsizetype longest = c.HasNullIf ? c.NullIfUtf8.size() : -1;
    if (c.Class != TColumnClass::Date)
        longest = std::max(longest, valuewords::LongestWord(valuewords::kNullWords));
    return longest;
}

dac::TEngineValueRule TColumnConverter::EngineValueRule(int column) const
{
    using dac::TEngineValueKind;
    using dac::TEngineValueRule;
    const TColumn &c = FColumns[size_t(column)];
    TEngineValueRule rule;
    rule.Context = this;
    rule.Column = column;
    rule.RefusesUpTo = int(std::min<qsizetype>(c.LongestRefusedText, INT_MAX));
    rule.Kinds = TEngineValueRule::KindBit(TEngineValueKind::Null);
    switch (c.Class) {
    case TColumnClass::Text:
    case TColumnClass::Memo:
        rule.Kinds |= TEngineValueRule::KindBit(TEngineValueKind::Text);
        rule.RefusesText = &RefusesKeptText;
        break;
    case TColumnClass::Date:
        rule.Kinds |= TEngineValueRule::KindBit(TEngineValueKind::Text);
        rule.DateShape = true;
        if (c.HasNullIf)
            rule.RefusesText = &RefusesKeptText;
        break;
    case TColumnClass::Int32:
    case TColumnClass::Int64:
    case TColumnClass::Boolean:
        rule.Kinds |= TEngineValueRule::KindBit(TEngineValueKind::Integer);
        break;
    case TColumnClass::Float:
    case TColumnClass::Decimal:
        rule.Kinds |= TEngineValueRule::KindBit(TEngineValueKind::Float);
        break;
    default:
        break;
    }
    return rule;
}

void TColumnConverter::SetSourceFieldType(int column, TFieldType sourceType)
{
    if (column >= 0 && column < Count())
        FColumns[size_t(column)].SourceIsDate = IsDateTimeFieldType(sourceType);
}

bool TColumnConverter::IsNullIfValue(int column, const QString &text) const
{
    const TColumn &c = FColumns[size_t(column)];
    return c.HasNullIf && text.size() == c.NullIf.size() && SameText(c.NullIf, text);
}

void TColumnConverter::SetDateFormat(int column, const QString &format)
{
    TColumn &c = FColumns[size_t(column)];
    c.DateFormat = format;
    auto *shortcut = FCreator ? dynamic_cast<TDateConvertShortcut *>(FCreator->GetDateFormatParser()) : nullptr;
    c.DateOnlyTrailingZ = shortcut && shortcut->ConvertsOnlyTrailingZ(format);
}

void TColumnConverter::Convert(int column, const QString &text, TColumnValue &out)
{
    TColumn &c = FColumns[size_t(column)];
    if (out.Stored.isValid())
        out.Stored = QVariant();
    if (text.isNull() || IsNullWordInAnyColumn(text) || IsNullIfValue(column, text)) {
        out.Kind = TValueKind::Null;
        return;
    }
    switch (c.Class) {
    case TColumnClass::Text:
    case TColumnClass::Memo:
        out.Kind = TValueKind::Text;
        out.Text = text;
        return;
    case TColumnClass::Binary:
        out.Kind = TValueKind::Bytes;
        out.Bytes = BinaryFromText(text);
        return;
    case TColumnClass::Boolean:
        if (IsNoValueInNumberColumn(Trimmed(text))) {
            out.Kind = TValueKind::Null;
            return;
        }
        out.Kind = TValueKind::Boolean;
        out.Bool = BooleanOfText(text);
        return;
    case TColumnClass::Date:
        ConvertDate(column, c, text, out);
        return;
    default:
        ConvertNumber(column, c, text, out);
        return;
    }
}

void TColumnConverter::ConvertNumber(int column, const TColumn &c, const QString &text, TColumnValue &out)
{
    const QString trimmed = Trimmed(text);
    if (IsNoValueInNumberColumn(trimmed)) {
        out.Kind = TValueKind::Null;
        return;
    }
    const QString n = FCreator->ParseNumberDot(column, InsideParentheses(trimmed));
    switch (c.Class) {
    case TColumnClass::Int32: {
        const qint64 v = IntegerOf(n);
        if (v < INT_MIN || v > INT_MAX)
            throw EConvertError(QStringLiteral("'") + n + QStringLiteral("' is not a valid integer value"));
        out.Kind = TValueKind::Integer;
        out.Int = v;
        out.Text = n;
        return;
    }
    case TColumnClass::Int64:
        // Every digit of a 64-bit integer: a double holds only 53 bits.
        out.Kind = TValueKind::Integer;
        out.Int = IntegerOf(n);
        out.Text = n;
        return;
    case TColumnClass::Decimal: {
        // Currency and decimal digits reach the column exactly.
        const QString exact = PlainDecimalText(n);
        if (exact.isEmpty())
            throw EConvertError(QStringLiteral("'") + n + QStringLiteral("' is not a valid floating point value"));
        // A fraction the layer keeps as a double anyway goes as that double
        // when the double holds every digit of it (15 digits, or the shortest
        // text of a double, as the reader gives a stored value); every other
        // text (integers, more digits) goes as it stands, for the layer to
        // keep or refuse exactly.
        const int digits = FractionDigits(exact);
        if (digits > 0 && (digits <= 15 || IsShortestFloatText(exact))) {
            out.Kind = TValueKind::Float;
            out.Float = StrictDouble(exact);
            out.Text = exact;
        } else {
            out.Kind = TValueKind::Exact;
            out.Text = exact;
        }
        return;
    }
    default:
        out.Kind = TValueKind::Float;
        out.Float = StrictDouble(n);
        out.Text = n;
        return;
    }
}

void TColumnConverter::ConvertDate(int column, TColumn &c, const QString &text, TColumnValue &out)
{
    const QString trimmed = Trimmed(text);
    if (!(c.SourceIsDate && IsStoredDateTimeForm(trimmed)) && IsNoValueInDateColumn(trimmed)) {
        out.Kind = TValueKind::Null;
        return;
    }
    TDateFormatParser *parser = FCreator->GetDateFormatParser();
    if (FDetectDateFormats && c.DateFormat.isEmpty() && parser) {
        SetDateFormat(column, parser->DetectFormat(trimmed));
        if (TTableStruct *s = FCreator->GetTableStruct())
            s->DateFormats.SetValues(c.Name, c.DateFormat);
    }
    out.Kind = TValueKind::Date;
    if (c.DateOnlyTrailingZ) {
        out.Text = trimmed.endsWith(QLatin1Char('Z')) ? trimmed.left(trimmed.size() - 1) : trimmed;
        return;
    }
    out.Text = parser ? parser->ConvertValue(trimmed, c.DateFormat) : trimmed;
}
