/*
 * Turns a field type name into a column type word for one of eight target kinds. The constructor
 * splits one static grid into a table per kind, SelectDBType points FChosen at one of these, and
 * MapType reads from it. A kind has to be selected before mapping. FChosen points to an element of
 * FTables, so that list must not change after construction.
 */
#include "database/UFieldKindTypeMap.h"

#include "database/UDBImportSettings.h"
#include "database/UDBUtil.h"

namespace {

// One row per field kind, one column per kind in KindNames() order; an
// empty cell means the kind has no line for it.
struct TKindRow
{
    const char *FieldKind;
    const char *Types[8];
};

// A new kind needs its name in KindNames() and a cell in each row at the same position, and the
// Types array must grow with it.
const TKindRow KindRows[] = {
    {"integer", {"integer", "int", "number", "bigint", "integer", "integer", "integer", "integer"}},
    {"largeint", {"number", "bigint", "number", "bigint", "bigint", "bigint", "bigint", "numeric"}},
    {"bytes", {"longbinary", "binary", "blob", "binary", "graphic(127)", "bit(127)", "string", "varchar(254)"}},
    {"boolean", {"yesno", "bit", "number(1)", "boolean", "smallint", "boolean", "boolean", "logical"}},
    {"string", {"text(255)", "varchar(255)", "varchar2(255)", "varchar(255)", "varchar(255)", "varchar(255)",
                "varchar(255)", "varchar(254)"}},
    {"datetime", {"datetime", "datetime", "date", "datetime", "date", "timestamp", "datetime", "datetime"}},
    {"date", {"date", "datetime", "date", "date", "date", "date", "date", "date"}},
    {"time", {"time", "datetime", "date", "time", "time", "time", "time", "datetime"}},
    {"timestamp", {"timestamp", "datetime", "timestamp", "timestamp", "timestamp", "timestamp", "timestamp",
                   "datetime"}},
    {"float", {"number", "float", "number", "float", "double", "numeric", "double", "float"}},
    {"blob", {"longbinary", "varbinary(MAX)", "blob", "longblob", "blob", "bytea", "blob", "blob"}},
    {"widestring", {"text(255)", "nvarchar(255)", "nvarchar2(255)", "varchar(255)", "vargraphic(255)",
                    "varchar(255)", "vargraphic(255)", "varchar(254)"}},
    {"memo", {"memo", "varchar(MAX)", "clob", "longtext", "blob", "text", "text", "memo"}},
    {"unknown", {"text(255)", "varchar(255)", "varchar2(255)", "varchar(255)", "varchar(255)", "varchar(255)",
                 "varchar(255)", "varchar(254)"}},
    {"guid", {"", "uniqueidentifier", "", "", "", "", "", ""}},
};

} // namespace

TFieldKindTypeMap::TFieldKindTypeMap()
{
    const QStringList kinds = KindNames();
    for (int k = 0; k < kinds.size(); ++k) {
        TTypeTable table;
        for (const TKindRow &row : KindRows) {
            const QString type = QString::fromLatin1(row.Types[k]);
            // A skipped cell leaves the kind without that line, so MapType falls back to
            // "unknown": guid gives uniqueidentifier for mssql but varchar2(255) for oracle.
            if (!type.isEmpty())
                table.Add(QString::fromLatin1(row.FieldKind), type);
        }
        FTables.append(table);
    }
}

TFieldKindTypeMap::~TFieldKindTypeMap() = default;

QStringList TFieldKindTypeMap::KindNames()
{
    return {QStringLiteral("access"), QStringLiteral("mssql"), QStringLiteral("oracle"),
            QStringLiteral("mysql"),  QStringLiteral("db2"),   QStringLiteral("postgres"),
            QStringLiteral("sqlite"), QStringLiteral("dbf")};
}

const TTypeTable *TFieldKindTypeMap::Table(const QString &kind) const
{
    // The position in KindNames() is also the index into FTables; a name not found there gives -1
    // and so a null table.
    const int k = int(KindNames().indexOf(NormalizeDBType(kind).toLower()));
    return k < 0 ? nullptr : &FTables[k];
}

void TFieldKindTypeMap::SelectDBType(const QString &kind)
{
    // Kept as passed, not normalised; FChosen moves only when a table is found.
    FDbType = kind;
    if (const TTypeTable *table = Table(kind))
        FChosen = table;
}

QString TFieldKindTypeMap::MapType(const QString &fieldTypeName) const
{
    if (!FChosen)
        return QString();
    QString fieldKind = fieldTypeName.toLower();
    // ftWideString becomes widestring. This takes out each "ft" in the name, not only a leading
    // one, so no field kind in the grid may contain these two letters.
    fieldKind.remove(QStringLiteral("ft"));
    if (fieldKind == QLatin1String("string")) {
        // Read on each call, and only for string: widestring and memo go to the chosen table.
        const QString defaultType = TDBImportSettings::DefaultFieldType();
        if (!defaultType.isEmpty())
            return defaultType;
    }
    if (FChosen->Contains(fieldKind))
        return FChosen->Value(fieldKind);
    return FChosen->Value(QStringLiteral("unknown"));
}
