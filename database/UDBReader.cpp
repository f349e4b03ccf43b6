/*
 * Answers what can be said about a database source without reading it: counts, a description and
 * the path for rejected rows. The counts come from protected members that this class only
 * initialises, so a subclass has to fill them.
 */
#include "database/UDBReader.h"

#include "platform/rtl/SysUtils.h"
#include "foundation/UFileUtil.h"
#include "foundation/USystemUtil.h"

TDBReader::TDBReader() = default;
TDBReader::~TDBReader() = default;

int TDBReader::RowCount() const
{
    return RecordCount;
}

int TDBReader::ColumnCount() const
{
    return int(FFieldNames.size());
}

QString TDBReader::GetSourceDescription() const
{
    // Only the exact word "Table" selects the table form; an unset SourceType is described as a
    // query.
    if (SourceType != QLatin1String("Table"))
        return QStringLiteral("From Query: ") + Sql;
    if (!SchemaName.isEmpty())
        return QStringLiteral("From Table: ") + SchemaName + QLatin1Char('.') + TableName;
    return QStringLiteral("From Table: ") + TableName;
}

QString BadFileNameOfTable(const QString &tableName)
{
    // "Muffin/Bread" becomes "muffin_bread_bad.csv", and names that differ only in case share one
    // file.
    QString name = LowerCase(tableName);
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == '/' || u == '\\' || u == ':' || u == '*' || u == '?' || u == '"' || u == '<'
            || u == '>' || u == '|')
            c = QLatin1Char('_');
    }
    return name + QStringLiteral("_bad.csv");
}

QString TDBReader::GetBadFileName() const
{
    const QString folder = DocumentsFolder() + PathDelim + QStringLiteral("Tarnwick");
    // The bad rows hold the source's values: a folder made for them is
    // owner-only when the source file is.
    if (!DirectoryExists(folder)) {
        // Reached only for a missing folder; an existing one keeps its access rights.
        if (IsReadableByOthers(GetSourceFileName()))
            CreateDir(folder);
        else
            ForceOwnerOnlyFolders(folder);
    }
    // A query source has no table name, so its file is plain "_bad.csv".
    return folder + PathDelim + BadFileNameOfTable(TableName);
}
