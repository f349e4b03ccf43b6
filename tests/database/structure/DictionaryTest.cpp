// The Access dictionary against a real database file: tables and views in
// order, column types and flags, indexes, unique columns, the key guess and
// the statement texts.
#include "StructureFixture.h"

#include "platform/rtl/Classes.h"
#include "database/access/UAccessDBDictionary.h"
#include "database/access/UAccessStructureClassInit.h"
#include "database/UDBHelper.h"
#include "foundation/ULog.h"
#include "database/UTableInfo.h"

#include <gtest/gtest.h>

using structuretest::DatabaseFile;

namespace {

// Collects what the dictionary logs while a test runs.
class LogCapture
{
public:
    // The appender is registered by address with the global log, so it sees messages from any code
    // that logs while this object lives.
    LogCapture() { TLog::Global()->AddAppender(&m_appender); }
    // Has to happen before m_appender is destroyed; otherwise the global log would keep a pointer
    // to a dead object and write to it in a later test.
    ~LogCapture() { TLog::Global()->RemoveAppender(&m_appender); }
    // Matches any part of the collected text, so a caller can pass a fragment without knowing how
    // the log formats its lines.
    bool Has(const QString &text) const { return m_appender.GetText().contains(text); }
    int Count(const QString &text) const { return int(m_appender.GetText().count(text)); }

private:
    TMemoryLogAppender m_appender;
};

// One database file serves the whole suite, while each test gets its own dictionary. The tests
// only read from the file; one that changed it would alter what the others find.
class AccessDictionary : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAccessStructureClasses();
        db = new DatabaseFile();
        // One column for each type the dictionary has to name, with ID as a counter and
        // single-column primary key. ID and Name are the only columns declared not null, which
        // TableInfoOfOrders relies on.
        db->Exec(QStringLiteral(
            "create table [Orders] (\r\n[ID] Counter not null ,\r\n[Name] Text(50) not null ,\r\n"
            "[Amount] Currency,\r\n[Price] Numeric(10,2),\r\n[Notes] Memo,\r\n[Created] DateTime,\r\n"
            "[Paid] YesNo,\r\n[Photo] LongBinary,\r\n[Code] Binary(8),\r\n[Uid] Guid,\r\n"
            "CONSTRAINT [pk_Orders] PRIMARY KEY([ID])\r\n)"));
        // The three indexes differ on purpose: unique over one column, unique over two, and not
        // unique. GetUniqueColumns may report a column only for the first shape.
        db->Exec(QStringLiteral("create unique index [ix_name] on [Orders] ([Name])"));
        db->Exec(QStringLiteral("create unique index [ix_pair] on [Orders] ([Amount],[Price])"));
        db->Exec(QStringLiteral("create index [ix_created] on [Orders] ([Created])"));
        // A key over two columns, neither of them called ID, as the counterpart to the key of
        // Orders.
        db->Exec(QStringLiteral(
            "create table [Order Details] ([OrderID] Integer not null, [ProductID] Integer not null, "
            "[Quantity] Integer, CONSTRAINT [pk_OrderDetails] PRIMARY KEY([OrderID],[ProductID]))"));
        // The lower-case name shows the sort order: by character code alpha would come last, after
        // Sales (2020), but ignoring case it comes first. The table also has no key, index or
        // not-null column.
        db->Exec(QStringLiteral("create table [alpha] ([Code] Text(10), [Label] Text(20))"));
        db->Exec(QStringLiteral("create table [Empty Table] ([a] Integer, [b] Text(5))"));
        db->Exec(QStringLiteral("create table [Sales (2020)] ([Region] Text(30))"));
        db->Exec(QStringLiteral("create view [Order View] as select [ID], [Name] from [Orders]"));
    }

    static void TearDownTestSuite()
    {
        // The database is created with new in SetUpTestSuite and is released here, after the last
        // test of the suite has destroyed its dictionary.
        delete db;
        db = nullptr;
    }

    // The dictionary gets a plain pointer; the connection still belongs to the shared
    // DatabaseFile, which outlives every fixture object.
    void SetUp() override { dictionary.SetConnection(db->connection.get()); }

    static DatabaseFile *db;
    TAccessDBDictionary dictionary;
};

DatabaseFile *AccessDictionary::db = nullptr;

