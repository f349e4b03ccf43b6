#include "convert/UBadFileCreator.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UDataReader.h"
#include "foundation/UFileUtil.h"
#include "foundation/ULog.h"
#include "foundation/USystemUtil.h"
#include "foundation/UTimeUtil.h"
#include "convert/UTxtWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString SafeFileNamePart(const QString &text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        const bool refused = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
                             || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"')
                             || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|')
                             || c.unicode() < 0x20;
        name += refused ? QLatin1Char('_') : c;
    }
    name.replace(QLatin1String(".."), QLatin1String("_"));
    return name;
}

namespace {

// The file can be written there: an existing file is opened without being
// emptied (it becomes the backup of the new one), a new one is made and
// removed again.
bool CanWriteFile(const QString &name)
{
    QFile file(name);
    if (file.exists())
        return file.open(QIODevice::ReadWrite);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    file.remove();
    return true;
}

bool HasParentStep(const QString &name)
{
    const QStringList parts = QDir::fromNativeSeparators(name).split(QLatin1Char('/'));
    return parts.contains(QLatin1String(".."));
}

} // namespace

TBadFileCreator::TBadFileCreator() : FTxtWriter(std::make_unique<TTxtWriter>())
{
    FTxtWriter->SetEncoding(QStringLiteral("UTF-8 + BOM"));
}

TBadFileCreator::~TBadFileCreator() = default;

void TBadFileCreator::SetReader(TDataReader *reader)
{
    FReader = reader;
    FFileName = reader->GetBadFileName();
    FTxtWriter->SetSeparator(QStringLiteral(","));
    FTxtWriter->SetQuoteChar(QLatin1Char('"'));
    FTxtWriter->SetWriteHeader(reader->GetHeaderFlag());
    FColumnCount = reader->ColumnCount();
    QStringList names;
    for (int i = 0; i < FColumnCount; ++i)
        names.append(reader->GetColumnName(i));
    FTxtWriter->SetFieldNames(names);
    // The rows' values are kept from others when their source is.
    FTxtWriter->SetOwnerOnly(!IsReadableByOthers(reader->GetSourceFileName()));
}

void TBadFileCreator::StartCreate()
{
    FRowsWritten = false;
}

QString TBadFileCreator::SettleLocation(const QString &name) const
{
    if (!name.isEmpty() && !HasParentStep(name) && CanWriteFile(name))
        return name;
    const QString folder = DocumentsFolder() + QStringLiteral("/Tarnwick");
    if (FTxtWriter->OwnerOnly())
        ForceOwnerOnlyFolders(folder);
    else if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    return folder + QLatin1Char('/') + SafeFileNamePart(ExtractFileName(QDir::fromNativeSeparators(name)));
}

void TBadFileCreator::OpenFile()
{
    FRowsWritten = false;
    try {
        FFileName = SettleLocation(ExpandDateMacros(FFileName));
        FTxtWriter->SetFileName(FFileName);
        FTxtWriter->BeforeWork();
        FFileOpen = true;
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Create bad file error: ") + ExceptionMessage(e));
    }
}

void TBadFileCreator::WriteRow()
{
    if (!FFileOpen) {
        OpenFile();
        // Without a file the row cannot be kept; the next rejected row tries again.
        if (!FFileOpen)
            return;
    }
    try {
        FTxtWriter->BeginRecord();
        TRowFileValue value;
        for (int i = 0; i < FColumnCount; ++i) {
            FReader->GetRowFileValue(i, value);
            if (value.IsNull)
                FTxtWriter->SetNullValue(i);
            else if (value.HasRaw)
                FTxtWriter->SetRawValue(i, value.Raw);
            else
                FTxtWriter->SetValue(i, value.Text);
        }
        FTxtWriter->Write();
        FRowsWritten = true;
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Write bad file error: ") + ExceptionMessage(e));
    }
}

void TBadFileCreator::Finish()
{
    if (!FFileOpen)
        return;
    // Cleared first, so that the next item or run opens its own file again.
    FFileOpen = false;
    try {
        FTxtWriter->AfterWork();
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Close bad file error: ") + ExceptionMessage(e));
    }
    if (!FRowsWritten)
        QFile::remove(FTxtWriter->ExpandedFileName());
}
