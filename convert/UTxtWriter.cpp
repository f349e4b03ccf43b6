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

void TTxtWriter::SetValue(int Column, const QString &Value)
{
    if (Column < 0 || Column >= FFieldNames.size())
        throw Exception(QStringLiteral("Value position %1 has no field (%2 fields)")
                            .arg(Column)
                            .arg(FFieldNames.size()));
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
    if (Column != FFieldNames.size() - 1 || SeparatorAfterLast)
        FCurrentLine += FSeparator;
}

void TTxtWriter::Write()
{
    WriteText(FCurrentLine + QStringLiteral("\r\n"));
}
