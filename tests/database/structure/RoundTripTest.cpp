// Statements built by the Access table creator, run on a real database file
// and read back through the dictionary.
#include "StructureFixture.h"

#include "platform/rtl/Classes.h"
#include "database/access/UAccessDBDictionary.h"
#include "database/access/UAccessStructureClassInit.h"
#include "database/access/UAccessTableCreator.h"
#include "database/UDBImportSettings.h"
#include "database/UTableInfo.h"

#include <gtest/gtest.h>

using structuretest::DatabaseFile;

using structuretest::AddColumn;
using structuretest::AddIndex;

namespace {

// Creates tables in a fresh Access file and compares what the dictionary reads back with what was
// described. A test fills a TTableInfo, CreateAndRead builds and runs the statements, and a second
// TTableInfo then comes from the file itself, so the checks see what the database really stored.
// Creator and dictionary work over the one connection of db, and SetUp has to wire them first. Two
// tests look at the executor's recorded statements instead of reading back.
class CreatorRoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAccessStructureClasses();
        // The settings are shared by the whole process; a default type left over from elsewhere
        // would change columns that are given no type.
        TDBImportSettings::Clear();
        creator.SetSqlExecutor(db.executor.get());
        dictionary.SetConnection(db.connection.get());
    }

    std::unique_ptr<TTableInfo> CreateAndRead(TTableInfo &info)
    {
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed creation
        // is only recorded and the read is still tried.
        EXPECT_TRUE(creator.CreateTable(&info));
        return dictionary.GetTableInfo(QString(), info.TableName);
    }

    // Declared first and so destroyed last: creator and dictionary hold plain pointers into it.
    DatabaseFile db;
    TAccessTableCreator creator;
    TAccessDBDictionary dictionary;
};

TEST_F(CreatorRoundTrip, OrdersWithEveryDialogType)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Orders");
    AddColumn(info, QStringLiteral("ID"), QStringLiteral("AutoNumber"), false, true);
    AddColumn(info, QStringLiteral("Name"), QStringLiteral("Text(50)"), true);
    AddColumn(info, QStringLiteral("Notes"), QStringLiteral("Memo"));
    AddColumn(info, QStringLiteral("Amount"), QStringLiteral("Currency"));
    AddColumn(info, QStringLiteral("Weight"), QStringLiteral("Number"));
    AddColumn(info, QStringLiteral("Count"), QStringLiteral("Integer"));
    AddColumn(info, QStringLiteral("Created"), QStringLiteral("Date/Time"));
    AddColumn(info, QStringLiteral("Paid"), QStringLiteral("Yes/No"));
    AddColumn(info, QStringLiteral("Photo"), QStringLiteral("OLE Object"));
    // With an empty type AddColumn writes no Types entry, and the creator falls back to its
    // default Text(255), read back as varchar(255).
    AddColumn(info, QStringLiteral("Free"), QString());
    AddIndex(info, QStringLiteral("ix_name"), QStringLiteral("Name"), true);
    AddIndex(info, QStringLiteral("ix_amount_count"), QStringLiteral("Amount,Count"), false);

    std::unique_ptr<TTableInfo> read = CreateAndRead(info);
    EXPECT_EQ(read->Columns.ToStringList(), info.Columns.ToStringList());
    // The dictionary answers in the database's own type words, not in those of the description:
    // AutoNumber was created as Counter and returns as counter, Number returns as double, Yes/No
    // as bit.
    EXPECT_EQ(read->Types.ToStringList(),
              QStringList({"ID=counter", "Name=varchar(50)", "Notes=longchar", "Amount=currency", "Weight=double",
                           "Count=integer", "Created=datetime", "Paid=bit", "Photo=longbinary", "Free=varchar(255)"}));
    EXPECT_TRUE(read->IsPrimaryKey(QStringLiteral("ID")));
    EXPECT_TRUE(read->IsNotNull(QStringLiteral("Name")));
    EXPECT_FALSE(read->IsNotNull(QStringLiteral("Notes")));
    EXPECT_EQ(read->IndexKinds.Values(QStringLiteral("ix_name")), QStringLiteral("UNIQUE"));
    EXPECT_EQ(read->IndexColumns.Values(QStringLiteral("ix_amount_count")), QStringLiteral("Amount,Count"));
    EXPECT_EQ(read->IndexKinds.Values(QStringLiteral("ix_amount_count")), QStringLiteral("NON_UNIQUE"));
}

// The key and the indexes of a table whose name holds blanks and parentheses.
TEST_F(CreatorRoundTrip, NameWithParenthesesGetsKeyAndIndexes)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Sales (2020)");
    AddColumn(info, QStringLiteral("Code"), QStringLiteral("Text(10)"), false, true);
    AddColumn(info, QStringLiteral("Region (EU)"), QStringLiteral("Text(30)"));
    AddIndex(info, QStringLiteral("ix Region (EU)"), QStringLiteral("Region (EU)"), false);
    std::unique_ptr<TTableInfo> read = CreateAndRead(info);
    EXPECT_TRUE(read->IsPrimaryKey(QStringLiteral("Code")));
    // Code was added without a not-null mark; being the key is what makes it not null.
    EXPECT_TRUE(read->IsNotNull(QStringLiteral("Code")));
    // Index names lose their blanks, so "ix Region (EU)" is stored as "ixRegion(EU)", while table
    // and column names keep theirs.
    EXPECT_EQ(read->IndexColumns.Values(QStringLiteral("ixRegion(EU)")), QStringLiteral("Region (EU)"));
}

