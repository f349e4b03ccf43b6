/*
 * Holds the local path and optional web address of a file source and passes the path on to its
 * reader. Loading reads the session keys, derives the item names from the path and then downloads
 * if needed, so a failed download makes loading raise. Loading, downloading and reader set-up ask
 * for the path through the virtual GetSourceFile, so a derived class can supply another one.
 */
#include "convert/filesource/UFileSourceOptions.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UApp.h"
#include "convert/filesource/UFileDownloader.h"
#include "convert/filesource/UFileReader.h"
#include "foundation/ULog.h"
#include "convert/UMockProgressMonitor.h"
#include "convert/UTableStruct.h"

namespace {
bool SameKey(const QString &key, const char *name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
}  // namespace

namespace {
// Only a one-item source compares its file: the items of a set are chosen
// by the set's own options.
bool ComparesFile(const TFileSourceOptions &options)
{
    return options.SetType == QLatin1String("SetType1To1");
}
} // namespace

const TSessionKeys<TFileSourceOptions> &TFileSourceOptions::Keys()
{
    using T = TFileSourceOptions;
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Include(TSourceOptions::Keys())
            .Key(QStringLiteral("SourceFile"), &T::SourceFile, RenamedTextKeyForm(QStringLiteral("DataFile")))
            .ComparedBy([](const T &a, const T &b) {
                // The two comparisons share the work: when a has no address the paths must match
                // here; when it has one this test passes and the address test below decides.
                return !ComparesFile(a) || !a.SourceUrl.isEmpty() || a.GetSourceFile() == b.GetSourceFile();
            })
            .Key(QStringLiteral("SourceUrl"), &T::SourceUrl, TextKeyForm())
            .ComparedBy([](const T &a, const T &b) {
                return !ComparesFile(a) || a.SourceUrl.isEmpty() || a.SourceUrl == b.SourceUrl;
            });
    return keys;
}

void TFileSourceOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TSessionKeyModel::LoadFromFile(fileName, sectionName);
    // The keys fill the field directly, so the setter runs on the loaded value to derive the item
    // names.
    SetSourceFile(SourceFile);
    // An unattended run always takes the current file; the window fetches it
    // only when it is missing.
    if (!SourceUrl.isEmpty() && (!TApp::IsGUI() || !FileExists(GetSourceFile())))
        Download();
}

void TFileSourceOptions::ConfigDataReader()
{
    // The cast gives null for a missing reader as well as for one that reads no file, and both
    // raise.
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
    // For "data/orders.csv" both texts become "orders", while GetItemName keeps the extension and
    // gives "orders.csv".
    ItemNameText = ChangeFileExt(ExtractFileName(path), QString());
    SecondItemNameText = ItemNameText;
}

void TFileSourceOptions::SetParam(const QString &key, const QString &value)
{
    // Other keys are ignored without an error, and setting the address starts no download by
    // itself.
    if (SameKey(key, "url"))
        SourceUrl = value;
}

QString TFileSourceOptions::GetParam(const QString &key) const
{
    if (SameKey(key, "url"))
        return SourceUrl;
    if (SameKey(key, "datafile"))
        return SourceFile;
    // An unknown key gives a null string, not an error.
    return QString();
}

void TFileSourceOptions::Download()
{
    TLogger *log = TLog::GetLogger(QStringLiteral("cmdline"));
    log->Info(QStringLiteral("Start download"));
    log->Info(QStringLiteral("From ") + SourceUrl);
    log->Info(QStringLiteral("To ") + GetSourceFile());
    QString error;
    // The failure is noted and raised only after the block, so that "End download" is logged for a
    // failed transfer too.
    bool failed = false;
    {
        // Declared before the downloader, which keeps a bare pointer to it, and so destroyed after
        // it.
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
