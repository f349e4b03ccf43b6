/*
 * Answers questions about a database's structure by walking metadata rows, or by opening a select
 * that returns no rows, and hands the answers back as string lists or a TTableInfo. SetConnection
 * comes first, since it also makes the dialect helper that composes full table names; without it
 * the metadata queries and statement texts throw. Database kinds adapt the result by overriding
 * the virtual methods: GetTableInfo reads the columns itself, then calls FillIndexes and
 * GetConstraints to complete the same object.
 */
#include "database/UDBDictionary.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBHelper.h"
#include "foundation/ULog.h"
#include "database/UTableInfo.h"
#include "platform/dac/Uni.h"

namespace {

// A column the provider does not report reads as empty text instead of failing, so callers treat
// "absent" and "empty" alike.
QString Text(const TUniMetaData &row, const char *column)
{
    TField *field = row.FindField(QLatin1String(column));
    return field ? field->AsString() : QString();
}

// The message carries the object's run-time class name, so it tells which kind lacks the
// operation. Being noreturn, it lets the value-returning methods below end without a return
// statement.
[[noreturn]] void RaiseNotProvided(const TObject &object, const char *operation)
{
    throw Exception(QStringLiteral("Class: ") + object.ClassName()
                    + QStringLiteral(" does not provide ") + QLatin1String(operation));
}

} // namespace

TDBDictionary::TDBDictionary() = default;

TDBDictionary::~TDBDictionary() = default;

void TDBDictionary::SetConnection(TUniConnection *connection)
{
    FConnection = connection;
    // The helper always follows the connection: a null connection drops it, and a new one replaces
    // it, so a reference obtained earlier from DBHelper() must not be kept across this call.
    FDbHelper = connection ? CreateDBHelperForKind(connection->ProviderName()) : nullptr;
}

TDBHelper &TDBDictionary::DBHelper() const
{
    if (!FDbHelper)
        throw Exception(QStringLiteral("TDBDictionary: no connection set."));
    return *FDbHelper;
}

TUniConnection &TDBDictionary::CheckedConnection() const
{
    if (!FConnection)
        throw Exception(QStringLiteral("TDBDictionary: no connection set."));
    return *FConnection;
}

// Unlike CheckedConnection, this and GetDatabase answer with empty text when no connection is set.
QString TDBDictionary::GetProviderName() const
{
    return FConnection ? FConnection->ProviderName() : QString();
}

QString TDBDictionary::GetDatabase() const
{
    return FConnection ? FConnection->Database() : QString();
}

bool TDBDictionary::SupportsSchema() const
{
    // The test is by exclusion: a provider name other than these three counts as having schemas.
    const QString provider = LowerCase(GetProviderName());
    return provider != QLatin1String("access") && provider != QLatin1String("sqlite")
           && provider != QLatin1String("dbf");
}

QString TDBDictionary::GetFullTableName(const QString &schema, const QString &table) const
{
    return DBHelper().GetFullTableName(schema, table);
}

QString TDBDictionary::GetSelectAllSql(const QString &schema, const QString &table) const
{
    return QStringLiteral("select * from ") + GetFullTableName(schema, table);
}

QString TDBDictionary::GetCountSql(const QString &schema, const QString &table) const
{
    return QStringLiteral("select count(1) from ") + GetFullTableName(schema, table);
}

QString TDBDictionary::GetDropTableSql(const QString &schema, const QString &table)
{
    return QStringLiteral("drop table ") + GetFullTableName(schema, table);
}

bool TDBDictionary::CanUseRecordCount(const QString &sql) const
{
    // DBHelper() throws when no connection is set, so the FConnection pointer passed on here is
    // not null.
    return DBHelper().CanUseRecordCount(FConnection, sql);
}

QString TDBDictionary::ToMetaDataName(const QString &name)
{
    return name;
}

QString TDBDictionary::GetConnectionName()
{
    RaiseNotProvided(*this, "GetConnectionName");
}

std::unique_ptr<TStringList> TDBDictionary::GetSchemaNames()
{
    RaiseNotProvided(*this, "GetSchemaNames");
}

QString TDBDictionary::GetDefaultSchemaName()
{
    RaiseNotProvided(*this, "GetDefaultSchemaName");
}

std::unique_ptr<TStringList> TDBDictionary::GetTableNames(const QString &)
{
    RaiseNotProvided(*this, "GetTableNames");
}

