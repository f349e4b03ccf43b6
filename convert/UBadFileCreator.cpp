#include "convert/UBadFileCreator.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UDataReader.h"
#include "foundation/UFileUtil.h"
#include "foundation/ULog.h"
#include "foundation/USystemUtil.h"
#include "foundation/UTimeUtil.h"
#include "foundation/UWholeFile.h"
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

// The file can be written whole there: the folder takes a new file and the
// name is no device, FIFO or folder. Nothing is left behind.
bool CanWriteFile(const QString &name)
{
    return CheckWholeFileWritable(name).isEmpty();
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
    FRowsInFile = 0;
    FRowsLost = 0;
    FFailure.clear();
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
    FRowsInFile = 0;
    try {
        FFileName = SettleLocation(ExpandDateMacros(FFileName));
        FTxtWriter->SetFileName(FFileName);
        FTxtWriter->BeforeWork();
        FFileOpen = true;
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Create bad file error: ") + ExceptionMessage(e));
        FFailure = ExceptionMessage(e);
    }
}

void TBadFileCreator::LoseFile(const QString &why)
{
    // A file short of some of this run's rows would pass for all of them:
    // nothing of it is put in place, and the file there stays as it was.
    FTxtWriter->DiscardFile();
    FFileOpen = false;
    FRowsLost += FRowsInFile;
    FRowsInFile = 0;
    FRowsWritten = false;
    if (FFailure.isEmpty())
        FFailure = why;
}

void TBadFileCreator::WriteRow()
{
    // Once the file failed, the rows of this run cannot all be in it.
    if (!FFailure.isEmpty()) {
        ++FRowsLost;
        return;
    }
    if (!FFileOpen) {
        OpenFile();
        if (!FFileOpen) {
            ++FRowsLost;
            return;
        }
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
        ++FRowsInFile;
        FRowsWritten = true;
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Write bad file error: ") + ExceptionMessage(e));
        ++FRowsLost;
        LoseFile(ExceptionMessage(e));
    }
}

void TBadFileCreator::Finish()
{
    if (!FFileOpen)
        return;
    // Cleared first, so that the next item or run opens its own file again.
    FFileOpen = false;
    if (!FRowsWritten) {
        FTxtWriter->DiscardFile();
        return;
    }
    try {
        FTxtWriter->AfterWork();
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Close bad file error: ") + ExceptionMessage(e));
        LoseFile(ExceptionMessage(e));
    }
}

QString TBadFileCreator::LostRowsText() const
{
    if (FRowsLost == 0)
        return QString();
    const QString rows = FRowsLost == 1 ? QStringLiteral("the rejected row of this run is")
                                        : QStringLiteral("the %1 rejected rows of this run are").arg(FRowsLost);
    QString text = QStringLiteral("The bad-row file \"%1\" could not be written, so %2 not kept: %3")
                       .arg(QDir::toNativeSeparators(FFileName), rows, FFailure);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    // Whatever is there was written before: it must not pass for this run's.
    if (QFileInfo(FFileName).isFile())
        text += QStringLiteral(" The file there holds the rows of an earlier run, not of this one.");
    return text;
}
