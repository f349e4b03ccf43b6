/*
 * Presents one database table as the source of a copy: it loads the schema, table and column
 * choice, reads the table's structure, and gives the reader its select statement. The schema
 * options own the schema name, and the table options hold a copy that has to follow it.
 * ValidateColumns ties the chosen names to the table's real columns, and the statement for the
 * copy is built from the selected names. Connection, database kind and reader all come from the
 * source side taken in the constructor.
 */
#include "wizards/models/UTableSourceOptions.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBHelper.h"
#include "database/UDBReader.h"
#include "wizards/models/UDBSide.h"
#include "wizards/models/UDBTableStruct.h"
#include "wizards/models/USessionNameCheck.h"
#include "wizards/models/USourceSchemaOptions.h"
#include "wizards/models/USourceTableOptions.h"
#include "foundation/UStringUtil.h"

// The helper, which quotes names and builds the full table name, is made for the side's database
// kind, so FSide has to be set before it.
TTableSourceOptions::TTableSourceOptions()
    : FSide(&RequireSourceDBSide()), FSchemaOptions(std::make_unique<TSourceSchemaOptions>()),
      FTableOptions(std::make_unique<TSourceTableOptions>()), FHelper(CreateDBHelperForKind(FSide->DBType))
{
    FTableOptions->SchemaName = FSchemaOptions->SchemaName;
}

TTableSourceOptions::~TTableSourceOptions() = default;

TDBTableStruct *TTableSourceOptions::DBTableStruct() const
{
    // The cast is unchecked and relies on CreateTableStruct making a TDBTableStruct; change the
    // two together.
    return static_cast<TDBTableStruct *>(TableStruct());
}

TDBReader *TTableSourceOptions::DBReader() const
{
    // A missing reader stays null through the cast, and ConfigReader tests for that.
    return static_cast<TDBReader *>(Reader());
}

QString TTableSourceOptions::GetSchemaName() const
{
    return FSchemaOptions->SchemaName;
}

QString TTableSourceOptions::GetTableName() const
{
    return FTableOptions->TableName;
}

void TTableSourceOptions::SetSchemaName(const QString &name)
{
    // Both copies of the schema name change together; setting just one would let the table options
    // disagree with the name used in the SQL.
    FSchemaOptions->SchemaName = name;
    FTableOptions->SchemaName = name;
}

QString TTableSourceOptions::GetDBType() const
{
    return FSide->DBType;
}

void TTableSourceOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TSourceOptions::SaveToFile(fileName, sectionName);
    FSchemaOptions->SaveToFile(fileName, sectionName);
    FTableOptions->SaveToFile(fileName, sectionName);
}

void TTableSourceOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TSourceOptions::LoadFromFile(fileName, sectionName);
    // The names are checked as soon as they are loaded, because GetSelectSql later puts them into
    // a statement.
    CheckSessionNames(SelectedColumnNames, QStringLiteral("source column"), QStringLiteral("SelectedColumnNames"),
                      fileName);
    FSchemaOptions->LoadFromFile(fileName, sectionName);
    FTableOptions->LoadFromFile(fileName, sectionName);
    // This must follow both loads: the schema options have the last word over what the table
    // options read.
    FTableOptions->SchemaName = FSchemaOptions->SchemaName;
    FTableOptions->ShowViews = FSchemaOptions->ShowViews;
    // Runs last because it fills the selected names only when the load above left them empty.
    LoadUnloadFields(fileName, sectionName);
}

void TTableSourceOptions::LoadUnloadFields(const QString &fileName, const QString &sectionName)
{
    // Applies only to a section called "unload", in upper or lower case, and never overrides names
    // already loaded.
    if (LowerCase(sectionName) != QLatin1String("unload") || !SelectedColumnNames.isEmpty())
        return;
    TIniFile ini(fileName);
    // Read as written: the whole value may begin and end with a quote of
    // its first and last name.
    QString text = Trim(ini.ReadRawString(sectionName, QStringLiteral("SelectedFields"), QString()));
    QString key = QStringLiteral("SelectedFields");
    if (text.isEmpty()) {
        text = Trim(ini.ReadRawString(sectionName, QStringLiteral("UnloadFields"), QString()));
        key = QStringLiteral("UnloadFields");
    }
    if (text.isEmpty())
        return;
    QStringList names;
    // The quotes are taken off name by name: "Order ID","Name" gives Order ID and Name.
    for (const QString &name : SplitText(text, QLatin1Char(',')))
        names << DequoteText(name, QLatin1Char('"'));
    CheckSessionNames(names, QStringLiteral("source column"), key, fileName);
    SelectedColumnNames = names;
}

bool TTableSourceOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TTableSourceOptions>(other);
    return FSchemaOptions->IsEqual(that.FSchemaOptions.get()) && FTableOptions->IsEqual(that.FTableOptions.get())
           && TSourceOptions::IsEqual(other);
}

