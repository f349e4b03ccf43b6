/*
 * Builds separated text lines value by value. BeforeWork() opens the file and writes the header if
 * wanted; then each record runs through BeginRecord(), one Set call per column and Write(). Values
 * are appended as they come, so the calls must follow the column order. A pending line is
 * FLineBytes, already encoded, followed by FCurrentLine, still text.
 */
#include "convert/UTxtWriter.h"

#include "platform/dac/Utf8Text.h"
#include "platform/rtl/Exception.h"

TTxtWriter::TTxtWriter() = default;

TTxtWriter::~TTxtWriter() = default;

void TTxtWriter::BeforeWork()
{
    OpenFile();
    if (FWriteHeader)
        WriteHeaderLine();
}

void TTxtWriter::WriteHeaderLine()
{
    QString line;
    for (int i = 0; i < FFieldNames.size(); ++i) {
        line += FQuoteChar + FFieldNames.at(i) + FQuoteChar;
        if (i < FFieldNames.size() - 1 || SeparatorAfterLast)
            line += FSeparator;
    }
    WriteText(line + QStringLiteral("\r\n"));
}

void TTxtWriter::BeginRecord()
{
    FCurrentLine.clear();
    FLineBytes.clear();
}

// Looks up the type through the source field at the same position, not through the written field
// name. The column must not be negative, which SetValue() ensures by calling CheckColumn() first.
bool TTxtWriter::IsNumericSourceField(int column) const
{
    if (column >= FSourceFieldNames.size())
        throw Exception(QStringLiteral("Value position %1 has no source field (%2 source fields)")
                            .arg(column)
                            .arg(FSourceFieldNames.size()));
    const QString &name = FSourceFieldNames.at(column);
    const auto it = FFieldTypes.constFind(name);
    if (it == FFieldTypes.cend())
        throw Exception(QStringLiteral("Source field \"%1\" has no field type").arg(name));
    return IsNumericFieldType(it.value());
}

void TTxtWriter::CheckColumn(int column) const
{
    if (column < 0 || column >= FFieldNames.size())
        throw Exception(QStringLiteral("Value position %1 has no field (%2 fields)")
                            .arg(column)
                            .arg(FFieldNames.size()));
}

// With three fields, positions 0 and 1 get a separator and position 2 gets one only when
// SeparatorAfterLast is set.
void TTxtWriter::EndValue(int column)
{
    if (column != FFieldNames.size() - 1 || SeparatorAfterLast)
        FCurrentLine += FSeparator;
}

// A null leaves nothing between the separators, whereas an empty text that is quoted still gets
// its pair of quote characters.
void TTxtWriter::SetNullValue(int column)
{
    CheckColumn(column);
    EndValue(column);
}

void TTxtWriter::SetRawValue(int column, const QByteArray &bytes)
{
    CheckColumn(column);
    // For other encodings the bytes cannot go out as they are, so they are decoded and take the
    // text path.
    if (!FEncoding.contains(QLatin1String("UTF-8")) && FEncoding != QLatin1String("ANSI")) {
        SetValue(column, dac::DecodeUtf8(bytes));
        return;
    }
    // The same quoting as a text; the quote and line-break bytes are ASCII,
    // so no other byte of the value is touched.
    QByteArray value = bytes;
    const QByteArray quote = FQuoteChar.toUtf8();
    if (FQuoteChar == QLatin1String("\""))
        value.replace("\"", "\"\"");
    if (ReplaceLineBreaks) {
        value.replace('\r', ' ');
        value.replace("\n", "");
    }
    // The text collected so far is encoded and placed before the raw bytes to keep the column
    // order. It must then be cleared, or Write() would put it out a second time.
    FLineBytes += EncodeFileText(FCurrentLine, FEncoding) + quote + value + quote;
    FCurrentLine.clear();
    EndValue(column);
}

void TTxtWriter::SetValue(int column, const QString &text)
{
    CheckColumn(column);
    // QuoteAll is tested first, so the source field and its type are needed only when it is off.
    if (!QuoteAll && IsNumericSourceField(column)) {
        FCurrentLine += text;
    } else {
        QString value = text;
        // With the double quote as quote character, a"b is written as "a""b".
        if (FQuoteChar == QLatin1String("\""))
            value.replace(QLatin1Char('"'), QLatin1String("\"\""));
        if (ReplaceLineBreaks) {
            // CR LF inside a value becomes one blank, which keeps the record on one line.
            value.replace(QLatin1Char('\r'), QLatin1Char(' '));
            value.remove(QLatin1Char('\n'));
        }
        FCurrentLine += FQuoteChar + value + FQuoteChar;
    }
    EndValue(column);
}

void TTxtWriter::Write()
{
    // Without raw values the whole line is still text; otherwise the text after the last raw value
    // is encoded and joined to the bytes.
    if (FLineBytes.isEmpty()) {
        WriteText(FCurrentLine + QStringLiteral("\r\n"));
        return;
    }
    WriteBytes(FLineBytes + EncodeFileText(FCurrentLine + QStringLiteral("\r\n"), FEncoding));
    FLineBytes.clear();
}
