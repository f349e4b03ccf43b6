#include "formats/UNumberFormatParser.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValueWords.h"
#include "foundation/UMathUtil.h"
#include "foundation/UStringUtil.h"

namespace {

const QChar Comma = QLatin1Char(',');
const QChar Dot = QLatin1Char('.');
const QChar Minus = QLatin1Char('-');

// Digits, one "E", digits: the exponent form of a decimal number, which the
// hexadecimal test would otherwise take for the digits of a hex value.
bool IsDecimalExponent(const QString &text)
{
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e <= 0 || e == text.size() - 1)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != e && !(text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')))
            return false;
    }
    return true;
}

// A trailing minus ("12,50-") put in front, the way the value means it.
QString MoveTrailingMinus(const QString &value)
{
    if (!value.endsWith(Minus))
        return value;
    const QString before = value.left(value.indexOf(Minus));
    if (!before.isEmpty())
        return QString(Minus) + before;
    // Already signed in front as well ("-12-"): one minus is enough.
    QString rest = value.mid(1);
    rest.chop(1);
    return QString(Minus) + rest;
}

} // namespace

QString NumberFormatName(TNumberFormat format)
{
    switch (format) {
    case nfUndefined: return QStringLiteral("nfUndefined");
    case nfNethedland: return QStringLiteral("nfNethedland");
    case nfBoolean: return QStringLiteral("nfBoolean");
    case nfHex: return QStringLiteral("nfHex");
    case nfDollar: return QStringLiteral("nfDollar");
    case nfNumberInt: return QStringLiteral("nfNumberInt");
    case nfNumberLong: return QStringLiteral("nfNumberLong");
    case nfNormal: return QStringLiteral("nfNormal");
    }
    return QStringLiteral("nfUndefined");
}

TNumberFormatParser::TNumberFormatParser(const TFormatLocale &locale)
    : m_decimalSeparator(locale.DecimalSeparator)
{
}

TNumberFormatParser::TNumberFormatParser(QChar decimalSeparator) : m_decimalSeparator(decimalSeparator)
{
}

TNumberFormat TNumberFormatParser::Classify(const QString &value) const
{
    if (IsCommaDecimal(value))
        return nfNethedland;
    if (IsBooleanWord(value))
        return nfBoolean;
    if (IsHexNumber(value))
        return nfHex;
    if (IsCurrency(value))
        return nfDollar;
    if (IsNumberInt(value))
        return nfNumberInt;
    if (IsNumberLong(value))
        return nfNumberLong;
    return nfNormal;
}

bool TNumberFormatParser::IsCommaDecimal(const QString &value) const
{
    // A trailing minus says nothing about the decimal mark: the rest decides
    // ("12,50-" is a comma decimal, "12.50-" is not).
    QString text = value;
    if (text.endsWith(Minus))
        text.chop(1);
    const qsizetype comma = text.indexOf(Comma);
    if (comma < 0)
        return false;
    const QString after = text.mid(comma + 1);
    if (after.isEmpty())
        return false;
    // A point after the last comma makes the commas grouping ("1,234.56").
    if (text.lastIndexOf(Dot) > text.lastIndexOf(Comma))
        return false;
    if (after.size() == 3)
        return text.left(comma) == QLatin1String("0") || m_decimalSeparator == Comma;
    return !after.contains(Comma);
}

bool TNumberFormatParser::IsBooleanWord(const QString &value) const
{
    // The Yes/No words a number text may be (ValueWords.h says why "on" and
    // "off" are none here).
    bool yes = false;
    return valuewords::ReadNumberYesNoWord(Trim(value), yes);
}

bool TNumberFormatParser::IsHexNumber(const QString &value) const
{
    return IsHexNotDecimal(value) && !IsDecimalExponent(value);
}

bool TNumberFormatParser::IsCurrency(const QString &value) const
{
    const QString text = Trim(value);
    return text.startsWith(QLatin1Char('$')) || text.startsWith(QLatin1String("US$"));
}

bool TNumberFormatParser::IsNumberInt(const QString &value) const
{
    return Trim(value).startsWith(QLatin1String("NumberInt"));
}

bool TNumberFormatParser::IsNumberLong(const QString &value) const
{
    return Trim(value).startsWith(QLatin1String("NumberLong"));
}

QString TNumberFormatParser::CommaDecimalToDot(const QString &value) const
{
    QString text = MoveTrailingMinus(value);
    text.remove(Dot);
    text.replace(Comma, Dot);
    return text;
}

