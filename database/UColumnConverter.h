// A value's way into a target column, written once for every write path.
//
// The SQL creator resolves one converter per column at Prepare (the column's
// class from its field type, its NULLIF text, its date format) and every
// write path asks it for the value of a source text: the one-by-one and
// update-then-insert executors, the loader, the array-bound batch, the
// multi-row insert and the SQL file writer. What comes back is a typed
// TColumnValue; each path only hands it on in its own form (a bound
// parameter, an in-memory field, or a SQL literal spelled by
// TSqlCreator::GetValueLiteral). So one source text gives one stored value,
// or one row error, whichever way the copy writes.
//
// The rules, in the order they apply:
//  - a source null, the null words of every column ("null", "(null)") and
//    the column's NULLIF text (ignoring case) are null;
//  - Yes/No: the texts that say "no value" in a number column are null; the
//    reader's True/False, the parser's yes/no words, or a decimal number
//    (non-zero is Yes); any other text is refused;
//  - numbers: trimmed; the "no value" texts are null; "(12)" reads 12; the
//    text goes through the column's number form (its first value fixes it);
//    hexadecimal ("0x10") is no number;
//    an integer column refuses a fraction, a 64-bit integer keeps every
//    digit, currency and decimal keep their exact digits;
//  - dates: trimmed; the date null markers are null (unless the value is a
//    date-time of a source date column); otherwise the text in the column's
//    date format, converted to the form the database reads;
//  - binary: hexadecimal pairs are the bytes; any other text maps its
//    characters to bytes 1:1;
//  - text and memo: as they are (an empty text stays empty).
//
// One rule differs by path on purpose: the loader detects each date
// column's format from the column's first value (its structure's formats are
// cleared for the run), where the other paths use the format the column was
// given. Every other difference between the paths is only in how a value is
// spelled or bound (a Yes literal is -1, or True on PostgreSQL).
//
// The typed road: where a column's values need no conversion on their way
// (the source column is of the target column's kind; a date column has no
// date format, or one that leaves the stored form as it is; a NULLIF text
// could only ever equal a text), the one-by-one path takes the engine's own
// value of the source column instead of a text made of it. TakesTypedValues
// decides that once per column before the first row; ConvertTyped then
// applies what is left of the rules above to such a value (the null words
// and the NULLIF text of a text), so that both roads store the same value.
//
// The thin road: of those columns, the ones whose engine values the rules
// mostly leave as they are (texts, date-times, integers, Yes/No, doubles and
// amounts) can have them bound as the engine holds them. EngineValueRule
// states, per column, which values the rules leave as they are; every other
// value takes the typed road.
#pragma once

#include "platform/dac/DB.h"
#include "platform/dac/EngineValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

class TSqlCreator;
struct TEngineValue;

enum class TValueKind : unsigned char {
    Null,
    Text,    // Text: as given (text and memo columns)
    Integer, // Int, and Text: its digits
    Float,   // Float, and Text: the number text ("." decimal) it was read from
    Exact,   // Text: a "."-decimal text whose digits a double does not hold
    Boolean, // Bool
    Date,    // Text: the date text in the form the database reads
    Bytes    // Bytes
};

struct TColumnValue
{
    TValueKind Kind = TValueKind::Null;
    bool Bool = false;
    qint64 Int = 0;
    double Float = 0;
    QString Text;
    QByteArray Bytes;
    // A text or date as the source file keeps it (TStoredText) or as the
    // source's engine holds it (TEngineValue), bound as it is; Text is then
    // empty. Only ConvertTyped sets it.
    QVariant Stored;
};

// The class of a target column, as the converter treats its values.
enum class TColumnClass : unsigned char {
    Text, Memo, Binary, Boolean, Int32, Int64, Float, Decimal, Number, Date
};

class TColumnConverter
{
public:
    // Resolves every column of the creator's structure; the creator keeps
    // the number forms and the date parser the conversion uses.
    void Prepare(TSqlCreator &creator);

    int Count() const { return int(FColumns.size()); }
    TColumnClass ClassOf(int column) const { return FColumns[size_t(column)].Class; }
    TFieldType FieldTypeOf(int column) const { return FColumns[size_t(column)].Type; }

    // The value of a source text for the column; raises EConvertError (or
    // the parser's error) for a text the column cannot take.
    void Convert(int column, const QString &text, TColumnValue &out);