// The view must be missing from the table list and appear in its own. Order Details sorts before
// Orders because a blank comes before the letter s.
TEST_F(AccessDictionary, TablesAndViewsSortedIgnoringCase)
{
    EXPECT_EQ(dictionary.GetTableNames(QString())->ToStringList(),
              QStringList({"alpha", "Empty Table", "Order Details", "Orders", "Sales (2020)"}));
    EXPECT_EQ(dictionary.GetViewNames(QString())->ToStringList(), QStringList({"Order View"}));
    EXPECT_TRUE(dictionary.GetSchemaNames()->IsEmpty());
    EXPECT_EQ(dictionary.GetDefaultSchemaName(), QString());
}

// The declared words come back in the driver's spelling, for example Text(50) as varchar(50) and
// YesNo as bit. Numeric keeps precision and scale, while Binary(8) is reported without its length.
TEST_F(AccessDictionary, ColumnTypesInAccessWords)
{
    LogCapture log;
    EXPECT_EQ(dictionary.GetDBFieldTypes(QString(), QStringLiteral("Orders"))->ToStringList(),
              QStringList({"ID=counter", "Name=varchar(50)", "Amount=currency", "Price=numeric(10,2)",
                           "Notes=longchar", "Created=datetime", "Paid=bit", "Photo=longbinary", "Code=binary",
                           "Uid=guid"}));
    // The part before the dot in the logged name is the schema, which is empty here, hence
    // .Orders.
    EXPECT_TRUE(log.Has(QStringLiteral("TDBDictionary.GetDBFieldTypes: .Orders")));
}

// Checks the complete structure record that the mapper and the table creator work from: columns,
// types, flags, key and both index lists.
TEST_F(AccessDictionary, TableInfoOfOrders)
{
    LogCapture log;
    std::unique_ptr<TTableInfo> info = dictionary.GetTableInfo(QString(), QStringLiteral("Orders"));
    EXPECT_EQ(info->TableName, QStringLiteral("Orders"));
    EXPECT_EQ(info->Columns.ToStringList(), QStringList({"ID", "Name", "Amount", "Price", "Notes", "Created",
                                                         "Paid", "Photo", "Code", "Uid"}));
    EXPECT_EQ(info->Types.Values(QStringLiteral("Price")), QStringLiteral("numeric(10,2)"));
    EXPECT_TRUE(info->IsNotNull(QStringLiteral("Name")));
    EXPECT_TRUE(info->IsNotNull(QStringLiteral("ID")));
    EXPECT_FALSE(info->IsNotNull(QStringLiteral("Amount")));
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("ID")));
    EXPECT_EQ(info->PrimaryKey.Count(), 1);
    // ID is numbered by the database, yet it is not listed here. For Access the type word counter
    // carries that fact, so code looking for numbering has to look at Types as well.
    EXPECT_TRUE(info->AutoIncrement.IsEmpty());
    EXPECT_EQ(info->IndexKinds.Values(QStringLiteral("ix_name")), QStringLiteral("UNIQUE"));
    EXPECT_EQ(info->IndexKinds.Values(QStringLiteral("ix_created")), QStringLiteral("NON_UNIQUE"));
    // The columns of an index are one text, joined by commas without blanks and in index order.
    // Code that splits or compares it depends on that form.
    EXPECT_EQ(info->IndexColumns.Values(QStringLiteral("ix_pair")), QStringLiteral("Amount,Price"));
    EXPECT_EQ(info->IndexColumns.Values(QStringLiteral("ix_name")), QStringLiteral("Name"));
    EXPECT_TRUE(log.Has(QStringLiteral("TDBDictionary.GetTableInfo: .Orders")));
    EXPECT_TRUE(log.Has(QStringLiteral("TAccessDBDictionary.GetConstraints: .Orders")));
    // For Orders the key on ID is accompanied by this log line; the composite key test checks that
    // it does not appear there.
    EXPECT_TRUE(log.Has(QStringLiteral("TAccessDBDictionary.GetConstraints: guess pk is id column.")));
}

// Both key columns must be flagged one by one, and the plain column beside them must not be. The
// ID guess has no part in it, as the log shows.
TEST_F(AccessDictionary, CompositeKeyMarksEveryKeyColumn)
{
    LogCapture log;
    std::unique_ptr<TTableInfo> info = dictionary.GetTableInfo(QString(), QStringLiteral("Order Details"));
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("OrderID")));
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("ProductID")));
    EXPECT_FALSE(info->IsPrimaryKey(QStringLiteral("Quantity")));
    EXPECT_FALSE(log.Has(QStringLiteral("guess pk is id column")));
}