std::unique_ptr<TStringList> TDBDictionary::GetViewNames(const QString &)
{
    RaiseNotProvided(*this, "GetViewNames");
}

std::unique_ptr<TUniMetaData> TDBDictionary::NewMetaData(const QString &kind, const QString &schema,
                                                          const QString &table) const
{
    // The component comes back unopened, with its restrictions already in place; the caller opens
    // it and steps through to Eof.
    auto metaData = std::make_unique<TUniMetaData>(&CheckedConnection());
    metaData->SetMetaDataKind(kind);
    metaData->Restrictions().SetValues(QStringLiteral("TABLE_SCHEMA"), schema);
    metaData->Restrictions().SetValues(QStringLiteral("TABLE_NAME"), table);
    return metaData;
}

QString TDBDictionary::ColumnTypeText(const TUniMetaData &row, bool forTableInfo)
{
    const QString t = LowerCase(Text(row, "DATA_TYPE"));
    // Precision 10 and scale 2 give "decimal(10,2)". When the provider reports neither, the result
    // is "numeric(,)" or "decimal(,)", a form TDBFieldTypeMap has rules for.
    if (t == QLatin1String("decimal") || t == QLatin1String("numeric"))
        return t + QLatin1Char('(') + Text(row, "DATA_PRECISION") + QLatin1Char(',')
               + Text(row, "DATA_SCALE") + QLatin1Char(')');
    const bool sized = t == QLatin1String("varchar") || t == QLatin1String("nvarchar")
                       || t == QLatin1String("vargraphic") || t == QLatin1String("varbinary")
                       || (forTableInfo
                           && (t == QLatin1String("varchar2") || t == QLatin1String("nvarchar2")));
    if (sized) {
        QString length = Text(row, "DATA_LENGTH");
        // Only the variable-length types above get this translation; char and nchar below keep the
        // reported length as it is.
        if (forTableInfo && length == QLatin1String("-1"))
            length = QStringLiteral("MAX");
        return t + QLatin1Char('(') + length + QLatin1Char(')');
    }
    if (t == QLatin1String("char") || t == QLatin1String("nchar"))
        return t + QLatin1Char('(') + Text(row, "DATA_LENGTH") + QLatin1Char(')');
    return t;
}

std::unique_ptr<TStringList> TDBDictionary::GetDBFieldTypes(const QString &schema, const QString &table)
{
    const QString metaSchema = ToMetaDataName(schema);
    const QString metaTable = ToMetaDataName(table);
    TLog::Global()->Info(QStringLiteral("TDBDictionary.GetDBFieldTypes: ") + metaSchema
                         + QLatin1Char('.') + metaTable);
    auto result = std::make_unique<TStringList>();
    auto metaData = NewMetaData(QStringLiteral("Columns"), metaSchema, metaTable);
    metaData->Open();
    for (; !metaData->Eof(); metaData->Next())
        result->SetValues(Text(*metaData, "COLUMN_NAME"), ColumnTypeText(*metaData, false));
    return result;
}

std::unique_ptr<TTableInfo> TDBDictionary::GetTableInfo(const QString &schema, const QString &table)
{
    const QString metaSchema = ToMetaDataName(schema);
    const QString metaTable = ToMetaDataName(table);
    TLog::Global()->Info(QStringLiteral("TDBDictionary.GetTableInfo: ") + metaSchema
                         + QLatin1Char('.') + metaTable);
    auto info = std::make_unique<TTableInfo>();
    // The result keeps the names as the caller gave them, while the metadata is queried by the
    // mapped names.
    info->Schema = schema;
    info->TableName = table;

    auto metaData = NewMetaData(QStringLiteral("Columns"), metaSchema, metaTable);
    metaData->Open();
    for (; !metaData->Eof(); metaData->Next()) {
        const QString name = Text(*metaData, "COLUMN_NAME");
        info->Columns.Add(name);
        info->Types.Add(name + QLatin1Char('=') + ColumnTypeText(*metaData, true));
        // Only an explicit "0" marks a column as not null; an absent or different value adds no
        // line.
        if (Text(*metaData, "NULLABLE") == QLatin1String("0"))
            info->NotNull.Add(name + QLatin1Char('=') + TTableInfo::FlagText(true));
        const QString defaultValue = Text(*metaData, "DEFAULT_VALUE");
        if (!defaultValue.isEmpty())
            info->Defaults.Add(name + QLatin1Char('=') + defaultValue);
    }
    // Releases the column rows before FillIndexes opens metadata of its own on the same
    // connection.
    metaData.reset();

    // The unmapped names go in because FillIndexes applies ToMetaDataName itself; passing the
    // mapped ones would map them twice.
    FillIndexes(schema, table, *info);
    GetConstraints(schema, table, *info);
    return info;
}

