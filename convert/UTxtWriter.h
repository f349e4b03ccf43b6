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

    void SetSeparator(const QString &separator) { FSeparator = separator; }
    void SetQuoteChar(QChar quoteChar) { FQuoteChar = QString(quoteChar); }
    void SetWriteHeader(bool value) { FWriteHeader = value; }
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
    void SetValue(int column, const QString &value) override;
    // A null: nothing between the separators, where an empty text is two
    // quote characters, so that the two stay apart.
    void SetNullValue(int column);
    // A value's own bytes (a text that is no valid UTF-8), quoted as a text
    // is, written as they are in a UTF-8 file; other encodings get the text
    // the bytes decode to.
    void SetRawValue(int column, const QByteArray &bytes);
    // The current line and CR LF.
    void Write() override;

private:
    bool IsNumericSourceField(int column) const;
    void CheckColumn(int column) const;
    void EndValue(int column);
    void WriteHeaderLine();

    QString FSeparator;
    QString FQuoteChar;
    bool FWriteHeader = false;
    // The line's bytes before FCurrentLine, when a raw value is in it.
    QByteArray FLineBytes;
};