// Absence shows as empty lists in a valid record, so callers can read them without a special case
// for a table that has no key or index.
TEST_F(AccessDictionary, TableWithoutKeyHasNone)
{
    std::unique_ptr<TTableInfo> info = dictionary.GetTableInfo(QString(), QStringLiteral("alpha"));
    EXPECT_TRUE(info->PrimaryKey.IsEmpty());
    EXPECT_TRUE(info->IndexKinds.IsEmpty());
    EXPECT_TRUE(info->NotNull.IsEmpty());
}

TEST_F(AccessDictionary, UniqueColumnsAreSingleColumnUniqueIndexes)
{
    const QStringList unique = dictionary.GetUniqueColumns(QString(), QStringLiteral("Orders"))->ToStringList();
    EXPECT_TRUE(unique.contains(QStringLiteral("Name")));
    // No separate index was created over ID, so it can only be here because of its primary key.
    EXPECT_TRUE(unique.contains(QStringLiteral("ID")));
    EXPECT_FALSE(unique.contains(QStringLiteral("Created")));
    // Guards against the two-column index ix_pair being reported as one entry reading
    // Amount,Price.
    for (const QString &column : unique)
        EXPECT_FALSE(column.contains(QLatin1Char(','))) << column.toStdString();
}

// The names come from the description of a result set, so a table without rows still gives all its
// columns. The second name shows that blanks and parentheses survive the quoting.
TEST_F(AccessDictionary, FieldNamesOfAnEmptyTable)
{
    EXPECT_EQ(dictionary.GetFieldNames(QString(), QStringLiteral("Empty Table"))->ToStringList(),
              QStringList({"a", "b"}));
    EXPECT_EQ(dictionary.GetFieldNames(QString(), QStringLiteral("Sales (2020)"))->ToStringList(),
              QStringList({"Region"}));
}

// A failed lookup gives an empty list and a log entry instead of an exception. The logged
// statement shows the method: where 1=0 selects no rows but would still describe the columns.
TEST_F(AccessDictionary, FieldNamesOfAMissingTableAreEmptyAndLogged)
{
    LogCapture log;
    EXPECT_TRUE(dictionary.GetFieldNames(QString(), QStringLiteral("Missing"))->IsEmpty());
    EXPECT_TRUE(log.Has(QStringLiteral("TDBDictionary.GetFieldNames: select * from [Missing] where 1=0")));
    // A name that cannot be quoted is no statement error either.
    EXPECT_TRUE(dictionary.GetFieldNames(QString(), QStringLiteral("a]b"))->IsEmpty());
}

// The table name is quoted in each text, and the empty schema adds neither a dot nor a prefix.
TEST_F(AccessDictionary, StatementTexts)
{
    EXPECT_EQ(dictionary.GetSelectAllSql(QString(), QStringLiteral("T")), QStringLiteral("select * from [T]"));
    EXPECT_EQ(dictionary.GetCountSql(QString(), QStringLiteral("T")), QStringLiteral("select count(1) from [T]"));
    EXPECT_EQ(dictionary.GetDropTableSql(QString(), QStringLiteral("T")), QStringLiteral("drop table [T]"));
    EXPECT_TRUE(dictionary.CanUseRecordCount(QStringLiteral("select * from [T]")));
}

// An Access database is a file, so the file name answers for both the database and the connection
// name.
TEST_F(AccessDictionary, ConnectionAnswers)
{
    EXPECT_EQ(dictionary.GetProviderName(), QStringLiteral("Access"));
    EXPECT_EQ(dictionary.GetDatabase(), db->fileName);
    EXPECT_EQ(dictionary.GetConnectionName(), db->fileName);
    EXPECT_FALSE(dictionary.SupportsSchema());
    EXPECT_EQ(dictionary.DBHelper().ClassName(), QStringLiteral("TAccessDBHelper"));
}

TEST_F(AccessDictionary, SupportsSchemaComparesLowerCase)
{
    // Only the provider name is set and the connection is not opened, so the answer must come from
    // the name alone. Declared before the dictionary, it is also destroyed after it.
    TUniConnection upper;
    upper.SetProviderName(QStringLiteral("ACCESS"));
    TAccessDBDictionary other;
    other.SetConnection(&upper);
    EXPECT_FALSE(other.SupportsSchema());
}

// Here a failure has to be thrown, unlike in GetFieldNames: an empty table list or structure would
// look like a real answer about the database.
TEST_F(AccessDictionary, MetadataErrorsReachTheCaller)
{
    auto closed = testsupport::AccessConnection(db->fileName);
    TAccessDBDictionary other;
    other.SetConnection(closed.get());
    EXPECT_THROW(other.GetTableInfo(QString(), QStringLiteral("Orders")), std::exception);
    EXPECT_THROW(other.GetTableNames(QString()), std::exception);
}

} // namespace
