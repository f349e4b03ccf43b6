// Source and target may be one file: a reader's open cursor and a writer's
// commits through a second connection must not block or disturb each other.
#include "DacTestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dactest;

TEST(DacTwoConnections, ReaderAndWriterShareOneFile)
{
    QString file;
    auto writer = newDatabase(&file);
    exec(*writer, QStringLiteral("create table [T] ([ID] Long, [Name] Text(20))"));
    TUniQuery fill(writer.get());
    fill.SetSQL(QStringLiteral("insert into [T] values (:id, :name)"));
    writer->StartTransaction();
    for (int i = 0; i < 3000; ++i) {
        fill.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
        fill.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("row %1").arg(i));
        fill.Execute();
    }
    writer->Commit();

    auto reader = connect(file);
    TUniQuery read(reader.get());
    read.SetUniDirectional(true);
    read.SetSQL(QStringLiteral("select [ID], [Name] from [T]"));
    read.Open();
    int seen = 0;
    writer->StartTransaction();
    for (; !read.Eof(); read.Next()) {
        fill.ParamByName(QStringLiteral("id"))->SetAsInteger(3000 + seen);
        fill.ParamByName(QStringLiteral("name"))->SetAsString(read.Fields(1)->AsString());
        fill.Execute();
        if (++seen % 1000 == 0) {
            writer->Commit();  // never blocked by the open cursor
            writer->StartTransaction();
        }
    }
    writer->Commit();
    EXPECT_EQ(seen, 3000);  // the reader's snapshot began before the writes
    EXPECT_EQ(scalar(*reader, QStringLiteral("select count(*) from [T]")), QStringLiteral("6000"));
}

TEST(DacTwoConnections, TheJournalIsWriteAhead)
{
    auto c = newDatabase();
    EXPECT_EQ(scalar(*c, QStringLiteral("pragma journal_mode")), QStringLiteral("wal"));
}

TEST(DacTwoConnections, ATransactionHoldsTheWriteLockFromItsStart)
{
    QString file;
    auto a = newDatabase(&file);
    exec(*a, QStringLiteral("create table [T] ([ID] Long)"));
    auto other = testsupport::AccessConnection(file);
    TUniConnection &b = *other;
    b.SpecificOptions().SetValues(QStringLiteral("BusyTimeout"), QStringLiteral("50"));
    b.Connect();
    a->StartTransaction();
    EXPECT_EQ(scalar(*a, QStringLiteral("select count(*) from [T]")), QStringLiteral("0"));
    // The other side cannot slip a write in between this side's read and write.
    EXPECT_EQ(errorOf(b, QStringLiteral("insert into [T] values (1)")), QStringLiteral("database is locked"));
    exec(*a, QStringLiteral("insert into [T] values (2)"));
    a->Commit();
    EXPECT_EQ(exec(b, QStringLiteral("insert into [T] values (3)")), 1);
    EXPECT_EQ(scalar(*a, QStringLiteral("select count(*) from [T]")), QStringLiteral("2"));
}

TEST(DacTwoConnections, ATableMadeThroughOneConnectionIsKnownToTheOther)
{
    QString file;
    auto a = newDatabase(&file);
    auto b = connect(file);
    EXPECT_FALSE(errorOf(*b, QStringLiteral("select * from [Later]")).isEmpty());
    exec(*a, QStringLiteral("create table [Later] ([d] DateTime)"));
    // The literal is checked against the new column's type.
    EXPECT_TRUE(errorOf(*b, QStringLiteral("insert into [Later] values ('2021-02-30')")).startsWith(QStringLiteral("Data type mismatch")));
    EXPECT_EQ(exec(*b, QStringLiteral("insert into [Later] values ('2021-02-28')")), 1);
}

TEST(DacTwoConnections, AnOpenReaderKeepsItsRowsWhenTheOtherSideEmptiesTheTable)
{
    QString file;
    auto writer = newDatabase(&file);
    exec(*writer, QStringLiteral("create table [T] ([ID] Long)"));
    writer->StartTransaction();
    for (int i = 0; i < 500; ++i)
        exec(*writer, QStringLiteral("insert into [T] values (%1)").arg(i));
    writer->Commit();
    auto reader = connect(file);
    TUniQuery read(reader.get());
    read.SetUniDirectional(true);
    read.SetSQL(QStringLiteral("select [ID] from [T]"));
    read.Open();  // the snapshot starts here, at the first row
    EXPECT_EQ(exec(*writer, QStringLiteral("delete from [T]")), 500);
    int seen = 0;
    for (; !read.Eof(); read.Next())
        ++seen;
    EXPECT_EQ(seen, 500);
}

TEST(DacTwoConnections, ClosingOneOfTwoConnectionsToAFileWaitsForNoOther)
{
    QString file;
    {
        auto made = newDatabase(&file);
        exec(*made, QStringLiteral("create table [T] ([ID] Long)"));
    }
    // A file left in the rollback journal (as other tools leave one): the
    // first connection turns it to the write-ahead log.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    auto source = connect(file);
    auto target = connect(file);
    exec(*target, QStringLiteral("insert into [T] values (1)"));
    // A close that waited for the other connection would wait out this busy
    // timeout: half of it is far beyond any close on a loaded machine.
    source->SetBusyTimeout(120000);
    QElapsedTimer clock;
    clock.start();
    source->Disconnect();
    EXPECT_LT(clock.elapsed(), 60000) << "closing waited for the other connection";
    target->Disconnect();
    EXPECT_EQ(scalar(*connect(file), QStringLiteral("select count(*) from [T]")), QStringLiteral("1"));
}
