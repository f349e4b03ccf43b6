/*
 * Creates one table with a column of each of ten types, inserts a row and reads it back, so that
 * creation, numbering, literals and display forms are tried together.
 */
#include "DacTestSupport.h"

#include <gtest/gtest.h>

using namespace dactest;

TEST(DacSmoke, CreateInsertSelect)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [Orders] (\r\n[ID] Counter not null ,\r\n[Name] Text(50) not null,\r\n"
                            "[Amount] Currency,\r\n[Price] Numeric(10,2),\r\n[Notes] Memo,\r\n[When] DateTime,\r\n"
                            "[Paid] YesNo,\r\n[Pic] LongBinary,\r\n[Code] Binary(8),\r\n[G] Guid,\r\n"
                            "CONSTRAINT pk_Orders PRIMARY KEY([ID])\r\n)"));
    // [ID] is left out and numbered 1; the date without a time reads back as midnight.
    EXPECT_EQ(exec(*c, QStringLiteral("insert into [Orders] ([Name], [Amount], [When], [Paid]) values ('a', 1.5, #2020-01-02#, True)")), 1);
    EXPECT_EQ(rows(*c, QStringLiteral("select [ID], [Name], [Amount], [When], [Paid] from [Orders]")),
              QStringList{QStringLiteral("1|a|1.5|2020-01-02 00:00:00|True")});
}
