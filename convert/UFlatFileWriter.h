// A file writer that owns its output stream: it keeps one backup generation of
// the previous output, writes the encoding's byte-order mark and encodes every
// text it is given. Delimited text and SQL files derive from it.
#pragma once

#include "convert/UFileWriter.h"

#include <QByteArray>
#include <memory>

class TWholeFileWriter;

// The bytes of Text in the named encoding: "ANSI" is the system code page
// (UTF-8 here), a name containing "UTF-8" is UTF-8, "Unicode Big Endian" is
// UTF-16 big-endian, and every other name ("Unicode", empty or unknown) is
// UTF-16 little-endian. No byte-order mark; each call stands alone.
QByteArray EncodeFileText(const QString &text, const QString &encoding);
// The byte-order mark a file in the named encoding starts with (may be empty).
QByteArray FileByteOrderMark(const QString &encoding);

class TFlatFileWriter : public TFileWriter
{
public:
    TFlatFileWriter();
    ~TFlatFileWriter() override;

    // Closes the file.
    void AfterWork() override;
    // Drops what was written since BeforeWork: the file at the name stays as
    // it was (or missing).
    void DiscardFile();

    bool IsFileOpen() const { return FStream != nullptr; }

    // The file holds values of a source that others may not read: it is made
    // owner-only (0600), as is every folder made for it (0700).
    void SetOwnerOnly(bool ownerOnly) { FOwnerOnly = ownerOnly; }
    bool OwnerOnly() const { return FOwnerOnly; }

protected:
    // Starts the output anew in a temporary file beside it (see
    // TWholeFileWriter) and writes the byte-order mark. A device, FIFO or
    // folder at the name is refused here, before anything is written.
    void OpenFile();
    // Encodes the text and writes it at the stream's position.
    void WriteText(const QString &text);
    // Writes bytes as they are at the stream's position.
    void WriteBytes(const QByteArray &bytes);
    // Puts the written output in place; the previous file, if any, becomes
    // "<name>.bak".
    void CloseFile();

    QString FCurrentLine;
    std::unique_ptr<TWholeFileWriter> FStream;

private:
    bool FOwnerOnly = false;
};
