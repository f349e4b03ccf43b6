// A table's own CHECK rule (an Access validation rule) holds on every write
// into it: each load type of a copy and a script's statement. A row the rule
// refuses is that row's error (the bad-row file, counted, exit 2), a
// statement it refuses fails the script; afterwards stock SQLite finds the
// file sound. Only the checks the engine writes itself may be left out of a
// write, so a rule merely named like one of them holds too.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

const char *const kRuledSource = "create table [V] ([id] LONG not null primary key, [v] LONG, [note] TEXT(10));"
                                 "insert into [V] values (1, 5, 'a');"
                                 "insert into [V] values (2, -5, 'b');"
                                 "insert into [V] values (3, 0, 'c');"
                                 "insert into [V] values (4, 7, 'd')";
const char *const kRuledTarget =
    "create table [V] ([id] LONG not null primary key, [v] LONG, [note] TEXT(10), CONSTRAINT [pos] CHECK ([v] > 0))";

struct TRuledLoadCase
{
    const char *Name;
    const char *LoadType;
    const char *Existing;   // rows in the target before the copy
    QStringList Expected;   // id|v of the target afterwards
};

class RuledTableLoad : public ::testing::TestWithParam<TRuledLoadCase>
{
};

} // namespace

TEST_P(RuledTableLoad, RowsTheRuleRefusesAreTheRowsErrors)
{
    const TRuledLoadCase &c = GetParam();
    THome home;
    const QString source = home.CreateDatabase(QStringLiteral("s.mdb"), QString::fromUtf8(kRuledSource));
    const QString target =
        home.CreateDatabase(QStringLiteral("t.mdb"), QString::fromUtf8(kRuledTarget) + QString::fromUtf8(c.Existing));
    home.WriteFile(QStringLiteral("v.uld"), TableCopySession(QStringLiteral("V"), source, target,
                                                             QString::fromUtf8(c.LoadType), QStringLiteral("id")));
    const TRun run = home.RunLogged({QStringLiteral("session=v.uld")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("2 rows can not convert"))) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("prohibited by the validation rule 'pos' set for 'V'")))
        << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [id], [v] from [V] order by [id]")), c.Expected);
    EXPECT_EQ(FirstFields(BadRowLines(home.BadRowFolder() + QStringLiteral("/v_bad.csv"))), QStringList({"2", "3"}));
    EXPECT_EQ(StockIntegrity(target), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(
    Unattended, RuledTableLoad,
    ::testing::Values(TRuledLoadCase{"Append", "0", "", {"1|5", "4|7"}},
                      TRuledLoadCase{"Replace", "1", ";insert into [V] values (9, 9, 'old')", {"1|5", "4|7"}},
                      TRuledLoadCase{"Update", "2",
                                     ";insert into [V] values (1, 1, 'x');insert into [V] values (2, 1, 'x');"
                                     "insert into [V] values (3, 1, 'x');insert into [V] values (4, 1, 'x')",
                                     {"1|5", "2|1", "3|1", "4|7"}},
                      TRuledLoadCase{"Upsert", "3", ";insert into [V] values (2, 1, 'x')", {"1|5", "2|1", "4|7"}}),
    [](const auto &info) { return std::string(info.param.Name); });

namespace {

struct TRuleCase
{
    const char *Name;
    const char *Table;  // the table with its rule on [v]
    const char *Refusal;  // what the refusal says
};

class RuledTableScript : public ::testing::TestWithParam<TRuleCase>
{
};

} // namespace

// The script stops at the statement the rule refuses; the one before stays.
TEST_P(RuledTableScript, AStatementThatBreaksTheRuleFailsTheScript)
{
    THome home;
    const QString file = home.CreateDatabase(QStringLiteral("db.mdb"), QString::fromUtf8(GetParam().Table));
    home.WriteFile(QStringLiteral("fill.sql"), QStringLiteral("insert into [V] values (1, 5);\r\n"
                                                               "insert into [V] values (2, -1);\r\n"
                                                               "insert into [V] values (3, 6);\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + file, QStringLiteral("sql=fill.sql")});
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_TRUE(run.StdErr.contains(QString::fromUtf8(GetParam().Refusal))) << run.StdErr.toStdString();
    EXPECT_EQ(home.Rows(file, QStringLiteral("select [id], [v] from [V] order by [id]")), QStringList({"1|5"}));
    EXPECT_EQ(StockIntegrity(file), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(
    Unattended, RuledTableScript,
    ::testing::Values(
        TRuleCase{"NamedRuleOfTheTable",
                  "create table [V] ([id] LONG not null primary key, [v] LONG, CONSTRAINT [pos] CHECK ([v] > 0))",
                  "prohibited by the validation rule 'pos' set for 'V'"},
        // Without a name, the rule is named by its condition as the file
        // stores it (a comparison gives Access's True, -1).
        TRuleCase{"RuleOfTheColumn", "create table [V] ([id] LONG not null primary key, [v] LONG CHECK ([v] > 0))",
                  "prohibited by the validation rule '-(\"v\" > 0)' set for 'V'"},
        // Named as the engine names a range check, but not one it wrote.
        TRuleCase{"RuleNamedLikeTheEnginesOwn",
                  "create table [V] ([id] LONG not null primary key, [v] LONG, CONSTRAINT [tw_range:v] CHECK ([v] > 0))",
                  "[V].[v]"}),
    [](const auto &info) { return std::string(info.param.Name); });
