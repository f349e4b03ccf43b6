/*
 * Keeps the settings for exporting many items into one folder, and derives from them the settings
 * for each single file. The folder part holds the path and encoding, the export part the format
 * settings; saving, loading and comparing go through both. SelectItem takes one file destination
 * and fills it with the item's path, the common encoding and a copy of the format settings.
 */
#include "wizards/filedest/UFolderContainOptions.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "foundation/URttiUtil.h"
#include "foundation/USystemUtil.h"

TDestFolderOptions::TDestFolderOptions() : DestFolder(DefaultFolder()) {}

QString TDestFolderOptions::DefaultFolder()
{
    return DocumentsFolder() + QStringLiteral("/export_tables");
}

const TSessionKeys<TDestFolderOptions> &TDestFolderOptions::Keys()
{
    using T = TDestFolderOptions;
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Key(QStringLiteral("DestFolder"), &T::DestFolder, RenamedTextKeyForm(QStringLiteral("DataFolder")))
            .Key(QStringLiteral("Encoding"), &T::Encoding, EncodingKeyForm());
    return keys;
}

// ---------------------------------------------------------------------------

TFolderContainOptions::TFolderContainOptions(const QString &destType)
    : TFolderContainOptions(destType, TConvertSessionObjectFactory::As<TFileExportOptions>(
                                          RequireSessionObjectFactory().NewFileExportOptions(destType)))
{
}

TFolderContainOptions::TFolderContainOptions(const QString &destType,
                                             std::unique_ptr<TFileExportOptions> exportOptions)
    : FDestType(destType), FFolderOptions(std::make_unique<TDestFolderOptions>()),
      FExportOptions(std::move(exportOptions))
{
    // The other methods use FExportOptions without a test, so a missing export part is refused at
    // construction.
    if (!FExportOptions)
        throw Exception(QStringLiteral("No file export options for ") + destType);
}

TFolderContainOptions::~TFolderContainOptions() = default;

// Both parts write to the same section, so their key names must not clash. The destination type is
// not written here, so the object that loads the section has to be built with the right type
// beforehand.
void TFolderContainOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    FFolderOptions->SaveToFile(fileName, sectionName);
    FExportOptions->SaveToFile(fileName, sectionName);
}

void TFolderContainOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    FFolderOptions->LoadFromFile(fileName, sectionName);
    FExportOptions->LoadFromFile(fileName, sectionName);
}

bool TFolderContainOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &o = SameClass<TFolderContainOptions>(other);
    return FFolderOptions->IsEqual(o.FFolderOptions.get()) && FExportOptions->IsEqual(o.FExportOptions.get());
}

// The extension is asked of the export options on each call, so a format change there shows in the
// next name.
QString TFolderContainOptions::ItemFileName(const QString &destItemName) const
{
    return FFolderOptions->DestFolder + QLatin1Char('/') + NormalizeItemName(destItemName) + QLatin1Char('.')
           + FExportOptions->GetFileExtension();
}

void TFolderContainOptions::SelectItem(TDestOptions *itemDestOptions, const TReferableItems &items)
{
    auto *file = TRttiUtil::Cast<TFileDestOptions>(itemDestOptions);
    file->DestFileOptions()->DestFile = ItemFileName(items.DestItemName);
    file->DestFileOptions()->Encoding = FFolderOptions->Encoding;
    file->ExportOptions()->AssignFrom(FExportOptions.get());
    // Set after AssignFrom, so the copied settings cannot overwrite the item's own source name.
    file->ExportOptions()->SetSourceItemName(items.SourceItemName);
}

QString TFolderContainOptions::GetDestText() const
{
    return FFolderOptions->DestFolder;
}
