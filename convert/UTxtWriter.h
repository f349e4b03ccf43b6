// Delimited text lines: each value between quote characters (numbers of
// numeric source fields bare when not everything is quoted), a separator
// between values, CR LF after each line, an optional header of field names.
#pragma once

#include "convert/UFlatFileWriter.h"

#include <QChar>

class TTxtWriter : public TFlatFileWriter
{
public:
    TTxtWriter();
    ~TTxtWriter() override;

    void SetSeparator(const QString &Separator) { FSeparator = Separator; }
    void SetQuoteChar(QChar QuoteChar) { FQuoteChar = QString(QuoteChar); }
    void SetWriteHeader(bool Value) { FWriteHeader = Value; }
    QString Separator() const { return FSeparator; }
    QString QuoteChar() const { return FQuoteChar; }
    bool WriteHeader() const { return FWriteHeader; }

    // A separator also after the last field of a line.
    bool SeparatorAfterLast = false;
    // Every value quoted; when off, values of numeric source fields go bare.
    bool QuoteAll = true;
    // In quoted values CR becomes a blank and LF is removed.
    bool ReplaceLineBreaks = true;

    // Opens the file and writes the header line when asked to.
    void BeforeWork() override;
    void BeginRecord() override;
    void SetValue(int Column, const QString &Value) override;
    // A null: nothing between the separators, where an empty text is two
    // quote characters, so that the two stay apart.
    void SetNullValue(int Column);
    // A value's own bytes (a text that is no valid UTF-8), quoted as a text
    // is, written as they are in a UTF-8 file; other encodings get the text
    // the bytes decode to.
    void SetRawValue(int Column, const QByteArray &Bytes);
    // The current line and CR LF.
    void Write() override;

private:
    bool IsNumericSourceField(int Column) const;
    void CheckColumn(int Column) const;
    void EndValue(int Column);
    void WriteHeaderLine();

    QString FSeparator;
    QString FQuoteChar;
    bool FWriteHeader = false;
    // The line's bytes before FCurrentLine, when a raw value is in it.
    QByteArray FLineBytes;
};
