// The loader inserts every row of an in-memory table into a database table.
#include "DacTestSupport.h"
#include "platform/dac/UniLoader.h"

#include <gtest/gtest.h>

using namespace dactest;

// Fills a TVirtualTable, passes it to a TUniLoader that has been given a connection and a table
// name, and reads the result back through SQL. One load succeeds with nulls among its values; the
// other meets a value too long for its column and must leave the table empty.
TEST(DacLoader, LoadsEveryRowOfTheVirtualTable)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([ID] Long, [Name] Text(20), [When] DateTime, [Ok] YesNo)"));
    TVirtualTable vt;
    vt.AddField(QStringLiteral("ID"), ftInteger);
    vt.AddField(QStringLiteral("Name"), ftWideString, 20);
    vt.AddField(QStringLiteral("When"), ftDateTime);
    vt.AddField(QStringLiteral("Ok"), ftBoolean);
    vt.Open();
    for (int i = 0; i < 2500; ++i) {
        vt.Append();
        vt.Fields(0)->SetAsInteger(i);
        vt.Fields(1)->SetAsString(QStringLiteral("n%1").arg(i));
        // Even rows leave When unset and must arrive as null, which count([When]) skips: 1250 of
        // 2500.
        if (i % 2)
            vt.Fields(2)->SetAsDateTime(EncodeDate(2020, 1, 1) + i);
        vt.Fields(3)->SetAsBoolean(i % 3 == 0);
        vt.Post();
    }
    TUniLoader loader;
    loader.SetConnection(c.get());
    loader.SetTableName(QStringLiteral("[T]"));
    loader.LoadFromDataSet(vt);
    // The multiples of 3 from 0 to 2499 number 834, and a true YesNo is stored as -1, hence the
    // sum of -834.
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*), count([When]), sum([Ok]) from [T]")), QStringLiteral("2500|1250|-834"));
    EXPECT_EQ(scalar(*c, QStringLiteral("select [When] from [T] where [ID] = 1")), QStringLiteral("2020-01-02 00:00:00"));
    vt.EmptyTable();
    EXPECT_EQ(vt.RecordCount(), 0);
    // The loader must not leave a transaction open on the caller's connection.
    EXPECT_FALSE(c->InTransaction());
}

TEST(DacLoader, AFailingRowLoadsNothing)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([ID] Long, [Name] Text(3))"));
    TVirtualTable vt;
    vt.AddField(QStringLiteral("ID"), ftInteger);
    vt.AddField(QStringLiteral("Name"), ftString, 3);
    vt.Open();
    vt.Append();
    vt.Fields(0)->SetAsInteger(1);
    vt.Fields(1)->SetAsString(QStringLiteral("abc"));
    vt.Append();
    vt.Fields(0)->SetAsInteger(2);
    // Four characters do not fit Text(3). The valid row comes first, so a count of 0 shows that it
    // was not kept either.
    vt.Fields(1)->SetAsString(QStringLiteral("abcd"));
    TUniLoader loader;
    loader.SetConnection(c.get());
    loader.SetTableName(QStringLiteral("T"));
    EXPECT_THROW(loader.LoadFromDataSet(vt), Exception);
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T]")), QStringLiteral("0"));
}
