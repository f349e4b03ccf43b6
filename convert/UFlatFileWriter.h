// A file writer that owns its output stream: it keeps one backup generation of
// the previous output, writes the encoding's byte-order mark and encodes every
// text it is given. Delimited text and SQL files derive from it.
#pragma once

#include "convert/UFileWriter.h"

#include <QByteArray>
#include <QFile>
#include <memory>

// The bytes of Text in the named encoding: "ANSI" is the system code page
// (UTF-8 here), a name containing "UTF-8" is UTF-8, "Unicode Big Endian" is
// UTF-16 big-endian, and every other name ("Unicode", empty or unknown) is
// UTF-16 little-endian. No byte-order mark; each call stands alone.
QByteArray EncodeFileText(const QString &Text, const QString &Encoding);
// The byte-order mark a file in the named encoding starts with (may be empty).
QByteArray FileByteOrderMark(const QString &Encoding);

class TFlatFileWriter : public TFileWriter
{
public:
    TFlatFileWriter();
    ~TFlatFileWriter() override;

    // Closes the file.
    void AfterWork() override;

    bool IsFileOpen() const { return FStream != nullptr; }

protected:
    // Creates the output anew (the previous one becomes "<name>.bak") and
    // writes the byte-order mark.
    void OpenFile();
    // Encodes the text and writes it at the stream's position.
    void WriteText(const QString &Text);
    // Writes bytes as they are at the stream's position.
    void WriteBytes(const QByteArray &Bytes);
    void CloseFile();

    QString FCurrentLine;
    std::unique_ptr<QFile> FStream;

private:
    void BackupExistingFile() const;
};