QString TNumberFormatParser::BooleanToDigit(const QString &value) const
{
    bool yes = false;
    return valuewords::ReadNumberYesNoWord(Trim(value), yes) && yes ? QStringLiteral("1") : QStringLiteral("0");
}

QString TNumberFormatParser::HexToDecimal(const QString &value) const
{
    // Up to 16 digits: the bits of a 64-bit signed integer.
    bool ok = value.size() <= 16 && !value.isEmpty();
    quint64 bits = 0;
    for (qsizetype i = 0; ok && i < value.size(); ++i) {
        const int digit = QStringView(value).mid(i, 1).toInt(&ok, 16);
        bits = (bits << 4) | quint64(digit);
    }
    if (!ok)
        throw EConvertError(QStringLiteral("'$%1' is not a valid integer value").arg(value));
    // "." here; the database form turns it into the parser's separator.
    return FloatToStr(double(qint64(bits)), Dot);
}

QString TNumberFormatParser::StripCurrency(const QString &value) const
{
    return TextAfter(value, QStringLiteral("$"));
}

QString TNumberFormatParser::Unwrap(const QString &value, const QString &wrapper)
{
    QString text = TrimRight(TextAfter(value, wrapper + QLatin1Char('(')));
    if (text.endsWith(QLatin1Char(')')))
        text.chop(1);
    return text;
}

QString TNumberFormatParser::UnwrapNumberInt(const QString &value) const
{
    return Unwrap(value, QStringLiteral("NumberInt"));
}

QString TNumberFormatParser::UnwrapNumberLong(const QString &value) const
{
    return Unwrap(value, QStringLiteral("NumberLong"));
}

// A number text with "." as its decimal point and no grouping: the minus in
// front; with both marks the later one is the decimal point and the other
// groups thousands ("1,234.56", "1.234,56"); a single comma is the decimal mark
// only where the comma is the decimal separator, otherwise (and several
// commas always) it groups thousands.
QString TNumberFormatParser::PlainNumber(const QString &value, bool commaIsDecimal) const
{
    QString text = MoveTrailingMinus(value);
    const qsizetype lastComma = text.lastIndexOf(Comma);
    const qsizetype lastDot = text.lastIndexOf(Dot);
    if (lastComma >= 0 && lastDot >= 0) {
        if (lastDot > lastComma) {
            text.remove(Comma);
        } else {
            text.remove(Dot);
            text.replace(Comma, Dot);
        }
    } else if (lastComma >= 0) {
        if (commaIsDecimal && text.count(Comma) == 1)
            text.replace(Comma, Dot);
        else
            text.remove(Comma);
    }
    return text;
}

QString TNumberFormatParser::ConvertByClass(const QString &value, TNumberFormat format, bool forDB) const
{
    switch (format) {
    case nfNethedland: return CommaDecimalToDot(value);
    case nfBoolean: return BooleanToDigit(value);
    case nfHex: return HexToDecimal(value);
    case nfDollar: return PlainNumber(StripCurrency(value), forDB && m_decimalSeparator == Comma);
    case nfNumberInt: return UnwrapNumberInt(value);
    case nfNumberLong: return UnwrapNumberLong(value);
    default: return PlainNumber(value, forDB && m_decimalSeparator == Comma);
    }
}

QString TNumberFormatParser::DequoteAndTrim(const QString &value)
{
    QString text = AnsiDequotedStr(value, QLatin1Char('\''));
    text = AnsiDequotedStr(text, QLatin1Char('"'));
    return Trim(text);
}

QString TNumberFormatParser::NormalizeForDB(const QString &value, TNumberFormat format) const
{
    // Every class is first written with "."; the database reads the text with
    // this parser's separator, so "." becomes that separator for every class.
    QString text = ConvertByClass(value, format, true);
    if (m_decimalSeparator != QLatin1Char(' ') && m_decimalSeparator != Dot)
        text.replace(Dot, m_decimalSeparator);
    return DequoteAndTrim(text);
}

QString TNumberFormatParser::NormalizeForText(const QString &value, TNumberFormat format) const
{
    return DequoteAndTrim(ConvertByClass(value, format, false));
}

QString TNumberFormatParser::Normalize(const QString &value, TNumberFormat format,
                                       const QString &target) const
{
    return target == QLatin1String("DB") ? NormalizeForDB(value, format)
                                         : NormalizeForText(value, format);
}