// Works in two passes: the first records each index as UNIQUE or NON_UNIQUE, the second gathers
// its columns. The two lists are joined by index name, which is how GetUniqueColumns reads them.
void TDBDictionary::FillIndexes(const QString &schema, const QString &table, TTableInfo &info)
{
    auto indexes = NewMetaData(QStringLiteral("Indexes"), ToMetaDataName(schema), ToMetaDataName(table));
    indexes->Open();
    for (; !indexes->Eof(); indexes->Next()) {
        const bool unique = TTableInfo::IsTrueFlag(Text(*indexes, "UNIQUE"));
        info.IndexKinds.SetValues(Text(*indexes, "INDEX_NAME"),
                                  unique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE"));
    }
    indexes.reset();

    // Restricted by the names as given: the kinds' metadata names apply to
    // the index list only.
    auto columns = NewMetaData(QStringLiteral("IndexColumns"), schema, table);
    columns->Open();
    for (; !columns->Eof(); columns->Next()) {
        const QString indexName = Text(*columns, "INDEX_NAME");
        const QString column = Text(*columns, "COLUMN_NAME");
        // Rows arrive one per index column. The first row of an index starts its line and later
        // ones extend it, so rows (IX, A) and (IX, B) end as "IX=A,B", with columns in the order
        // the rows came.
        const int line = info.IndexColumns.IndexOfName(indexName);
        if (line < 0)
            info.IndexColumns.Add(indexName + QLatin1Char('=') + column);
        else
            info.IndexColumns.SetValueFromIndex(line, info.IndexColumns.ValueFromIndex(line)
                                                          + QLatin1Char(',') + column);
    }
}

// The base adds no constraints. GetTableInfo calls this last, so an override finds the columns and
// indexes already filled in.
void TDBDictionary::GetConstraints(const QString &, const QString &, TTableInfo &)
{
}

std::unique_ptr<TStringList> TDBDictionary::GetUniqueColumns(const QString &schema, const QString &table)
{
    // A scratch object: only its index lists get filled, which spares the column query of
    // GetTableInfo.
    TTableInfo info;
    info.Schema = schema;
    info.TableName = table;
    FillIndexes(schema, table, info);
    auto result = std::make_unique<TStringList>();
    for (int i = 0; i < info.IndexKinds.Count(); ++i) {
        if (info.IndexKinds.ValueFromIndex(i) != QLatin1String("UNIQUE"))
            continue;
        const QString columns = info.IndexColumns.Values(info.IndexKinds.Names(i));
        // A comma means the index spans several columns, and then no single one of them is known
        // to be unique: "IX=A" yields A, "IX=A,B" yields nothing.
        if (!columns.isEmpty() && !columns.contains(QLatin1Char(',')))
            result->Add(columns);
    }
    return result;
}

std::unique_ptr<TStringList> TDBDictionary::GetFieldNames(const QString &schema, const QString &table)
{
    auto result = std::make_unique<TStringList>();
    QString sql;
    {
        TUniQuery query;
        try {
            // The condition is never true, so the server describes the columns without sending
            // rows. The text is built inside the try because composing it can throw as well.
            sql = GetSelectAllSql(schema, table) + QStringLiteral(" where 1=0");
            query.SetConnection(&CheckedConnection());
            // With no rows to come, a forward-only query and the smallest fetch size are enough.
            query.SetUniDirectional(true);
            query.SetFetchRows(1);
            query.SetSQL(sql);
            query.Open();
            for (int i = 0; i < query.FieldCount(); ++i)
                result->Add(query.Fields(i)->FieldName());
        } catch (const std::exception &) {
            // A table that cannot be read simply has no field names here.
        }
    }
    // Logged after the inner block has destroyed the query, and also when reading failed; sql is
    // empty if the statement could not be built.
    TLog::Global()->Info(QStringLiteral("TDBDictionary.GetFieldNames: ") + sql);
    return result;
}