TEST_F(CreatorRoundTrip, ColumnNamedLikeTheKeyClauseKeepsItsKey)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Keys");
    AddColumn(info, QStringLiteral("Primary Keys"), QStringLiteral("Integer"), false, true);
    AddColumn(info, QStringLiteral("Value"), QStringLiteral("Text(10)"));
    std::unique_ptr<TTableInfo> read = CreateAndRead(info);
    EXPECT_TRUE(read->IsPrimaryKey(QStringLiteral("Primary Keys")));
    // Guards against the key mark landing on a neighbouring column.
    EXPECT_FALSE(read->IsPrimaryKey(QStringLiteral("Value")));
}

TEST_F(CreatorRoundTrip, RenamedDuplicateKeepsTypeAndFlags)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Twice");
    AddColumn(info, QStringLiteral("ID"), QStringLiteral("Counter"), false, true);
    // Differs from "ID" only in letter case, which counts as a duplicate, so it is created as
    // "id_2".
    AddColumn(info, QStringLiteral("id"), QStringLiteral("Currency"), true);
    // The index asks for "id" as described and must follow that column to its new name, not fall
    // on "ID".
    AddIndex(info, QStringLiteral("ix_id"), QStringLiteral("id"), false);
    std::unique_ptr<TTableInfo> read = CreateAndRead(info);
    EXPECT_EQ(read->Columns.ToStringList(), QStringList({"ID", "id_2"}));
    EXPECT_EQ(read->Types.Values(QStringLiteral("id_2")), QStringLiteral("currency"));
    EXPECT_TRUE(read->IsNotNull(QStringLiteral("id_2")));
    EXPECT_EQ(read->IndexColumns.Values(QStringLiteral("ix_id")), QStringLiteral("id_2"));
}

TEST_F(CreatorRoundTrip, SameIndexNameOnTwoTables)
{
    // Both tables go into the same file, so this holds only if an index name has to be unique
    // within its table and not in the whole database.
    for (const QString &table : {QStringLiteral("First"), QStringLiteral("Second")}) {
        TTableInfo info;
        info.TableName = table;
        AddColumn(info, QStringLiteral("a"), QStringLiteral("Integer"));
        AddIndex(info, QStringLiteral("ix"), QStringLiteral("a"), false);
        std::unique_ptr<TTableInfo> read = CreateAndRead(info);
        EXPECT_EQ(read->IndexColumns.Values(QStringLiteral("ix")), QStringLiteral("a"));
    }
}

// Indexes made after the rows are in: a unique index the rows break is
// refused with the database's message, and the table with its rows stays.
TEST_F(CreatorRoundTrip, IndexAfterFillRefusedByTheRows)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Filled");
    AddColumn(info, QStringLiteral("a"), QStringLiteral("Integer"));
    AddColumn(info, QStringLiteral("b"), QStringLiteral("Integer"));
    AddIndex(info, QStringLiteral("ix_ab"), QStringLiteral("a,b"), true);
    // Stops the test on failure, since the inserts below need the table.
    ASSERT_TRUE(creator.CreateTableOnly(&info));
    // Has to come before the inserts, because db.Exec runs through the same recording executor and
    // would add to the list.
    EXPECT_EQ(db.executor->Statements, QStringList({creator.CreateSql()}));
    db.Exec(QStringLiteral("insert into [Filled] ([a], [b]) values (1, 2)"));
    // The same pair (1, 2) a second time is what the unique index over a and b cannot accept.
    db.Exec(QStringLiteral("insert into [Filled] ([a], [b]) values (1, 2)"));
    EXPECT_THROW(creator.ExecuteIndexSql(), std::exception);
    TUniQuery count(db.connection.get());
    count.SetSQL(QStringLiteral("select count(*) from [Filled]"));
    count.Open();
    // Both rows are still there, so the refused index neither dropped nor emptied the table.
    EXPECT_EQ(count.Fields(0)->AsInteger(), 2);
}

TEST_F(CreatorRoundTrip, StatementsAreRunAsBuilt)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Plain");
    AddColumn(info, QStringLiteral("a"), QStringLiteral("Integer"), true);
    AddIndex(info, QStringLiteral("ix_a"), QStringLiteral("a"), false);
    ASSERT_TRUE(creator.CreateTable(&info));
    // The blank after "not null" belongs to the text: the mark ends in a blank, and the last
    // column has no comma to follow it. The index statement comes second, once its table exists.
    EXPECT_EQ(db.executor->Statements,
              QStringList({"create table [Plain] (\r\n[a] Integer not null \r\n)", "create index [ix_a] on [Plain] ([a])"}));
}

} // namespace