QString TTableSourceOptions::GetDescription() const
{
    // Before a structure exists the two headings are still written, with nothing under them.
    const TTableStruct *table = TableStruct();
    const QString types = table ? table->GetFieldTypes().Text() : QString();
    const QString dbTypes = table ? table->FieldDBTypes.Text() : QString();
    return TSourceOptions::GetDescription() + CRLF + QStringLiteral("Source Field Type:") + CRLF + types + CRLF
           + QStringLiteral("Source Field DB Type:") + CRLF + dbTypes;
}

std::unique_ptr<TTableStruct> TTableSourceOptions::CreateTableStruct()
{
    auto table = std::make_unique<TDBTableStruct>();
    table->SetDBObject(FSide);
    return table;
}

TDataReader *TTableSourceOptions::DataReader()
{
    return Reader();
}

std::unique_ptr<TDataReader> TTableSourceOptions::CreateDataReader()
{
    return FSide->RequireConvertFactory().CreateReader();
}

QString TTableSourceOptions::GetFullTableName() const
{
    return FHelper->GetFullTableName(GetSchemaName(), GetTableName());
}

void TTableSourceOptions::ConfigReader(const QString &sql)
{
    TDBReader *reader = DBReader();
    if (!reader)
        throw Exception(QStringLiteral("TTableSourceOptions: no data reader for ") + GetSourceText());
    reader->SourceType = QStringLiteral("Table");
    reader->SchemaName = GetSchemaName();
    reader->TableName = GetTableName();
    reader->Sql = sql;
    // Both item names are set to the table name whenever the reader is configured, whichever
    // statement it is given.
    ItemNameText = GetTableName();
    SecondItemNameText = GetTableName();
}

void TTableSourceOptions::ConfigDataReader()
{
    ConfigReader(GetSelectSql());
}

// Selects every column, so unlike ConfigDataReader it does not depend on a column choice having
// been made.
void TTableSourceOptions::PrepareDataReader()
{
    ConfigReader(QStringLiteral("select * from ") + GetFullTableName());
}

void TTableSourceOptions::ApplySelectedNames()
{
    TDBTableStruct *table = DBTableStruct();
    // The old structure is dropped and the new schema and table names are set before FillStruct,
    // which would otherwise work with those of the previous table.
    table->Clear();
    table->SchemaName = GetSchemaName();
    table->TableName = GetTableName();
    table->FillStruct();
    // While the origin columns are unknown there is nothing to choose from, and the structure
    // stays as FillStruct read it.
    if (!OriginColumns.isEmpty())
        table->SetFieldNames(GetSelectedColumnNames());
}

void TTableSourceOptions::ValidateColumns()
{
    // Stored names decide over stored positions, since the table's columns may have moved. With
    // origin columns A, B, C and chosen names C, A, the indexes become 2, 0.
    if (!SelectedColumnNames.isEmpty() && !OriginColumns.isEmpty()) {
        QList<int> indexes;
        for (const QString &name : SelectedColumnNames) {
            const int index = IndexOfOriginColumn(name);
            if (index < 0)
                throw Exception(QStringLiteral("The column \"") + name
                                + QStringLiteral("\" chosen in the session is not among the columns of ")
                                + GetSourceText() + QStringLiteral("."));
            indexes << index;
        }
        // Assigned only when every name was found, so an unknown name leaves the earlier indexes
        // untouched.
        SelectedColumnIndexes = indexes;
    }
    // The base check comes after the indexes are rebuilt, so that it sees the new ones.
    TSourceOptions::ValidateColumns();
}

QString TTableSourceOptions::GetSourceText() const
{
    QString table = GetTableName();
    if (!GetSchemaName().isEmpty())
        table = GetSchemaName() + QLatin1Char('.') + table;
    return QStringLiteral("DB: ") + FSide->ConnectionName() + QStringLiteral(", Table: ") + table;
}

QString TTableSourceOptions::GetItemName() const
{
    return GetTableName();
}

void TTableSourceOptions::SetItemName(const QString &name)
{
    // The reader takes its table from the options, while the two item names are separate copies,
    // so all three are set together.
    FTableOptions->TableName = name;
    ItemNameText = name;
    SecondItemNameText = name;
}

// Parameters are ignored: setting one has no effect, and GetParam answers with an empty string for
// any name.
void TTableSourceOptions::SetParam(const QString &, const QString &) {}

QString TTableSourceOptions::GetParam(const QString &) const
{
    return QString();
}

QString TTableSourceOptions::GetSelectSql() const
{
    return QStringLiteral("select ") + FHelper->QuoteNames(GetSelectedColumnNames()) + QStringLiteral(" from ")
           + GetFullTableName();
}
