#include "convert/UTxtWriter.h"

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

bool TTxtWriter::IsNumericSourceField(int Column) const
{
    if (Column >= FSourceFieldNames.size())
        throw Exception(QStringLiteral("Value position %1 has no source field (%2 source fields)")
                            .arg(Column)
                            .arg(FSourceFieldNames.size()));
    const QString &name = FSourceFieldNames.at(Column);
    const auto it = FFieldTypes.constFind(name);
    if (it == FFieldTypes.cend())
        throw Exception(QStringLiteral("Source field \"%1\" has no field type").arg(name));
    return IsNumericFieldType(it.value());
}

void TTxtWriter::CheckColumn(int Column) const
{
    if (Column < 0 || Column >= FFieldNames.size())
        throw Exception(QStringLiteral("Value position %1 has no field (%2 fields)")
                            .arg(Column)
                            .arg(FFieldNames.size()));
}

void TTxtWriter::EndValue(int Column)
{
    if (Column != FFieldNames.size() - 1 || SeparatorAfterLast)
        FCurrentLine += FSeparator;
}

void TTxtWriter::SetNullValue(int Column)
{
    CheckColumn(Column);
    EndValue(Column);
}

void TTxtWriter::SetRawValue(int Column, const QByteArray &Bytes)
{
    CheckColumn(Column);
    if (!FEncoding.contains(QLatin1String("UTF-8")) && FEncoding != QLatin1String("ANSI")) {
        SetValue(Column, QString::fromUtf8(Bytes));
        return;
    }
    // The same quoting as a text; the quote and line-break bytes are ASCII,
    // so no other byte of the value is touched.
    QByteArray value = Bytes;
    const QByteArray quote = FQuoteChar.toUtf8();
    if (FQuoteChar == QLatin1String("\""))
        value.replace("\"", "\"\"");
    if (ReplaceLineBreaks) {
        value.replace('\r', ' ');
        value.replace("\n", "");
    }
    FLineBytes += EncodeFileText(FCurrentLine, FEncoding) + quote + value + quote;
    FCurrentLine.clear();
    EndValue(Column);
}

void TTxtWriter::SetValue(int Column, const QString &Value)
{
    CheckColumn(Column);
    if (!QuoteAll && IsNumericSourceField(Column)) {
        FCurrentLine += Value;
    } else {
        QString value = Value;
        if (FQuoteChar == QLatin1String("\""))
            value.replace(QLatin1Char('"'), QLatin1String("\"\""));
        if (ReplaceLineBreaks) {
            value.replace(QLatin1Char('\r'), QLatin1Char(' '));
            value.remove(QLatin1Char('\n'));
        }
        FCurrentLine += FQuoteChar + value + FQuoteChar;
    }
    EndValue(Column);
}

void TTxtWriter::Write()
{
    if (FLineBytes.isEmpty()) {
        WriteText(FCurrentLine + QStringLiteral("\r\n"));
        return;
    }
    WriteBytes(FLineBytes + EncodeFileText(FCurrentLine + QStringLiteral("\r\n"), FEncoding));
    FLineBytes.clear();
}
