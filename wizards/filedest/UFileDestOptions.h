// A destination that writes a session's rows into one data file instead of a
// table: the file and its encoding, and a format's export part that makes the
// writer and keeps the format's own settings. No format ships with this
// program, so the session object factory makes these only for a destination
// type that a format registers.
#pragma once

#include "convert/UDestOptions.h"
#include "convert/USessionKeys.h"

#include <QStringList>
#include <memory>

class TDateFormatMatcher;
class TFileWriter;
class TTableStruct;

// The data file and its encoding.
class TDestFileOptions : public TSessionKeyModel<TDestFileOptions>
{
public:
    QString DestFile;
    QString Encoding;

    // "DestFile" (older "DataFile") and "Encoding" (older "UseUnicode"),
    // each declared once; saving, loading and comparing follow them.
    static const TSessionKeys<TDestFileOptions> &Keys();
};

// The settings and the writer of one file format; a format derives from it.
class TFileExportOptions : public TDataConvertModel
{
public:
    TFileExportOptions();
    ~TFileExportOptions() override;

    // Takes over another export part's settings (a folder's for each file).
    virtual void AssignFrom(const TFileExportOptions *other) = 0;
    virtual void CreateWriter() = 0;
    // The last step of preparing the writer, after the items are set.
    virtual void PrepareWriter() = 0;
    virtual void SetSourceItemName(const QString &name);
    // Appended to the destination's description.
    virtual QString GetDestText(int index) const;
    // The file type the page's file-name box follows ("csv" ...).
    virtual QString GetFileType() const;
    // The extension of the files made in a folder.
    virtual QString GetFileExtension() const;

    // The destination's items go into the table structure.
    void SetItems(const QStringList &names, const TStringList &formats, const TStringList &options,
                  const QStringList &flagged);
    std::unique_ptr<TDateFormatMatcher> NewDateFormatMatcher() const;
    void FreeWriter();

    QString DataFile;
    TFileWriter *Writer() const { return FWriter.get(); }
    TTableStruct *TableStruct() const { return FTableStruct.get(); }
    const QStringList &FlaggedItems() const { return FFlaggedItems; }

protected:
    void SetWriter(std::unique_ptr<TFileWriter> writer);

private:
    std::unique_ptr<TFileWriter> FWriter;
    std::unique_ptr<TTableStruct> FTableStruct;
    QStringList FFlaggedItems;
};

// The destination item options of a file destination.
class TFileDestOptions : public TDestOptions
{
public:
    // The export part comes from the session object factory for the type.
    explicit TFileDestOptions(const QString &destType);
    // With an export part of the caller's choosing.
    TFileDestOptions(const QString &destType, std::unique_ptr<TFileExportOptions> exportOptions);
    ~TFileDestOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    void CreateWriters() override;
    void FreeWriters() override;
    void SelectWriter() override;
    // "File: " + the path + " " + the export part's text.
    QString GetDestText() const override;
    QString GetDestText(int index) const;
    // The file name part of the path.
    QString GetDestItemName() const override;
    void FillItems() override;
    QString GetDestFile() const;

    const QString &DestType() const { return FDestType; }
    TDestFileOptions *DestFileOptions() const { return FDestFileOptions.get(); }
    TFileExportOptions *ExportOptions() const { return FExportOptions.get(); }

    // "Fields": name;;format;option per item joined by "|".
    QString FieldsText() const;
    // Adds the items of a "Fields" text (the items present stay).
    void ReadFields(const QString &text);

private:
    QString FDestType;
    std::unique_ptr<TDestFileOptions> FDestFileOptions;
    std::unique_ptr<TFileExportOptions> FExportOptions;
    std::unique_ptr<TDateFormatMatcher> FMatcher;
};

// The "Encoding" key of a data file or folder; older sessions hold
// "UseUnicode" instead (true "Unicode", false "ANSI").
TKeyForm<QString> EncodingKeyForm();
