// The database writer and its executors on real files: commit points watched
// from a second connection, the load types, values that keep their precision
// and bytes, the date log, and runs that end early.
#include "RowsFixture.h"
#include "database/access/UAccessWriter.h"
#include "platform/dac/DacEngine.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBWriteExecutor.h"
#include "foundation/ULog.h"
#include "database/USqlCreator.h"
#include "database/UUniDBReader.h"

#include <gtest/gtest.h>
#include <optional>

using namespace rowstest;

namespace {

// A writer made the way the target factory makes it.
std::unique_ptr<TUniDBWriter> NewWriter(const Database &db)
{
    // The factory lives for this call alone, while the writer keeps working on the connection of
    // db, so db must outlive the writer that is returned.
    TDBConvertObjectFactory factory;
    factory.SetConnection(db.Connection.get());
    std::unique_ptr<TDBWriter> w = factory.CreateWriter();
    // The factory hands out the base type. The cast gives the tests GetMethodName, GetExecutor and
    // GetSqlCreator, and it is unchecked, so it holds only while the factory makes a TUniDBWriter.
    return std::unique_ptr<TUniDBWriter>(static_cast<TUniDBWriter *>(w.release()));
}

// Sends one record through the sequence a run needs: BeginRecord, the values by column position,
// Write. If SetValue throws, Write is not reached and the exception goes to the caller. A list
// shorter than the columns leaves the remaining ones unset.
void WriteRow(TDataWriter &w, const QStringList &values)
{
    w.BeginRecord();
    for (int i = 0; i < values.size(); ++i)
        w.SetValue(i, values.at(i));
    w.Write();
}

// Runs f and turns what it throws into text, so that a test can compare messages. An empty result
// means that nothing was thrown. Only types derived from std::exception are caught; others pass
// through and fail the test.
QString ErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
    return QString();
}

class DBWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TEXT(5) gives the tests a cheap way to make a row fail: "toolong" has seven characters
        // and is refused, while "n" or ":p_id" fits.
        db.Exec(QStringLiteral("create table [t] ([id] LONG, [name] TEXT(5))"));
        // The second connection to the same file sees committed rows but not those of a
        // transaction still open on db, which is what makes commit points observable.
        watcher = Connect(db.FileName);
    }

    // Counts the rows of [t] that are committed at this moment. The query is built anew for each
    // call, so no earlier result is reused.
    int Watched() const
    {
        TUniQuery q(watcher.get());
        q.SetSQL(QStringLiteral("select count(*) from [t]"));
        q.Open();
        return q.FieldValue(0).toInt();
    }

    // Declared before watcher: members are destroyed in reverse order, so the second connection
    // closes before the database it looks at goes away.
    Database db;
    std::unique_ptr<TUniConnection> watcher;
};

// Every load type commits every 1,000 written rows and at the end. The
// keyed ones find every other key (Upsert) or every key (Update) in the
// table, named "o" until the run writes "n" over it.
struct CommitCase
{
    const char *name;
    const char *loadType;
    const char *method;
    // Also decides whether the run gets a key: with 0 the case passes no update key.
    int heldEvery;  // the table holds every n-th key before the run; 0: none
};

class DBWriterCommits : public DBWriterTest, public ::testing::WithParamInterface<CommitCase>
{
protected:
    // Counts committed rows that this run wrote. Rows held before the run carry 'o' and are left
    // out, so the same expected numbers fit the three load types.
    int WatchedNew() const
    {
        TUniQuery q(watcher.get());
        q.SetSQL(QStringLiteral("select count(*) from [t] where [name] = 'n'"));
        q.Open();
        return q.FieldValue(0).toInt();
    }
};

TEST_P(DBWriterCommits, EveryThousandWrittenRowsAndAtTheEnd)
{
    const CommitCase &c = GetParam();
    // The guard is needed because a step of 0 would never move the loop on. A step of 2 puts in
    // the keys 2, 4, up to 2500, which is 1,250 rows; a step of 1 puts in 2,500.
    if (c.heldEvery > 0) {
        db.Connection->StartTransaction();
        for (int row = c.heldEvery; row <= 2500; row += c.heldEvery)
            db.Exec(QStringLiteral("insert into [t] values (%1, 'o')").arg(row));
        // The held rows are committed before the writer starts, so its own transaction begins with
        // nothing of the test's pending in it.
        db.Connection->Commit();
    }
    auto s = TargetStruct(db, QStringLiteral("t"), QString::fromUtf8(c.loadType),
                          c.heldEvery > 0 ? QStringLiteral("id") : QString());
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    // Read before BeforeWork, so that statements compiled while the run is being prepared count
    // towards the limit below as well as those compiled during the rows.
    const int compiledBefore = db.Connection->Engine()->Compilations();
    w->BeforeWork();
    EXPECT_EQ(w->GetMethodName(), QString::fromUtf8(c.method));
    std::map<int, int> seen;
    for (int row = 1; row <= 2500; ++row) {
        WriteRow(*w, {QString::number(row), QStringLiteral("n")});
        // The watcher looks right after Write returns. At row 999 nothing may be visible yet, and
        // at row 1000 the commit must already have happened inside that very call.
        if (row == 999 || row == 1000 || row == 1500 || row == 2000 || row == 2500)
            seen[row] = WatchedNew();
    }
    // Each statement of the run is compiled once, not once a row.
    EXPECT_LE(db.Connection->Engine()->Compilations() - compiledBefore, 2);
    w->AfterWork();
    // With a commit at every thousand, row 1500 still shows 1,000 and row 2500 still shows 2,000.
    // The last 500 rows appear once AfterWork has run.
    EXPECT_EQ(seen[999], 0);
    EXPECT_EQ(seen[1000], 1000);
    EXPECT_EQ(seen[1500], 1000);
    EXPECT_EQ(seen[2000], 2000);
    EXPECT_EQ(seen[2500], 2000);
    EXPECT_EQ(WatchedNew(), 2500);
    // The total equals the number of new rows, so no held row is left as 'o' and none was doubled.
    // For Upsert that is 1,250 rows updated and 1,250 inserted.
    EXPECT_EQ(Watched(), 2500);
    // AfterWork must close the last transaction even though 2,500 is not a multiple of 1,000.
    EXPECT_FALSE(db.Connection->InTransaction());
}

