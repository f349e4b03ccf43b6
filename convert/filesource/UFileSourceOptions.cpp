#include "convert/filesource/UFileSourceOptions.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UApp.h"
#include "convert/filesource/UFileDownloader.h"
#include "convert/filesource/UFileReader.h"
#include "foundation/ULog.h"
#include "convert/UMockProgressMonitor.h"
#include "foundation/UMyIniFile.h"
#include "convert/UTableStruct.h"

namespace {
bool SameKey(const QString &key, const char *name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
}  // namespace

void TFileSourceOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TSourceOptions::SaveToFile(fileName, sectionName);
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("SourceFile"), SourceFile);
    ini.WriteString(sectionName, QStringLiteral("SourceUrl"), SourceUrl);
}

void TFileSourceOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TSourceOptions::LoadFromFile(fileName, sectionName);
    {
        TMyIniFile ini(ExpandFileName(fileName));
        SetSourceFile(ini.ReadString(sectionName, QStringLiteral("SourceFile"), QString()));
        // Older session files named the file under another key.
        if (GetSourceFile().isEmpty())
            SetSourceFile(ini.ReadString(sectionName, QStringLiteral("DataFile"), QString()));
        SourceUrl = ini.ReadString(sectionName, QStringLiteral("SourceUrl"), QString());
    }
    // An unattended run always takes the current file; the window fetches it
    // only when it is missing.
    if (!SourceUrl.isEmpty() && (!TApp::IsGUI() || !FileExists(GetSourceFile())))
        Download();
}

bool TFileSourceOptions::IsEqual(const TDataConvertModel *other) const
{
    const TFileSourceOptions &that = SameClass<TFileSourceOptions>(other);
    if (SetType == QLatin1String("SetType1To1")) {
        // A fetched file is the same source when it comes from the same address.
        const bool same = SourceUrl.isEmpty() ? GetSourceFile() == that.GetSourceFile() : SourceUrl == that.SourceUrl;
        if (!same)
            return false;
    }
    return TSourceOptions::IsEqual(other);
}

void TFileSourceOptions::ConfigDataReader()
{
    auto *reader = dynamic_cast<TFileReader *>(Reader());
    if (!reader)
        throw Exception(QStringLiteral("Invalid class typecast"));
    reader->SetAddFileNameColumn(AddFileNameColumn);
    reader->SetFileNameWithoutExt(FileNameWithoutExt);
    reader->SetFilePath(GetSourceFile());
}

void TFileSourceOptions::ValidateColumns() {}

void TFileSourceOptions::RefreshTableStruct()
{
    SelectAllColumns();
    ApplySelectedNames();
    if (TableStruct())
        TableStruct()->ReadSourceSampleForFieldTypes(SampleRows);
}

QString TFileSourceOptions::GetSourceText() const
{
    return SourceUrl.isEmpty() ? GetSourceFile() : SourceUrl;
}

QString TFileSourceOptions::GetItemName() const
{
    return ExtractFileName(GetSourceFile());
}

void TFileSourceOptions::SetItemName(const QString &path)
{
    SetSourceFile(path);
}

QString TFileSourceOptions::GetSourceFile() const
{
    return SourceFile;
}

void TFileSourceOptions::SetSourceFile(const QString &path)
{
    SourceFile = path;
    ItemNameText = ChangeFileExt(ExtractFileName(path), QString());
    SecondItemNameText = ItemNameText;
}

void TFileSourceOptions::SetParam(const QString &key, const QString &value)
{
    if (SameKey(key, "url"))
        SourceUrl = value;
}

QString TFileSourceOptions::GetParam(const QString &key) const
{
    if (SameKey(key, "url"))
        return SourceUrl;
    if (SameKey(key, "datafile"))
        return SourceFile;
    return QString();
}

void TFileSourceOptions::Download()
{
    TLogger *log = TLog::GetLogger(QStringLiteral("cmdline"));
    log->Info(QStringLiteral("Start download"));
    log->Info(QStringLiteral("From ") + SourceUrl);
    log->Info(QStringLiteral("To ") + GetSourceFile());
    QString error;
    bool failed = false;
    {
        TMockProgressMonitor monitor;
        TFileDownloader downloader;
        downloader.SetProgressMonitor(&monitor);
        try {
            downloader.Download(SourceUrl, GetSourceFile());
        } catch (const Exception &e) {
            failed = true;
            error = e.Message;
        }
    }
    log->Info(QStringLiteral("End download"));
    if (failed)
        throw Exception(QStringLiteral("Download exception: ") + error);
}
