// A tables-to-tables session into an existing target table that stores no
// field map: every source column goes into the target field of its name
// (ignoring case), whatever the order of the target's fields; a column that
// has no field of its name fails the item, naming the table and the column;
// a field map the session stores is followed as it is written, also for a
// table whose name holds a blank and is written without quotes.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

struct TByNameCase
{
    const char *Name;
    const char *TargetTable;  // the existing target table [T]
    const char *FieldsMaps;   // the session's FieldsMaps value
    // The target's rows as "a|b" read by name; none when the item fails.
    QStringList Rows;
    // The failure the log and standard error hold; empty when the copy works.
    const char *Failure;
};

class FieldsByNameTest : public ::testing::TestWithParam<TByNameCase>
{
};

} // namespace

TEST_P(FieldsByNameTest, ColumnsGoIntoTheFieldsOfTheirNames)
{
    const TByNameCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Source, QStringLiteral("create table [T] ([a] TEXT(10), [b] TEXT(10));"
                                        "insert into [T] values ('from a', 'from b')"));
    home.Exec(db.Target, QString::fromUtf8(c.TargetTable));
    home.WriteFile(QStringLiteral("t.ula"),
                   WithKeys(ReadExample(QStringLiteral("sessions/everything.ula")),
                            {{QStringLiteral("SelectedItems"), QStringLiteral("T,Customers")},
                             {QStringLiteral("TableMaps"), QStringLiteral("-1;T;T|-1;Customers;Customers")},
                             {QStringLiteral("FieldsMaps"), QString::fromUtf8(c.FieldsMaps)}}));
    const TRun run = home.RunLogged({QStringLiteral("session=t.ula")});

    // The other table of the session is copied either way.
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 5) << run.Log.toStdString();
    const QString failure = QString::fromUtf8(c.Failure);
    if (failure.isEmpty()) {
        EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    } else {
        EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(failure)) << run.Log.toStdString() << "\nwanted: " << failure.toStdString();
        EXPECT_TRUE(run.StdErr.contains(QStringLiteral("items failed or copied in part: T")))
            << "the failed table is named:\n" << run.StdErr.toStdString();
    }
    if (c.Rows.isEmpty())
        EXPECT_EQ(home.Count(db.Target, QStringLiteral("T")), 0) << "no row of the failed table was written";
    else
        EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select [a], [b] from [T]")), c.Rows);
}

const TByNameCase ByNameCases[] = {
    {"FieldsInAnotherOrder", "create table [T] ([b] TEXT(10), [a] TEXT(10))", "", {"from a|from b"}, ""},
    {"NamesInAnotherCase", "create table [T] ([B] TEXT(10), [A] TEXT(10))", "", {"from a|from b"}, ""},
    {"MoreFieldsThanColumns", "create table [T] ([id] COUNTER primary key, [b] TEXT(10), [a] TEXT(10))", "",
     {"from a|from b"}, ""},
    {"FieldsAmongOthers", "create table [T] ([b] TEXT(10), [x] TEXT(10), [a2] TEXT(10), [a] TEXT(10))", "",
     {"from a|from b"}, ""},
    {"NoFieldOfTheColumnsName", "create table [T] ([b] TEXT(10), [x] TEXT(10))", "", {},
     "The target table \"T\" has no field named as the column \"a\" of the source table \"T\", and the session "
     "stores no field map for that table (FieldsMaps)."},
    {"AStoredMapIsFollowed", "create table [T] ([b] TEXT(10), [a] TEXT(10))", "T=-1;a;b;;0|-1;b;a;;0",
     {"from b|from a"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Unattended, FieldsByNameTest, ::testing::ValuesIn(ByNameCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(FieldsByName, AnUnquotedMapOfATableWithABlankIsFollowed)
{
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Source, QStringLiteral("create table [Order Lines] ([a] TEXT(10), [b] TEXT(10));"
                                        "insert into [Order Lines] values ('from a', 'from b')"));
    home.Exec(db.Target, QStringLiteral("create table [Order Lines] ([a] TEXT(10), [b] TEXT(10))"));
    // Written by hand: the entry is not quoted, and the map swaps the fields.
    home.WriteFile(QStringLiteral("t.ula"),
                   WithKeys(ReadExample(QStringLiteral("sessions/everything.ula")),
                            {{QStringLiteral("SelectedItems"), QStringLiteral("\"Order Lines\"")},
                             {QStringLiteral("TableMaps"), QStringLiteral("-1;Order Lines;Order Lines")},
                             {QStringLiteral("FieldsMaps"), QStringLiteral("Order Lines=-1;a;b;;0|-1;b;a;;0")}}));
    const TRun run = home.RunLogged({QStringLiteral("session=t.ula")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_FALSE(run.Log.contains(QStringLiteral("No field map is stored"))) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select [a], [b] from [Order Lines]")),
              QStringList({"from b|from a"}));
}
