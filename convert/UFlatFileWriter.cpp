#include "convert/UFlatFileWriter.h"

#include "platform/rtl/Exception.h"

#include <QDir>
#include <QStringEncoder>

QByteArray EncodeFileText(const QString &Text, const QString &Encoding)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf16LE;
    if (Encoding == QLatin1String("ANSI") || Encoding.contains(QLatin1String("UTF-8")))
        encoding = QStringConverter::Utf8;
    else if (Encoding == QLatin1String("Unicode Big Endian"))
        encoding = QStringConverter::Utf16BE;
    // Stateless: a lone surrogate at the end of one text must not be held back
    // for a next call that may never come.
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(Text);
}

QByteArray FileByteOrderMark(const QString &Encoding)
{
    if (Encoding == QLatin1String("UTF-8 + BOM"))
        return QByteArray("\xEF\xBB\xBF", 3);
    if (Encoding == QLatin1String("Unicode"))
        return QByteArray("\xFF\xFE", 2);
    if (Encoding == QLatin1String("Unicode Big Endian"))
        return QByteArray("\xFE\xFF", 2);
    return QByteArray();
}

TFlatFileWriter::TFlatFileWriter() = default;

TFlatFileWriter::~TFlatFileWriter() = default;

void TFlatFileWriter::AfterWork()
{
    CloseFile();
}

void TFlatFileWriter::CloseFile()
{
    if (!FStream)
        return;
    std::unique_ptr<QFile> stream = std::move(FStream);
    const bool flushed = stream->flush();
    stream->close();
    if (!flushed)
        throw Exception(QStringLiteral("Cannot write file \"%1\": %2")
                            .arg(QDir::toNativeSeparators(stream->fileName()), stream->errorString()));
}

void TFlatFileWriter::BackupExistingFile() const
{
    if (!QFile::exists(FExpandedFileName))
        return;
    const QString backup = FExpandedFileName + QStringLiteral(".bak");
    if (QFile::exists(backup))
        QFile::remove(backup);
    // The previous output must survive as the backup: a failed rename would
    // otherwise let the new file wipe it without a copy anywhere.
    if (!QFile::rename(FExpandedFileName, backup))
        throw Exception(QStringLiteral("Cannot rename \"%1\" to \"%2\"")
                            .arg(QDir::toNativeSeparators(FExpandedFileName), QDir::toNativeSeparators(backup)));
}

void TFlatFileWriter::OpenFile()
{
    FStream.reset();
    EnsureFolder();
    BackupExistingFile();
    auto stream = std::make_unique<QFile>(FExpandedFileName);
    if (!stream->open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot create file \"%1\": %2")
                            .arg(QDir::toNativeSeparators(FExpandedFileName), stream->errorString()));
    FStream = std::move(stream);
    const QByteArray bom = FileByteOrderMark(FEncoding);
    if (!bom.isEmpty() && FStream->write(bom) != bom.size())
        throw Exception(QStringLiteral("Cannot write file \"%1\": %2")
                            .arg(QDir::toNativeSeparators(FExpandedFileName), FStream->errorString()));
}

void TFlatFileWriter::WriteText(const QString &Text)
{
    WriteBytes(EncodeFileText(Text, FEncoding));
}

void TFlatFileWriter::WriteBytes(const QByteArray &bytes)
{
    if (!FStream)
        throw Exception(QStringLiteral("File \"%1\" is not open").arg(QDir::toNativeSeparators(FExpandedFileName)));
    if (FStream->write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Cannot write file \"%1\": %2")
                            .arg(QDir::toNativeSeparators(FExpandedFileName), FStream->errorString()));
}
