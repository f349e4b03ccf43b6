// Session files that give a name twice, through the built program: a key twice
// in one section (in any letter case), a logon key twice, a section twice.
// The program writes each once, so such a file is a hand edit whose meaning
// cannot be told: the run is refused before the logon, naming the file, the
// section, the key and both lines, and the target stays as it was.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

struct TRepeatCase
{
    const char *Name;
    // Text put after the line that starts with After (the first one).
    const char *After;
    const char *Added;
    const char *Reason;
};

class RepeatedNamesTest : public ::testing::TestWithParam<TRepeatCase>
{
};

} // namespace

TEST_P(RepeatedNamesTest, TheSessionIsRefusedNamingBothLines)
{
    const TRepeatCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Target, QStringLiteral("insert into [Customers] (ID, Name) values (9, 'Kept');"));
    QStringList lines = ReadExample(QStringLiteral("sessions/customers.uld")).split(QStringLiteral("\r\n"));
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].startsWith(QString::fromUtf8(c.After)))
        ++at;
    ASSERT_LT(at, lines.size());
    lines.insert(at + 1, QString::fromUtf8(c.Added));
    home.WriteFile(QStringLiteral("twice.uld"), lines.join(QStringLiteral("\r\n")));

    const TRun run = home.RunLogged({QStringLiteral("session=twice.uld")});
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    const QString reason = QStringLiteral("The session file \"twice.uld\" ") + QString::fromUtf8(c.Reason);
    EXPECT_TRUE(run.StdErr.contains(reason)) << run.StdErr.toStdString() << "\nwanted: " << reason.toStdString();
    EXPECT_TRUE(run.Log.contains(reason)) << run.Log.toStdString();
    EXPECT_FALSE(run.Log.contains(QStringLiteral("Start Convert"))) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select ID, Name from [Customers] order by ID")),
              QStringList({QStringLiteral("9|Kept")}));
}

const TRepeatCase RepeatCases[] = {
    // LoadType=1 (Replace) stands on line 14: a second one would be ignored.
    {"LoadTypeTwice", "LoadType=", "LoadType=0",
     "gives the key LoadType twice in its [Load] section (lines 14 and 15): a session holds each key once, so which "
     "value counts cannot be told. Keep one of the two lines."},
    {"KeyTwiceInAnotherCase", "ErrorsToAllow=", "errorstoallow=5",
     "gives the key errorstoallow twice in its [Load] section (lines 21 and 22): "},
    {"LogonKeyTwice", "Database=source.mdb", "database=target.mdb",
     "gives the key database twice in its [SourceDB] section (lines 31 and 32): "},
    {"SectionTwice", "Database=target.mdb", "[Load]\r\nLoadType=0",
     "has the section [Load] twice (lines 1 and 41): a session holds each section once, and the keys of the second "
     "would be ignored. Join the two into one section."},
};

INSTANTIATE_TEST_SUITE_P(Unattended, RepeatedNamesTest, ::testing::ValuesIn(RepeatCases),
                         [](const auto &info) { return std::string(info.param.Name); });