    // The loader's rule: a date column without a format takes the one its
    // first value shows.
    void SetDetectDateFormats(bool detect) { FDetectDateFormats = detect; }

    // Whether the column takes the values of a source column of that field
    // type typed; remembered for ConvertTyped.
    bool TakesTypedValues(int column, TFieldType sourceType);
    bool IsTyped(int column) const { return FColumns[size_t(column)].Typed; }
    // The value of a typed source value (as the engine holds it: null, a
    // text, a 64-bit integer, a double or bytes) for a column that takes
    // them.
    void ConvertTyped(int column, const QVariant &value, TColumnValue &out) const;
    // Whether a typed column's engine values may take the thin road.
    bool MayKeepEngineValues(int column) const;
    // The rule by which the converter leaves the engine's value
    // (EngineValue.h) of a typed column as it is, the reader's typed road
    // handing it on as it is too: a null; a well-formed text of a text
    // column that is no null word or NULLIF text; a text in the stored
    // date-time form of a date column; an integer of an integer or Yes/No
    // column; a finite double of a double or currency column. The column's
    // check is the engine's. The engine's road applies it to every value of
    // a row it binds; valid while this converter lives (its texts are asked
    // of this converter).
    dac::TEngineValueRule EngineValueRule(int column) const;

    // The field type of the source column whose values the column receives
    // (ftUnknown when the source gives texts). A date read from a date
    // column is a date: the no-date markers are words of texts only.
    void SetSourceFieldType(int column, TFieldType sourceType);

    bool IsNullIfValue(int column, const QString &text) const;
    void SetDateFormat(int column, const QString &format);

private:
    struct TColumn
    {
        QString Name;
        TFieldType Type = ftUnknown;
        TColumnClass Class = TColumnClass::Text;
        bool HasNullIf = false;
        QString NullIf;
        QByteArray NullIfUtf8;
        QString DateFormat;
        bool DateOnlyTrailingZ = false;
        bool Typed = false;
        bool SourceIsDate = false;
        // The byte length of the longest text RefusesKeptText refuses in
        // the column (-1: none); set with the class and the NULLIF text.
        qsizetype LongestRefusedText = -1;
    };
    void ConvertNumber(int column, const TColumn &c, const QString &text, TColumnValue &out);
    void ConvertDate(int column, TColumn &c, const QString &text, TColumnValue &out);
    void ConvertEngineValue(int column, const QVariant &value, TColumnValue &out) const;
    static bool IsNullIfUtf8(const TColumn &c, QByteArrayView utf8);
    static bool RefusesKeptText(const void *converter, int column, QByteArrayView utf8);
    static qsizetype LongestRefusedText(const TColumn &c);

    TSqlCreator *FCreator = nullptr;
    std::vector<TColumn> FColumns;
    bool FDetectDateFormats = false;
};

// The null words of every column: exactly "null" or "(null)".
bool IsNullWordInAnyColumn(const QString &text);
bool IsNullWordInAnyColumn(QByteArrayView utf8);
// The texts that mean "no value" in a number or Yes/No column (trimmed, any
// letter case): "", "-", "--", "n/a", "na", "nan", "null".
bool IsNoValueInNumberColumn(const QString &trimmed);
// The texts that mean "no value" in a date column (trimmed): "", "N/A" in any
// case, "-", "--", "null", and the zero dates "1899-12-31",
// "1899-12-31 00:00:00", "1900-01-01", "1900-01-01 00:00:00",
// "0000-00-00 00:00:00.0", "00-00-0000", "0/0/0 0:0:0.0". They are words of
// texts: a date-time read from a source date column (in the stored form
// "yyyy-mm-dd hh:nn:ss") is that date, 1899-12-31 and 1900-01-01 too.
bool IsNoValueInDateColumn(const QString &trimmed);
bool IsNoValueInDateColumn(QByteArrayView utf8);

// The bytes of a binary value as the copy path carries it: upper or lower
// hexadecimal pairs are read back; any other text maps its characters to
// bytes 1:1.
QByteArray BinaryFromText(const QString &text);

// A "."-decimal number text without exponent ("1.5E3" -> "1500"), digits kept
// exactly; empty when the text is no number.
QString PlainDecimalText(const QString &number);
