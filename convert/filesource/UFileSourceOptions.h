// The options of a source whose rows come from a data file, which may first
// be fetched from a web address. A file format adds its reader by deriving
// from this class and from TFileReader.
#pragma once

#include "convert/USourceOptions.h"

#include <QString>

class TFileSourceOptions : public TSessionKeyModel<TFileSourceOptions, TSourceOptions>
{
public:
    // The column keys of every source, then "SourceFile" (older "DataFile")
    // and "SourceUrl", each declared once; saving, loading and comparing
    // follow them. A one-item source fetched from an address is the same
    // source when the address is the same, whatever its file.
    static const TSessionKeys<TFileSourceOptions> &Keys();
    // The keys, then: fetches the file again when it has an address and the run has no
    // window, or when the file is missing.
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;

    void ConfigDataReader() override;
    // A file has the columns it has: never rejected for their count.
    void ValidateColumns() override;
    void RefreshTableStruct() override;
    QString GetSourceText() const override;
    QString GetItemName() const override;
    void SetItemName(const QString &path) override;
    void SetParam(const QString &key, const QString &value) override;
    QString GetParam(const QString &key) const override;

    virtual QString GetSourceFile() const;
    virtual void SetSourceFile(const QString &path);

    // Fetches SourceUrl into the source file; raises "Download exception: ...".
    void Download();

    QString SourceFile;
    QString SourceUrl;
    bool AddFileNameColumn = false;
    bool FileNameWithoutExt = false;
};