// The method name is part of each expectation: Append and Update run through "one_by_one", Upsert
// through "simple_upsert". The lambda makes the case name the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(LoadTypes, DBWriterCommits,
                         ::testing::Values(CommitCase{"Append", "Append", "one_by_one", 0},
                                           CommitCase{"Update", "Update", "one_by_one", 1},
                                           CommitCase{"Upsert", "Upsert", "simple_upsert", 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DBWriterTest, FailedRowsDoNotMoveTheCommitPoint)
{
    // The writer receives a plain pointer to this structure and reads it when a run begins, so the
    // structure has to stay alive for as long as runs are started with it.
    auto s = TargetStruct(db, QStringLiteral("t"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    int failed = 0;
    // Rows 100, 200, up to 1000 fail, ten in total, so the thousandth written row is source row
    // 1010. Counting source rows instead would commit at row 1000, with just 990 rows written.
    for (int row = 1; row <= 1010; ++row) {
        // Every 100th name is too long for TEXT(5).
        const QString name = row % 100 == 0 ? QStringLiteral("toolong") : QStringLiteral("n");
        try {
            WriteRow(*w, {QString::number(row), name});
        } catch (const Exception &) {
            ++failed;
        }
    }
    EXPECT_EQ(failed, 10);
    // 1,000 written rows were reached at source row 1,010.
    EXPECT_EQ(Watched(), 1000);
    // Nothing was written after the commit point, so finishing the run must leave the count as it
    // is.
    w->AfterWork();
    EXPECT_EQ(Watched(), 1000);
}

TEST_F(DBWriterTest, ReplaceEmptiesTheTableByDelete)
{
    db.Exec(QStringLiteral("insert into [t] values (1, 'old')"));
    db.Exec(QStringLiteral("insert into [t] values (2, 'old')"));
    // The load type is written in capitals here and as "Replace" in other tests; both must select
    // the same behaviour.
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral("REPLACE"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    // Emptied in the run's one transaction: the old rows stay until the new
    // ones are committed.
    EXPECT_EQ(Watched(), 2);
    WriteRow(*w, {QStringLiteral("7"), QStringLiteral("new")});
    w->AfterWork();
    // After AfterWork the delete and the insert become visible together, leaving the new row alone
    // in the table.
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [t]")), QStringList({QStringLiteral("7|new")}));
}

// A Replace whose rows could never be written leaves the table as it was:
// the statement is checked before the table is emptied.
TEST_F(DBWriterTest, ReplaceThatCannotWriteKeepsTheOldRows)
{
    db.Exec(QStringLiteral("insert into [t] values (1, 'old')"));
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral("Replace"));
    // The structure is built from the real table and then given a column that the table lacks, so
    // the insert statement cannot be prepared.
    s->SetFieldNames({QStringLiteral("id"), QStringLiteral("missing")});
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    // The failure has to come from BeforeWork, before a row is offered. The message begins with
    // the statement's text, which tells the user which column list was refused.
    const QString error = ErrorOf([&] { w->BeforeWork(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("insert into [t] ([id],[missing]) \r\n"))) << error.toStdString();
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [t]")), QStringList({QStringLiteral("1|old")}));
    // A BeforeWork that throws must not leave a transaction open, since the caller has no run to
    // finish.
    EXPECT_FALSE(db.Connection->InTransaction());
}

// The load type is compared without trimming: " Replace" is not Replace, so the table is not
// emptied. The old row and the new one together make 2.
TEST_F(DBWriterTest, ReplaceWithABlankInFrontAppends)
{
    db.Exec(QStringLiteral("insert into [t] values (1, 'old')"));
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral(" Replace"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    WriteRow(*w, {QStringLiteral("2"), QStringLiteral("new")});
    w->AfterWork();
    EXPECT_EQ(db.Count(QStringLiteral("t")), 2);
}

// Rows that other rows refer to cannot be deleted: the Replace fails with
// the delete statement and the database's reason, and the rows stay.
TEST_F(DBWriterTest, FailingDeleteNamesItsStatement)
{
    // The row in [c] refers to the row in [p], so a delete from [p] would break the reference and
    // the database refuses it.
    db.Exec(QStringLiteral("create table [p] ([id] LONG primary key, [name] TEXT(5))"));
    db.Exec(QStringLiteral("create table [c] ([pid] LONG references [p] ([id]))"));
    db.Exec(QStringLiteral("insert into [p] values (1, 'a')"));
    db.Exec(QStringLiteral("insert into [c] values (1)"));
    auto s = TargetStruct(db, QStringLiteral("p"), QStringLiteral("Replace"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    const QString message = ErrorOf([&] { w->BeforeWork(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("delete from [p]\r\n\r\n"))) << message.toStdString();
    // The prefix "delete from [p]" with its two line ends is 19 characters long, so a size above
    // 20 shows that a reason from the database follows it.
    EXPECT_GT(message.size(), 20);
    EXPECT_EQ(db.Count(QStringLiteral("p")), 1);
}

TEST_F(DBWriterTest, ReplaceOfAMissingTableNamesTheWriteStatement)
{
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral("Replace"));
    // The name is changed after the structure was taken from an existing table, so the field names
    // are good and the table itself is the sole thing missing.
    s->TableName = QStringLiteral("missing");
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    const QString message = ErrorOf([&] { w->BeforeWork(); });
    // Replace would also fail at its delete, but the insert is checked first, so it is the insert
    // that the message has to name.
    EXPECT_TRUE(message.startsWith(QStringLiteral("insert into [missing] ([id],[name]) \r\n"))) << message.toStdString();
}

TEST_F(DBWriterTest, NoFieldNamesIsRefusedBeforeTheTable)
{
    db.Exec(QStringLiteral("insert into [t] values (1, 'old')"));
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral("Replace"));
    // Without field names there is no statement to build. The run stops with a fixed message, and
    // the old row is still there although the load type is Replace.
    s->SetFieldNames(QStringList());
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    EXPECT_EQ(ErrorOf([&] { w->BeforeWork(); }), QStringLiteral("FieldNames is not init."));
    EXPECT_EQ(db.Count(QStringLiteral("t")), 1);
}

TEST_F(DBWriterTest, UpdateWritesByTheKey)
{
    db.Exec(QStringLiteral("insert into [t] values (1, 'a')"));
    db.Exec(QStringLiteral("insert into [t] values (2, 'b')"));
    // The key is given as "ID" while the column is called [id]: the match ignores case.
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral("Update"), QStringLiteral("ID"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    EXPECT_EQ(w->GetMethodName(), QStringLiteral("one_by_one"));
    WriteRow(*w, {QStringLiteral("2"), QStringLiteral("B2")});
    // Key 3 is not in the table. The update touches no row, which is not an error, and Update
    // never turns it into an insert, so the result still has two rows.
    WriteRow(*w, {QStringLiteral("3"), QStringLiteral("c")});
    w->AfterWork();
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [t] order by [id]")),
              QStringList({QStringLiteral("1|a"), QStringLiteral("2|B2")}));
}

// One combination of load type, written columns and key that cannot form an update, with the
// complete message expected for it.
struct KeyCase
{
    const char *name;
    const char *loadType;
    QStringList columns;
    const char *key;
    const char *message;
};

class DBWriterKey : public DBWriterTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(DBWriterKey, UnusableKeyIsRefusedBeforeTheFirstRow)
{
    db.Exec(QStringLiteral("insert into [t] values (1, 'a')"));
    auto s = TargetStruct(db, QStringLiteral("t"), QString::fromUtf8(GetParam().loadType),
                          QString::fromUtf8(GetParam().key), GetParam().columns);
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    // The key is checked in BeforeWork, so the run ends before a transaction is left open or a
    // stored row is changed.
    EXPECT_EQ(ErrorOf([&] { w->BeforeWork(); }), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [t]")), QStringList({QStringLiteral("1|a")}));
    EXPECT_FALSE(db.Connection->InTransaction());
}

// A keyed write needs a key, the key among the written columns, and at least one other column to
// set. Writing just [id] with the key "id", for example, leaves the set list empty once the key
// has moved to the where clause.
INSTANTIATE_TEST_SUITE_P(
    Cases, DBWriterKey,
    ::testing::Values(
        KeyCase{"UpdateWithoutKey", "Update", {}, "", "Cannot update [t]: no update key is chosen."},
        KeyCase{"UpsertWithoutKey", "Upsert", {}, "", "Cannot update [t]: no update key is chosen."},
        KeyCase{"UpdateKeyOnly", "Update", {QStringLiteral("id")}, "id",
                "Cannot update [t]: only the update key \"id\" is written, so there is nothing to set."},
        KeyCase{"UpsertKeyNotWritten", "UPSERT", {QStringLiteral("name")}, "id",
                "Cannot update [t]: the update key \"id\" is not among the written columns."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DBWriterTest, UpsertUpdatesOrInserts)
{
    db.Exec(QStringLiteral("insert into [t] values (1, 'a')"));
    db.Exec(QStringLiteral("insert into [t] values (2, 'b')"));
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral("UPSERT"), QStringLiteral("Id"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    EXPECT_EQ(w->GetMethodName(), QStringLiteral("simple_upsert"));
    // Key 1 exists and takes the update path; key 3 does not and is inserted. Key 2 is never
    // offered and must keep its 'b'.
    WriteRow(*w, {QStringLiteral("1"), QStringLiteral("A1")});
    WriteRow(*w, {QStringLiteral("3"), QStringLiteral("c")});
    // A value that reads like a placeholder is a value.
    WriteRow(*w, {QStringLiteral("4"), QStringLiteral(":p_id")});
    w->AfterWork();
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [t] order by [id]")),
              QStringList({QStringLiteral("1|A1"), QStringLiteral("2|b"), QStringLiteral("3|c"),
                           QStringLiteral("4|:p_id")}));
}

TEST_F(DBWriterTest, UpsertMatchesTextKeysIgnoringCase)
{
    db.Exec(QStringLiteral("create table [k] ([code] TEXT(10), [qty] LONG)"));
    db.Exec(QStringLiteral("insert into [k] values ('abc', 1)"));
    auto s = TargetStruct(db, QStringLiteral("k"), QStringLiteral("Upsert"), QStringLiteral("code"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    // "ABC" finds the stored 'abc', so the row is updated and no second one is added. The key
    // column is not part of the set list, which is why the stored spelling stays in lower case.
    WriteRow(*w, {QStringLiteral("ABC"), QStringLiteral("5")});
    w->AfterWork();
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [k]")), QStringList({QStringLiteral("abc|5")}));
}

TEST_F(DBWriterTest, FailedUpsertRowNamesItsUpdateAndTheNextRowIsFresh)
{
    db.Exec(QStringLiteral("insert into [t] values (5, 'e')"));
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral("Upsert"), QStringLiteral("id"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    // Key 5 exists, so the row fails in its update, and the message shows that statement with the
    // row's values in place of the parameters. The stored 'e' must survive.
    const QString message = ErrorOf([&] { WriteRow(*w, {QStringLiteral("5"), QStringLiteral("toolong")}); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("update [t] set [name]='toolong'\r\nwhere [id]=5 \r\n\r\n")))
        << message.toStdString();
    // A row that fails while its values are set leaves nothing behind either.
    EXPECT_FALSE(ErrorOf([&] { WriteRow(*w, {QStringLiteral("x or 1=1"), QStringLiteral("z")}); }).isEmpty());
    // If a value of the two failed rows were still held, this row would be written with the wrong
    // key or name, or not at all.
    WriteRow(*w, {QStringLiteral("6"), QStringLiteral("f")});
    w->AfterWork();
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [t] order by [id]")),
              QStringList({QStringLiteral("5|e"), QStringLiteral("6|f")}));
}

// A row whose update touches nothing and whose insert is refused names the
// insert with the row's values; the rows around it are written.
TEST_F(DBWriterTest, FailedUpsertInsertNamesTheInsert)
{
    // The unique index makes an insert fail for a reason unrelated to its key: key 8 is new, but
    // the name 'e' already belongs to row 5.
    db.Exec(QStringLiteral("create unique index [byName] on [t] ([name])"));
    db.Exec(QStringLiteral("insert into [t] values (5, 'e')"));
    auto s = TargetStruct(db, QStringLiteral("t"), QStringLiteral("Upsert"), QStringLiteral("id"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    WriteRow(*w, {QStringLiteral("6"), QStringLiteral("f")});
    const QString message = ErrorOf([&] { WriteRow(*w, {QStringLiteral("8"), QStringLiteral("e")}); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("insert into [t] ([id],[name]) \r\n  values (8,'e') \r\n\r\n")))
        << message.toStdString();
    // Updating row 5 after the failure shows that the run goes on, and that the update statement
    // can be used again after a row that ended in the insert.
    WriteRow(*w, {QStringLiteral("5"), QStringLiteral("E5")});
    w->AfterWork();
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [t] order by [id]")),
              QStringList({QStringLiteral("5|E5"), QStringLiteral("6|f")}));
}

TEST_F(DBWriterTest, UnknownExecutorNameWritesOneRowAtATime)
{
    class OddWriter : public TAccessWriter
    {
    protected:
        // No executor has this name, so the choice falls through to the default one. The override
        // replaces the choice that TAccessWriter would make from the load type.
        void ChooseMethod() override { MethodName = QStringLiteral("fastest"); }
    };
    OddWriter w;
    w.SetConnection(db.Connection.get());
    auto s = TargetStruct(db, QStringLiteral("t"));
    w.SetTableStruct(s.get());
    w.BeforeWork();
    // The fallback must be the row-by-row executor and not a null pointer, since the rows that
    // follow go through it.
    EXPECT_NE(dynamic_cast<TOneByOneExecutor *>(w.GetExecutor()), nullptr);
    WriteRow(w, {QStringLiteral("1"), QStringLiteral("a")});
    w.AfterWork();
    EXPECT_EQ(db.Count(QStringLiteral("t")), 1);
}

// ---------------------------------------------------------------------------
// Values

class DBWriterValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests address values by this column order: 0 big, 1 cur, 2 dec, 3 bin, 4 memo, 5
        // dbl, 6 txt, 7 day, 8 ok, 9 n.
        db.Exec(QStringLiteral("create table [v] ([big] BIGINT, [cur] CURRENCY, [dec] DECIMAL(18,4), [bin] BINARY(4),"
                               " [memo] MEMO, [dbl] DOUBLE, [txt] TEXT(20), [day] DATETIME, [ok] YESNO, [n] LONG)"));
    }

    // Writes one row of texts and returns the stored values by column.
    QVariantList Store(const QStringList &values, QChar separator = QLatin1Char('.'),
                       const QString &nullIf = QString())
    {
        // Empties the table first, so the single row read back below is the one written by this
        // call, however often a test calls Store.
        db.Exec(QStringLiteral("delete from [v]"));
        auto s = TargetStruct(db, QStringLiteral("v"));
        if (!nullIf.isEmpty())
            s->NullIfTexts.SetValues(QStringLiteral("txt"), nullIf);
        auto w = NewWriter(db);
        w->SetTableStruct(s.get());
        // The decimal separator is set before BeforeWork, so that the run is prepared with the
        // parser it will use for its values.
        w->GetSqlCreator()->SetNumberFormatParser(std::make_unique<TNumberFormatParser>(separator));
        w->BeforeWork();
        WriteRow(*w, values);
        w->AfterWork();
        TUniQuery q(db.Connection.get());
        q.SetSQL(QStringLiteral("select * from [v]"));
        q.Open();
        QVariantList out;
        for (int i = 0; i < q.FieldCount(); ++i)
            out << q.FieldValue(i);
        return out;
    }

    Database db;
};

TEST_F(DBWriterValues, KeepPrecisionAndBytes)
{
    // The inputs are picked so that a detour shows. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold and would turn into ...992. The double needs its 17 digits to equal 0.1 + 0.2
    // exactly.
    const QVariantList v = Store({QStringLiteral("9007199254740993"), QStringLiteral("12345.6789"),
                                  QStringLiteral("1.50"), QStringLiteral("0AFF"), QStringLiteral("1.50"),
                                  QStringLiteral("0.30000000000000004"), QStringLiteral("x"),
                                  QStringLiteral("2020-01-15 10:11:12"), QStringLiteral("True"),
                                  QStringLiteral("1234567890")});
    EXPECT_EQ(v[0].toLongLong(), 9007199254740993LL);
    EXPECT_EQ(v[1].toDouble(), 12345.6789);
    EXPECT_EQ(v[2].toDouble(), 1.5);
    EXPECT_EQ(v[3].toByteArray(), QByteArray::fromHex("0AFF"));
    // The same input "1.50" is the number 1.5 in the decimal column but keeps its final zero in
    // the memo, because text columns are not passed through number parsing.
    EXPECT_EQ(v[4].toString(), QStringLiteral("1.50"));
    EXPECT_EQ(v[5].toDouble(), 0.1 + 0.2);
    EXPECT_EQ(v[7].toString(), QStringLiteral("2020-01-15 10:11:12"));
    // Yes is stored as -1, the Access value for true, and not as 1.
    EXPECT_EQ(v[8].toLongLong(), -1);
    EXPECT_EQ(v[9].toLongLong(), 1234567890);
}

// The logon form sets UseUnicode, the command line leaves it off: both must
// store the same characters.
TEST_F(DBWriterValues, UseUnicodeStoresTheSameRows)
{
    // The texts mix accented letters, a Chinese character and one character outside the basic
    // plane, which takes two UTF-16 units in a QString. The binary column is there because its
    // bytes must not be treated as text.
    const QStringList row = {QStringLiteral("1"), QString(), QString(), QStringLiteral("0AFF"),
                             QStringLiteral("1.50 Gr\u00f6\u00dfe \U0001F600"), QString(),
                             QStringLiteral("\u00e9t\u00e9 \u4e2d"), QString(), QString(), QString()};
    QList<QVariantList> stored;
    for (const char *unicode : {"True", "False"}) {
        // Set before Store, which creates a new writer for each pass, so each run starts with the
        // option already in force.
        db.Connection->SpecificOptions().SetValues(QStringLiteral("UseUnicode"), QString::fromUtf8(unicode));
        stored << Store(row);
    }
    EXPECT_EQ(stored.at(0), stored.at(1));
    // Two passes could agree on the same damaged text, so the stored values are also compared with
    // the input.
    EXPECT_EQ(stored.at(0).at(4).toString(), row.at(4));
    EXPECT_EQ(stored.at(0).at(6).toString(), row.at(6));
    EXPECT_EQ(stored.at(0).at(3).toByteArray(), QByteArray::fromHex("0AFF"));
}

TEST_F(DBWriterValues, CommaSeparatorReadsTheSameNumbers)
{
    const QVariantList v = Store({QStringLiteral("42"), QStringLiteral("12345,6789"), QStringLiteral("1,50"),
                                  QStringLiteral("0AFF"), QStringLiteral("1,50"), QStringLiteral("0,30000000000000004"),
                                  QStringLiteral("x"), QStringLiteral("2020-01-15"), QStringLiteral("0"),
                                  QStringLiteral("7")},
                                 QLatin1Char(','));
    EXPECT_EQ(v[1].toDouble(), 12345.6789);
    EXPECT_EQ(v[2].toDouble(), 1.5);
    // The separator applies to number columns alone: "1,50" in the memo stays as it was written.
    EXPECT_EQ(v[4].toString(), QStringLiteral("1,50"));
    EXPECT_EQ(v[5].toDouble(), 0.1 + 0.2);
    EXPECT_EQ(v[8].toLongLong(), 0);
}

TEST_F(DBWriterValues, CurrencyBeyondItsRangeIsRefusedNotWrapped)
{
    db.Exec(QStringLiteral("delete from [v]"));
    auto s = TargetStruct(db, QStringLiteral("v"), QStringLiteral("Append"), QString(), {QStringLiteral("cur")});
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    // Currency is a 64-bit integer counting ten-thousandths, so its largest value is
    // 922337203685477.5807. This input is one step beyond, which unchecked would wrap round to a
    // large negative amount.
    EXPECT_TRUE(ErrorOf([&] { WriteRow(*w, {QStringLiteral("922337203685477.5808")}); })
                    .contains(QLatin1String("922337203685477.5808")));
    w->AfterWork();
    EXPECT_EQ(db.Count(QStringLiteral("v")), 0);
}

// Currency and decimal digits beyond a double's are never rounded on the way:
// on both write paths currency and decimal columns keep them.
class DBWriterDecimalPaths : public DBWriterValues, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(DBWriterDecimalPaths, LongDecimalsAreKeptNotRounded)
{
    for (const char *column : {"cur", "dec"}) {
        db.Exec(QStringLiteral("delete from [v]"));
        // On the table just emptied, Upsert finds no key and has to reach its insert, so both
        // parameters end in an insert, by different executors.
        auto s = TargetStruct(db, QStringLiteral("v"), QString::fromUtf8(GetParam()), QStringLiteral("n"),
                              {QStringLiteral("n"), QString::fromUtf8(column)});
        auto w = NewWriter(db);
        w->SetTableStruct(s.get());
        w->BeforeWork();
        // The value has 14 digits before the point and 4 after it. These 18 digits just fill
        // DECIMAL(18,4) and are more than a double can carry. The comparison below is made on
        // text, so a rounded last digit would show.
        WriteRow(*w, {QStringLiteral("1"), QStringLiteral("12345678901234.5678")});
        WriteRow(*w, {QStringLiteral("2"), QStringLiteral("12345.6789")});
        w->AfterWork();
        EXPECT_EQ(db.Rows(QStringLiteral("select [n], [") + QString::fromUtf8(column) +
                          QStringLiteral("] from [v] order by [n]")),
                  (QStringList{QStringLiteral("1|12345678901234.5678"), QStringLiteral("2|12345.6789")}))
            << column;
    }
}

INSTANTIATE_TEST_SUITE_P(LoadTypes, DBWriterDecimalPaths, ::testing::Values("Append", "Upsert"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(DBWriterValues, NullsNullWordsAndEmptyTexts)
{
    // A source null is null in every column; an empty text stays an empty text.
    QStringList nulls;
    // A default QString is null, which is different from an empty one. Ten of them give each
    // column of [v] a source null.
    for (int i = 0; i < 10; ++i)
        nulls << QString();
    for (const QVariant &x : Store(nulls))
        EXPECT_TRUE(x.isNull() || x.toLongLong() == 0);  // Yes/No keeps no null: it is No
    // In the columns that are not text, "(null)", "N/A", "null", "--", an empty text and the date
    // 1900-01-01 are read as null. In the memo and text columns an empty text is kept.
    QVariantList v = Store({QStringLiteral("(null)"), QStringLiteral("N/A"), QStringLiteral(""), QStringLiteral("null"),
                            QStringLiteral(""), QStringLiteral("--"), QStringLiteral(""),
                            QStringLiteral("1900-01-01"), QStringLiteral(""), QStringLiteral("(12)")});
    EXPECT_TRUE(v[0].isNull());
    EXPECT_TRUE(v[1].isNull());
    EXPECT_TRUE(v[2].isNull());
    EXPECT_TRUE(v[3].isNull());
    EXPECT_FALSE(v[4].isNull());
    EXPECT_EQ(v[4].toString(), QStringLiteral(""));
    EXPECT_TRUE(v[5].isNull());
    EXPECT_FALSE(v[6].isNull());
    EXPECT_EQ(v[6].toString(), QStringLiteral(""));
    EXPECT_TRUE(v[7].isNull());
    // Parentheses around a number are dropped: "(12)" is 12, not the -12 of bookkeeping.
    EXPECT_EQ(v[9].toLongLong(), 12);
    // In a text column the word NULL is ordinary data and is kept. It becomes null only when the
    // column has a null text of its own, as in the next call, where "null" matches "NULL"
    // regardless of case.
    v = Store({QStringLiteral("1"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("NULL")});
    EXPECT_EQ(v[6].toString(), QStringLiteral("NULL"));
    v = Store({QStringLiteral("1"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("NULL")},
              QLatin1Char('.'), QStringLiteral("null"));
    EXPECT_TRUE(v[6].isNull());
}

TEST_F(DBWriterValues, BooleanWords)
{
    // The {} entries are null texts that fill the places up to column 8, the Yes/No column.
    EXPECT_EQ(Store({QStringLiteral("1"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("Yes")})[8].toLongLong(), -1);
    EXPECT_EQ(Store({QStringLiteral("1"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("off")})[8].toLongLong(), 0);
    EXPECT_EQ(Store({QStringLiteral("1"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("-1")})[8].toLongLong(), -1);
    // A text that is neither a Yes/No word nor a number is no value of the column.
    EXPECT_THROW(Store({QStringLiteral("1"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("junk")}), Exception);
}

TEST_F(DBWriterValues, ValueErrorsNameTheColumn)
{
    auto s = TargetStruct(db, QStringLiteral("v"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    w->BeginRecord();
    // The value is refused in SetValue itself, before Write. The message names the executor, the
    // column [n] and the text: 1.5 is not rounded to fit an integer column.
    EXPECT_EQ(ErrorOf([&] { w->SetValue(9, QStringLiteral("1.5")); }),
              QStringLiteral("TOneByOneExecutor.SetValue n\r\n'1.5' is not a valid integer value"));
    // The record was begun but never written; finishing the run must cope with that.
    w->AfterWork();
}

TEST_F(DBWriterValues, DateLogOfAFailedRowIsBoundedAndAtDebugLevel)
{
    TMemoryLogAppender log;
    log.SetDebugLevel();
    // The global log keeps the address of this local appender, so it is removed before the test
    // ends.
    TLog::Global()->AddAppender(&log);
    auto s = TargetStruct(db, QStringLiteral("v"), QStringLiteral("Append"), QString(),
                          {QStringLiteral("day"), QStringLiteral("n")});
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    int failed = 0;
    for (int row = 0; row < 30; ++row) {
        try {
            // Month 13 does not exist, so the date is refused. The row number changes while the
            // date stays the same, which lets the log lines be compared with one fixed text.
            WriteRow(*w, {QStringLiteral("2020-13-45"), QString::number(row)});
        } catch (const Exception &) {
            ++failed;
        }
    }
    // A good row after thirty bad ones must still be written; it is the single row counted at the
    // end.
    WriteRow(*w, {QStringLiteral("2020-01-15"), QStringLiteral("1")});
    w->AfterWork();
    TLog::Global()->RemoveAppender(&log);
    EXPECT_EQ(failed, 30);
    int dateLines = 0;
    for (const QString &line : log.GetLines()) {
        if (!line.contains(QLatin1String("In TUniDBWriter.Write, All Date: ")))
            continue;
        ++dateLines;
        EXPECT_TRUE(line.contains(QLatin1String("[debug]"))) << line.toStdString();
        // The line lists the date columns alone: [n] was part of the same row but must not appear.
        EXPECT_TRUE(line.endsWith(QLatin1String("All Date: day=>\"2020-13-45\"    "))) << line.toStdString();
    }
    // Thirty rows failed but twenty lines were logged, so a source full of bad dates cannot flood
    // the log.
    EXPECT_EQ(dateLines, 20);
    EXPECT_EQ(db.Count(QStringLiteral("v")), 1);
}

// ---------------------------------------------------------------------------
// Runs that end early, and copies through the reader

class DBWriterLifecycle : public DBWriterTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run too, as it creates [t] and the watcher that these tests rely
        // on.
        DBWriterTest::SetUp();
        source.Exec(QStringLiteral("create table [s] ([id] LONG, [name] TEXT(5))"));
        TUniQuery q(source.Connection.get());
        // One statement is executed 2,500 times with a new parameter value inside a single
        // transaction, so the source is filled without a commit for each row.
        source.Connection->StartTransaction();
        q.SetSQL(QStringLiteral("insert into [s] values (:id, 'n')"));
        for (int i = 1; i <= 2500; ++i) {
            q.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
            q.Execute();
        }
        source.Connection->Commit();
    }

    // Gives a reader for a query on the source file. It uses the connection of source, so it must
    // not outlive the fixture.
    std::unique_ptr<TUniDBReader> Reader(const QString &sql) const
    {
        auto r = std::make_unique<TUniDBReader>();
        r->SetConnection(source.Connection.get());
        r->SourceType = QStringLiteral("Query");
        r->Sql = sql;
        return r;
    }

    // A file of its own, so that reading the source and writing the target do not share a
    // connection or a transaction.
    Database source{QStringLiteral("source.mdb")};
};

TEST_F(DBWriterLifecycle, CopiesAllRows)
{
    auto s = TargetStruct(db, QStringLiteral("t"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    auto r = Reader(QStringLiteral("select * from [s] order by [id]"));
    const CopyResult result = CopyRows(*r, *w);
    EXPECT_EQ(result.Written, 2500);
    EXPECT_EQ(Watched(), 2500);
}

// A read error in the middle of the loop leaves the run without AfterWork:
// its rows are committed when the writer goes, and nothing stays open.
TEST_F(DBWriterLifecycle, ReadErrorMidStreamLeavesNoOpenTransaction)
{
    auto s = TargetStruct(db, QStringLiteral("t"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    // The absolute value of the smallest 64-bit integer does not fit into 64 bits, so the database
    // raises an error when it computes row 1500. The failure thus comes from the reading side,
    // after 1,499 good rows.
    auto r = Reader(QStringLiteral("select [id], case when [id]=1500 then abs(-9223372036854775808) else 'n' end"
                                   " from [s]"));
    const QString error = ErrorOf([&] { CopyRows(*r, *w); });
    EXPECT_TRUE(error.contains(QLatin1String("integer overflow"))) << error.toStdString();
    // The commit at 1,000 has happened and 499 rows are still pending. Destroying the writer
    // commits them, which gives the 1,499 seen at the end.
    EXPECT_EQ(Watched(), 1000);
    EXPECT_TRUE(db.Connection->InTransaction());
    w.reset();
    EXPECT_FALSE(db.Connection->InTransaction());
    EXPECT_EQ(Watched(), 1499);
}

TEST_F(DBWriterLifecycle, NextRunFinishesAnUnfinishedOne)
{
    auto s = TargetStruct(db, QStringLiteral("t"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    auto r = Reader(QStringLiteral("select * from [s] order by [id]"));
    // The false leaves out the closing AfterWork, so the run stops with 2,000 rows committed and
    // 500 pending.
    CopyRows(*r, *w, false);
    EXPECT_EQ(Watched(), 2000);
    // Changed in the structure the writer already has: the load type is read when BeforeWork is
    // called, not when SetTableStruct is.
    s->LoadType = QStringLiteral("Replace");
    w->BeforeWork();
    // The unfinished run's rows were committed; the new run's Replace empties
    // the table in its own transaction, seen once it is committed.
    EXPECT_EQ(Watched(), 2500);
    WriteRow(*w, {QStringLiteral("1"), QStringLiteral("a")});
    w->AfterWork();
    EXPECT_EQ(Watched(), 1);
}

// Both sides on one file: the reader's rows are those of the table before
// the Replace emptied it.
TEST_F(DBWriterLifecycle, ReplaceOfTheTableBeingRead)
{
    auto s = TargetStruct(source, QStringLiteral("s"), QStringLiteral("Replace"));
    // The writer gets its own connection to the file that the reader has open, so the delete and
    // the reads happen in separate transactions. It is declared before the writer and therefore
    // closes after it.
    auto other = Connect(source.FileName);
    TDBConvertObjectFactory factory;
    factory.SetConnection(other.get());
    std::unique_ptr<TDBWriter> w = factory.CreateWriter();
    w->SetTableStruct(s.get());
    auto r = Reader(QStringLiteral("select * from [s] order by [id]"));
    const CopyResult result = CopyRows(*r, *w);
    EXPECT_EQ(result.Written, 2500);
    EXPECT_EQ(source.Count(QStringLiteral("s")), 2500);
}

// A full disk makes the database end the run's transaction itself: the
// writer stops the run at the first such row and says how many rows of the
// run are in the table and how many went with the transaction.
TEST_F(DBWriterTest, TransactionEndedByTheDatabaseStopsTheRun)
{
    db.Exec(QStringLiteral("create table [big] ([id] LONG, [s] MEMO)"));
    // Caps the file at 40 pages, about 160,000 bytes at the usual page size of 4,096. The loop
    // offers up to 200 rows of 2,000 characters, 400,000 in total, so the limit is met on the way.
    db.Exec(QStringLiteral("PRAGMA max_page_count = 40"));
    auto s = TargetStruct(db, QStringLiteral("big"));
    auto w = NewWriter(db);
    w->SetTableStruct(s.get());
    w->BeforeWork();
    int tried = 0;
    // Holds a copy of the exception, because the object caught below is gone when its handler
    // ends. Once filled, it also ends the loop. Another kind of exception is not caught and fails
    // the test.
    std::optional<EWriterStopped> stopped;
    for (int row = 0; row < 200 && !stopped; ++row) {
        ++tried;
        try {
            WriteRow(*w, {QString::number(row), QString(2000, QLatin1Char('x'))});
        } catch (const EWriterStopped &e) {
            stopped = e;
        }
    }
    ASSERT_TRUE(stopped.has_value());
    EXPECT_TRUE(stopped->Message.contains(QLatin1String("database or disk is full"))) << stopped->Message.toStdString();
    EXPECT_FALSE(db.Connection->InTransaction());
    // The run is given up and not finished: its transaction has already ended, so AfterWork would
    // have nothing to commit.
    w->AbandonWork();
    EXPECT_GT(stopped->RowsLost, 0);
    EXPECT_EQ(db.Count(QStringLiteral("big")), stopped->RowsInTarget);
    // The count of tried rows includes the one that was refused, so RowsLost must include it too.
    // If the 60th row were refused, the two numbers would have to add up to 60.
    EXPECT_EQ(stopped->RowsInTarget + stopped->RowsLost, tried);
}

// ---------------------------------------------------------------------------
// The generic executors, chosen by name

class NamedWriter : public TUniDBWriter
{
public:
    explicit NamedWriter(QString method) : m_method(std::move(method)) {}

protected:
    // Sets the given name in place of a choice by load type, which lets a test drive an executor
    // that the usual choice may not pick.
    void ChooseMethod() override { MethodName = m_method; }

private:
    QString m_method;
};

class DBWriterExecutors : public DBWriterLifecycle, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(DBWriterExecutors, WriteEveryRow)
{
    // The column is called [values], an SQL keyword, so a statement that left out the brackets
    // would not compile. The date column checks that a text date arrives with its time.
    db.Exec(QStringLiteral("create table [w] ([id] LONG, [values] TEXT(5), [day] DATETIME)"));
    auto s = TargetStruct(db, QStringLiteral("w"));
    NamedWriter w(QString::fromUtf8(GetParam()));
    w.SetConnection(db.Connection.get());
    w.SetTableStruct(s.get());
    auto r = Reader(QStringLiteral("select [id], [name], '2020-01-15 10:11:12' from [s] order by [id]"));
    const CopyResult result = CopyRows(*r, w);
    EXPECT_EQ(result.Written, 2500);
    EXPECT_EQ(db.Count(QStringLiteral("w")), 2500);
    // The last source row is read back by itself: it would be absent if a final, partly filled
    // batch were not sent by AfterWork.
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [w] where [id] = 2500")),
              QStringList({QStringLiteral("2500|n|2020-01-15 10:11:12")}));
    EXPECT_FALSE(db.Connection->InTransaction());
}

// A batch that fails takes rows with it that were counted as written: the
// run must fail for them, and no row may go in twice.
TEST_P(DBWriterExecutors, FailedBatchFailsTheRun)
{
    db.Exec(QStringLiteral("create table [w] ([id] LONG, [values] TEXT(5), [day] DATETIME)"));
    auto s = TargetStruct(db, QStringLiteral("w"));
    NamedWriter w(QString::fromUtf8(GetParam()));
    w.SetConnection(db.Connection.get());
    w.SetTableStruct(s.get());
    // Row 700 alone carries a name too long for TEXT(5). It shares its batch with good rows that
    // had been accepted before the failure was known.
    auto r = Reader(QStringLiteral("select [id], iif([id]=700, 'toolong', [name]), '2020-01-15 10:11:12' from [s]"
                                   " order by [id]"));
    const QString error = ErrorOf([&] { CopyRows(*r, w); });
    const QString head = QStringLiteral("Batches failed while writing to [w]: ");
    ASSERT_TRUE(error.startsWith(head)) << error.toStdString();
    // Takes the number that directly follows the table name in the message. How many rows go down
    // with a batch depends on the executor, so the test reads the number and does not fix it.
    const int lost = error.mid(head.size()).section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_GT(lost, 0);
    // CopyRows raised from AfterWork: every row but the failed one was written.
    EXPECT_EQ(db.Count(QStringLiteral("w")), 2499 - lost);
    // As many distinct ids as rows means that no part of the failed batch was sent a second time.
    EXPECT_EQ(db.Value(QStringLiteral("select count(*) from (select distinct [id] from [w]) a")).toInt(),
              db.Count(QStringLiteral("w")));
    EXPECT_FALSE(db.Connection->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Names, DBWriterExecutors, ::testing::Values("loader", "batch_operate", "values_array"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(DBWriterTest, LoaderSkipsRowsWhoseValuesFailedAndKeepsTheStructure)
{
    auto s = TargetStruct(db, QStringLiteral("t"));
    // A date format on a text column has no effect on "a" or "c". It is there to show that the run
    // leaves the caller's structure unchanged, which the last check confirms.
    s->DateFormats.SetValues(QStringLiteral("name"), QStringLiteral("yyyy-mm-dd"));
    NamedWriter w(QStringLiteral("loader"));
    w.SetConnection(db.Connection.get());
    w.SetTableStruct(s.get());
    w.BeforeWork();
    WriteRow(w, {QStringLiteral("1"), QStringLiteral("a")});
    // "x" is no LONG, so this row fails between two good ones. Rows 1 and 3 must arrive without a
    // gap row or a leftover value of the failed one.
    EXPECT_FALSE(ErrorOf([&] { WriteRow(w, {QStringLiteral("x"), QStringLiteral("b")}); }).isEmpty());
    WriteRow(w, {QStringLiteral("3"), QStringLiteral("c")});
    w.AfterWork();
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [t] order by [id]")),
              QStringList({QStringLiteral("1|a"), QStringLiteral("3|c")}));
    EXPECT_EQ(s->DateFormats.Values(QStringLiteral("name")), QStringLiteral("yyyy-mm-dd"));
}

} // namespace
