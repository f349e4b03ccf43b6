// Classifies a numeric value text into one of the conventions sources write
// numbers in (comma decimals, Boolean words, hexadecimal digits, dollar
// amounts, NumberInt(...)/NumberLong(...) of document-database exports) and
// rewrites it into a plain number text: for a database parameter in the
// decimal separator the parser was made with, for a text target with ".".
#pragma once

#include "platform/rtl/RtlObject.h"
#include "formats/UFormatLocale.h"

#include <QChar>
#include <QString>

// The names are written to the statement log; keep them and their order.
enum TNumberFormat {
    nfUndefined,
    nfNethedland,
    nfBoolean,
    nfHex,
    nfDollar,
    nfNumberInt,
    nfNumberLong,
    nfNormal
};

// "nfUndefined" ... "nfNormal".
QString NumberFormatName(TNumberFormat format);

class TNumberFormatParser : public TObject
{
public:
    explicit TNumberFormatParser(const TFormatLocale &locale = TFormatLocale::System());
    explicit TNumberFormatParser(QChar decimalSeparator);

    // The separator the database texts are written with; read once.
    QChar DecimalSeparator() const { return m_decimalSeparator; }

    // The first test that holds: comma decimal, Boolean word, hexadecimal,
    // currency, NumberInt, NumberLong; otherwise nfNormal.
    TNumberFormat Classify(const QString &value) const;
    // NormalizeForDB when target is exactly "DB", else NormalizeForText.
    QString Normalize(const QString &value, TNumberFormat format, const QString &target) const;
    QString NormalizeForDB(const QString &value, TNumberFormat format) const;
    QString NormalizeForText(const QString &value, TNumberFormat format) const;

    bool IsCommaDecimal(const QString &value) const;
    bool IsBooleanWord(const QString &value) const;
    bool IsHexNumber(const QString &value) const;
    bool IsCurrency(const QString &value) const;
    bool IsNumberInt(const QString &value) const;
    bool IsNumberLong(const QString &value) const;

    QString CommaDecimalToDot(const QString &value) const;
    QString BooleanToDigit(const QString &value) const;
    // Raises EConvertError "'$...' is not a valid integer value" for more than
    // 16 digits or a character that is no hexadecimal digit.
    QString HexToDecimal(const QString &value) const;
    QString StripCurrency(const QString &value) const;
    QString UnwrapNumberInt(const QString &value) const;
    QString UnwrapNumberLong(const QString &value) const;

private:
    QString ConvertByClass(const QString &value, TNumberFormat format, bool forDB) const;
    QString PlainNumber(const QString &value, bool commaIsDecimal) const;
    static QString Unwrap(const QString &value, const QString &wrapper);
    static QString DequoteAndTrim(const QString &value);

    QChar m_decimalSeparator;
};
