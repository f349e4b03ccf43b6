// The load types of a table destination through the sample one-table
// session: Append adds, Replace empties the table first, Update changes the
// rows whose key matches, Upsert also adds the others. Append over a row of
// the same key is its own case, since that row is rejected.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

struct TLoadCase
{
    const char *Name;
    const char *LoadType;  // the session file's integer form
    QStringList Expected;  // ID|Name|City of the target, by ID
};

class LoadTypeTest : public ::testing::TestWithParam<TLoadCase>
{
};

} // namespace

TEST_P(LoadTypeTest, TargetRowsFollowTheLoadType)
{
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Target, QString::fromUtf8(ExistingCustomers));
    const QString session = ReadExample(QStringLiteral("sessions/customers.uld"));
    home.WriteFile(QStringLiteral("load.uld"),
                   WithKeys(session, {{QStringLiteral("LoadType"), QString::fromUtf8(GetParam().LoadType)},
                                      {QStringLiteral("UpdateKey"), QStringLiteral("ID")}}));
    const TRun run = home.RunLogged({QStringLiteral("session=load.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select ID, Name, City from [Customers] order by ID")),
              GetParam().Expected);
}

const TLoadCase LoadCases[] = {
    {"Replace",
     "1",
     {"1|Åsa Lindqvist|Göteborg", "2|François Dubois|Besançon", "3|Zofia Łukasiewicz|Łódź", "4|O'Brien & Sons|Cork",
      "5|山田 太郎|東京"}},
    {"Update", "2", {"1|Åsa Lindqvist|Göteborg", "9|Kept|Elsewhere"}},
    {"Upsert",
     "3",
     {"1|Åsa Lindqvist|Göteborg", "2|François Dubois|Besançon", "3|Zofia Łukasiewicz|Łódź", "4|O'Brien & Sons|Cork",
      "5|山田 太郎|東京", "9|Kept|Elsewhere"}},
};

INSTANTIATE_TEST_SUITE_P(Unattended, LoadTypeTest, ::testing::ValuesIn(LoadCases),
                         [](const ::testing::TestParamInfo<TLoadCase> &info) { return std::string(info.param.Name); });

TEST(LoadTypes, AppendAddsToTheRowsThereAndAKeyClashIsARejectedRow)
{
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Target, QString::fromUtf8(ExistingCustomers));
    const QString session = ReadExample(QStringLiteral("sessions/customers.uld"));
    home.WriteFile(QStringLiteral("append.uld"), WithKeys(session, {{QStringLiteral("LoadType"), QStringLiteral("0")}}));
    const TRun run = home.RunLogged({QStringLiteral("session=append.uld")});
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select ID, Name from [Customers] order by ID")),
              QStringList({QStringLiteral("1|Old name"), QStringLiteral("2|François Dubois"),
                           QStringLiteral("3|Zofia Łukasiewicz"), QStringLiteral("4|O'Brien & Sons"),
                           QStringLiteral("5|山田 太郎"), QStringLiteral("9|Kept")}));
    EXPECT_EQ(run.ExitCode, 2) << "one row of the item was rejected: the item ended partly\n" << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Run ended with exit code 2: session file: append.uld: items failed "
                                                "or copied in part: ")))
        << run.Log.toStdString();
}
