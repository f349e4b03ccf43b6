// The base of the readers that take their rows from a data file. A reader of
// one file format fills the file's own column names and values; this class
// adds the optional column that names the file the row came from, the
// description and the name of the bad-row file beside the data file.
#pragma once

#include "convert/UDataReader.h"

#include <QString>
#include <QStringList>

class TFileReader : public TDataReader
{
public:
    // Both true here; a format that cannot do the one or the other says so.
    virtual bool CanReadColumnNames() const;
    virtual bool CanReadRows() const;
    // A value of one of the file's own columns in the current row.
    virtual QString GetFileValue(int column) const = 0;

    int ColumnCount() const override;
    QString GetColumnName(int column) const override;
    QString GetValue(int column) const override;
    QString GetSourceDescription() const override;
    QString GetBadFileName() const override;
    QString GetSourceFileName() const override { return FFilePath; }

    void SetAddFileNameColumn(bool value) { FAddFileNameColumn = value; }
    bool AddFileNameColumn() const { return FAddFileNameColumn; }
    void SetFileNameWithoutExt(bool value) { FFileNameWithoutExt = value; }
    bool FileNameWithoutExt() const { return FFileNameWithoutExt; }
    void SetFilePath(const QString &path) { FFilePath = path; }
    const QString &FilePath() const { return FFilePath; }
    void SetColumnNames(const QStringList &names) { FColumnNames = names; }
    const QStringList &ColumnNames() const { return FColumnNames; }

protected:
    // The value of the file-name column.
    QString FileNameValue() const;
    bool IsFileNameColumn(int column) const;

    bool FAddFileNameColumn = false;
    bool FFileNameWithoutExt = false;
    QString FFilePath;
    QStringList FColumnNames;
};
