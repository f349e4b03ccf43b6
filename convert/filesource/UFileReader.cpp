/*
 * Adds one virtual column right after the file's own, so its index equals the size of
 * FColumnNames. The name and value getters test for that index first and leave other columns to
 * the stored names or to the format's GetFileValue. The file name, description and bad-row path
 * all derive from FFilePath.
 */
#include "convert/filesource/UFileReader.h"

#include "platform/rtl/SysUtils.h"

bool TFileReader::CanReadColumnNames() const
{
    return true;
}

bool TFileReader::CanReadRows() const
{
    return true;
}

int TFileReader::ColumnCount() const
{
    return int(FColumnNames.size()) + (FAddFileNameColumn ? 1 : 0);
}

bool TFileReader::IsFileNameColumn(int column) const
{
    return FAddFileNameColumn && column == FColumnNames.size();
}

QString TFileReader::GetColumnName(int column) const
{
    if (IsFileNameColumn(column))
        return QStringLiteral("FileName");
    // An index outside the list gives an empty name instead of failing.
    return FColumnNames.value(column);
}

QString TFileReader::FileNameValue() const
{
    QString name = ExtractFileName(FFilePath);
    if (FFileNameWithoutExt) {
        const QString ext = ExtractFileExt(name);
        // An empty extension would match everywhere; there is nothing to take off.
        if (!ext.isEmpty()) {
            const int at = name.indexOf(ext, 0, Qt::CaseSensitive);
            if (at >= 0)
                name.remove(at, ext.size());
        }
    }
    return name;
}

QString TFileReader::GetValue(int column) const
{
    if (IsFileNameColumn(column))
        return FileNameValue();
    return GetFileValue(column);
}

QString TFileReader::GetSourceDescription() const
{
    return QStringLiteral("From File: ") + FFilePath;
}

QString TFileReader::GetBadFileName() const
{
    const QString ext = ExtractFileExt(FFilePath);
    // Exact comparison: the bad rows of a text or sheet file are comma separated.
    const bool csv = ext == QLatin1String(".txt") || ext == QLatin1String(".xls") || ext == QLatin1String(".xlsx");
    // "data/a.xlsx" gives "data/a_bad.csv" and "data/a.csv" gives "data/a_bad.txt"; an upper-case
    // ".XLSX" also ends in ".txt".
    return ChangeFileExt(FFilePath, QString()) + QStringLiteral("_bad") + (csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}
