// A folder as the container of a many-to-many copy into files: every source
// item becomes one data file in the folder, named after the item, with the
// encoding and the format settings chosen once for all files.
#pragma once

#include "convert/USessionKeys.h"
#include "wizards/models/UDestSetContainOptions.h"

#include <memory>

class TFileExportOptions;

class TDestFolderOptions : public TSessionKeyModel<TDestFolderOptions>
{
public:
    // The documents folder + "/export_tables".
    TDestFolderOptions();

    QString DestFolder;
    QString Encoding;

    // "DestFolder" (older "DataFolder") and "Encoding" (older "UseUnicode"),
    // each declared once; saving, loading and comparing follow them.
    static const TSessionKeys<TDestFolderOptions> &Keys();

    static QString DefaultFolder();
};

class TFolderContainOptions : public TDestSetContainOptions
{
public:
    // The export part comes from the session object factory for the type.
    explicit TFolderContainOptions(const QString &destType);
    TFolderContainOptions(const QString &destType, std::unique_ptr<TFileExportOptions> exportOptions);
    ~TFolderContainOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    // Points a file destination at the item's file in the folder.
    void SelectItem(TDestOptions *itemDestOptions, const TReferableItems &items) override;
    QString GetDestText() const override;
    // The item's file: folder + "/" + normalised name + "." + extension.
    QString ItemFileName(const QString &destItemName) const;

    const QString &DestType() const { return FDestType; }
    TDestFolderOptions *FolderOptions() const { return FFolderOptions.get(); }
    TFileExportOptions *ExportOptions() const { return FExportOptions.get(); }

private:
    QString FDestType;
    std::unique_ptr<TDestFolderOptions> FFolderOptions;
    std::unique_ptr<TFileExportOptions> FExportOptions;
};
