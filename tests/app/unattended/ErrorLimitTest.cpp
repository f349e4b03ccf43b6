// Rows that cannot be written: each goes to the bad-row file, the error
// limit stops the item, and the run's exit code says the item ended partly.
// Also: both sides of a copy on one database file.
#include "UnattendedFixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace unattended;

namespace {

// Ten rows; rows 3, 5 and 8 hold a quantity that is no number.
const char *const RawSource = "create table [Raw] ([id] LONG, [qty] TEXT(10), [note] TEXT(30));"
                              "insert into [Raw] values (1, '10', 'one');"
                              "insert into [Raw] values (2, '20', 'two');"
                              "insert into [Raw] values (3, 'three', 'with a comma, and more');"
                              "insert into [Raw] values (4, '40', 'four');"
                              "insert into [Raw] values (5, 'five', 'say \"five\"');"
                              "insert into [Raw] values (6, '60', 'six');"
                              "insert into [Raw] values (7, '70', 'seven');"
                              "insert into [Raw] values (8, '8o', 'eight');"
                              "insert into [Raw] values (9, '90', 'nine');"
                              "insert into [Raw] values (10, '100', 'ten');";

struct TLimitCase
{
    const char *Name;
    int ErrorsToAllow;
    QStringList Copied;  // ids in the target
    bool LimitText;      // the log holds the error-limit text
};

class ErrorLimitTest : public ::testing::TestWithParam<TLimitCase>
{
};

} // namespace

TEST_P(ErrorLimitTest, RejectedRowsAreExactlyTheBadRowFile)
{
    const TLimitCase &c = GetParam();
    THome home;
    const QString source = home.CreateDatabase(QStringLiteral("raw.mdb"), QString::fromUtf8(RawSource));
    const QString target = home.CreateDatabase(QStringLiteral("clean.mdb"),
                                               QStringLiteral("create table [Clean] ([id] LONG, [qty] LONG, "
                                                              "[note] TEXT(30))"));
    home.WriteFile(QStringLiteral("raw.uld"),
                   TableSession(source, QStringLiteral("Raw"), target, QStringLiteral("Clean"), 0, c.ErrorsToAllow));
    const TRun run = home.RunLogged({QStringLiteral("session=raw.uld")});
    EXPECT_EQ(run.ExitCode, 2) << "the item ended partly\n" << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, QStringLiteral("select id from [Clean] order by id")), c.Copied);

    const QString badFile = home.BadRowFolder() + QStringLiteral("/raw_bad.csv");
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Please see the Bad File: ") + badFile + QStringLiteral(".")))
        << run.Log.toStdString();
    QFile bad(badFile);
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly)) << badFile.toStdString();
    const QByteArray bytes = bad.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a UTF-8 byte-order mark first";
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Exactly the three rejected rows, as the source holds them.
    EXPECT_EQ(lines, QStringList({QStringLiteral("\"3\",\"three\",\"with a comma, and more\""),
                                  QStringLiteral("\"5\",\"five\",\"say \"\"five\"\"\""),
                                  QStringLiteral("\"8\",\"8o\",\"eight\"")}))
        << QString::fromUtf8(bytes).toStdString();
    EXPECT_EQ(run.Log.contains(QStringLiteral("Maxinum error count (2) exceeded. ")), c.LimitText)
        << run.Log.toStdString();
}

const TLimitCase LimitCases[] = {
    {"NoLimit", 0, {"1", "2", "4", "6", "7", "9", "10"}, false},
    // The third failure passes the limit of two: the record after it is
    // not read.
    {"LimitOfTwo", 2, {"1", "2", "4", "6", "7"}, true},
    {"LimitAboveTheFailures", 3, {"1", "2", "4", "6", "7", "9", "10"}, false},
};

INSTANTIATE_TEST_SUITE_P(Unattended, ErrorLimitTest, ::testing::ValuesIn(LimitCases),
                         [](const ::testing::TestParamInfo<TLimitCase> &info) { return std::string(info.param.Name); });

TEST(OneFile, BothSidesOnOneDatabaseFileFromTheSessionsSections)
{
    THome home;
    const QString one = home.CreateDatabase(QStringLiteral("one.mdb"), QString::fromUtf8(RawSource) +
                                                                          QStringLiteral(";create table [Clean] ([id] LONG, [qty] TEXT(10), [note] TEXT(30))"));
    home.WriteFile(QStringLiteral("one.uld"), TableSession(one, QStringLiteral("Raw"), one, QStringLiteral("Clean")));
    const TRun run = home.RunLogged({QStringLiteral("session=one.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(one, QStringLiteral("select * from [Clean] order by id")),
              home.Rows(one, QStringLiteral("select * from [Raw] order by id")));
}

TEST(OneFile, ACommandLineLogonPutsBothSidesOnItsFileAndReplaceReadsTheRowsFirst)
{
    THome home;
    const QString one = home.CreateDatabase(QStringLiteral("one.mdb"), QString::fromUtf8(RawSource));
    // Raw into itself with Replace: the rows are read before the table is
    // emptied, so they come back whole.
    const QString session = QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                                           "SourceTable=Raw\r\nDestTable=Raw\r\nLoadType=1\r\n");
    home.WriteFile(QStringLiteral("self.uld"), session);
    const QStringList before = home.Rows(one, QStringLiteral("select * from [Raw] order by id"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + one, QStringLiteral("session=self.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(one, QStringLiteral("select * from [Raw] order by id")), before);
}
