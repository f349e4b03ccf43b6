/*
 * Turns text into encoded bytes and sends them to a stream that replaces the target file only on
 * commit. OpenFile must come first, since it creates the stream and writes the byte-order mark;
 * WriteText encodes and passes its bytes to WriteBytes. The run then ends in CloseFile, which
 * commits, or DiscardFile, which doesn't.
 */
#include "convert/UFlatFileWriter.h"

#include "platform/rtl/Exception.h"
#include "foundation/UFileUtil.h"
#include "foundation/UWholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>


QByteArray EncodeFileText(const QString &text, const QString &encodingName)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf16LE;
    // Names match case-sensitively; "UTF-8 + BOM" lands here too, its mark coming from
    // FileByteOrderMark.
    if (encodingName == QLatin1String("ANSI") || encodingName.contains(QLatin1String("UTF-8")))
        encoding = QStringConverter::Utf8;
    else if (encodingName == QLatin1String("Unicode Big Endian"))
        encoding = QStringConverter::Utf16BE;
    // Stateless: a lone surrogate at the end of one text must not be held back
    // for a next call that may never come.
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

QByteArray FileByteOrderMark(const QString &encoding)
{
    if (encoding == QLatin1String("UTF-8 + BOM"))
        return QByteArray("\xEF\xBB\xBF", 3);
    if (encoding == QLatin1String("Unicode"))
        return QByteArray("\xFF\xFE", 2);
    if (encoding == QLatin1String("Unicode Big Endian"))
        return QByteArray("\xFE\xFF", 2);
    // "ANSI", plain "UTF-8" and unknown names start without a mark.
    return QByteArray();
}

TFlatFileWriter::TFlatFileWriter() = default;

TFlatFileWriter::~TFlatFileWriter() = default;

void TFlatFileWriter::AfterWork()
{
    CloseFile();
}

void TFlatFileWriter::DiscardFile()
{
    // Dropped without Commit; a later AfterWork then finds no stream and does nothing.
    FStream.reset();
}

void TFlatFileWriter::CloseFile()
{
    if (!FStream)
        return;
    // Taken out of the member first, so if Commit throws, the file already counts as closed and
    // isn't committed again.
    std::unique_ptr<TWholeFileWriter> stream = std::move(FStream);
    stream->Commit();
}

void TFlatFileWriter::OpenFile()
{
    FStream.reset();
    if (FOwnerOnly)
        ForceOwnerOnlyFolders(QFileInfo(FExpandedFileName).path());
    else
        EnsureFolder();
    auto stream = std::make_unique<TWholeFileWriter>(FExpandedFileName);
    stream->KeepBackup(FExpandedFileName + QStringLiteral(".bak"));
    if (FOwnerOnly)
        stream->SetMode(0600);
    // Kept only once configured: an exception above leaves IsFileOpen false.
    FStream = std::move(stream);
    const QByteArray bom = FileByteOrderMark(FEncoding);
    if (!bom.isEmpty())
        FStream->Write(bom);
}

void TFlatFileWriter::WriteText(const QString &text)
{
    WriteBytes(EncodeFileText(text, FEncoding));
}

void TFlatFileWriter::WriteBytes(const QByteArray &bytes)
{
    if (!FStream)
        throw Exception(QStringLiteral("File \"%1\" is not open").arg(QDir::toNativeSeparators(FExpandedFileName)));
    FStream->Write(bytes);
}
