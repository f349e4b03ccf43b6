// Genuine Access files as a copy's source. A damaged one: a row the reader
// cannot take apart, or a data page gone, so that the table gives fewer rows
// than its definition counts. Each is that row's error (counted, named, the
// item "Partly", exit 2); the rows that can be read arrive. And the days
// that are "no date" as texts arrive from a genuine date column as dates.
#include "UnattendedFixture.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace unattended;

namespace {


// The one data page of the table [Dried] in fruit.mdb (Jet 4 pages of 4096
// bytes): its row count at byte 12, the rows' offsets from byte 14 on.
constexpr qsizetype kPageSize = 4096;
constexpr qsizetype kDriedPage = 59;
constexpr int kDriedRows = 12;

enum class TDamage { None, LastRowOffset, WholePage };

struct TDamageCase
{
    const char *Name;
    TDamage Damage;
    int ExitCode;
    int RowsArriving;
    const char *Logged;  // a text the log holds
};

class GenuineDamagedSourceTest : public ::testing::TestWithParam<TDamageCase>
{
};

} // namespace

TEST_P(GenuineDamagedSourceTest, RowsThatCannotBeReadAreTheRowsErrors)
{
    const TDamageCase &c = GetParam();
    UNATTENDED_REQUIRE_GENUINE("fruit.mdb");
    THome home;
    QFile original(testsupport::genuineFixture(QStringLiteral("fruit.mdb")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    char *page = bytes.data() + kDriedPage * kPageSize;
    ASSERT_EQ(page[0], 1) << "a data page";
    ASSERT_EQ(uchar(page[12]) | uchar(page[13]) << 8, kDriedRows);
    if (c.Damage == TDamage::LastRowOffset) {
        // An offset beyond the page: that row cannot be found.
        page[14 + 2 * (kDriedRows - 1)] = char(0xF0);
        page[15 + 2 * (kDriedRows - 1)] = char(0x1F);
    } else if (c.Damage == TDamage::WholePage) {
        std::fill(page, page + kPageSize, '\0');
    }
    const QString source = home.Path(QStringLiteral("fruit.mdb"));
    QFile copy(source);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(bytes), bytes.size());
    copy.close();

    const QString target =
        home.CreateDatabase(QStringLiteral("target.mdb"), QStringLiteral("create table [Dried] ([Fruit] TEXT(50))"));
    home.WriteFile(QStringLiteral("dried.uld"),
                   QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                                  "SourceTable=Dried\r\nDestTable=Dried\r\nLoadType=0\r\nErrorsToAllow=0\r\n"
                                  "[SourceDB]\r\nDatabase=%1\r\n[TargetDB]\r\nDatabase=%2\r\n")
                       .arg(source, target));
    const TRun run = home.RunLogged({QStringLiteral("session=dried.uld")});
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_EQ(home.Count(target, QStringLiteral("Dried")), c.RowsArriving) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QString::fromUtf8(c.Logged))) << run.Log.toStdString();
    if (c.Damage == TDamage::LastRowOffset)
        EXPECT_EQ(home.Rows(target, QStringLiteral("select count(*) from [Dried] where [Fruit] = 'Tomato'")),
                  QStringList({QStringLiteral("0")}));
}

INSTANTIATE_TEST_SUITE_P(
    Unattended, GenuineDamagedSourceTest,
    ::testing::Values(
        TDamageCase{"Intact", TDamage::None, 0, kDriedRows, "Total Convert Records: 12"},
        TDamageCase{"RowThatCannotBeFound", TDamage::LastRowOffset, 2, kDriedRows - 1,
                    "of the table [Dried] of the genuine Access file"},
        TDamageCase{"DataPageLost", TDamage::WholePage, 2, 0,
                    "holds 12 rows by its definition, but 0 could be read"}),
    [](const auto &info) { return std::string(info.param.Name); });

// A genuine date cell holding 2.0 (1900-01-01) or 1.0 (1899-12-31) is a date
// read from a date column: it arrives as that date, not as the "no date"
// that the same text would be.
TEST(GenuineDates, TheNoDateDaysOfADateColumnArriveAsThoseDates)
{
    UNATTENDED_REQUIRE_GENUINE("DateTestDatabase.mdb");
    THome home;
    QFile original(testsupport::genuineFixture(QStringLiteral("DateTestDatabase.mdb")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // Row 1's DateTimeCol and DateCol, both 2021-12-02 (44532.0) as Access wrote them.
    constexpr qsizetype kDateTimeCell = 85957;
    const double written = 44532.0, newYear = 2.0, lastDay = 1.0;
    ASSERT_EQ(bytes.mid(kDateTimeCell, 8), QByteArray(reinterpret_cast<const char *>(&written), 8));
    ASSERT_EQ(bytes.mid(kDateTimeCell + 8, 8), QByteArray(reinterpret_cast<const char *>(&written), 8));
    bytes.replace(kDateTimeCell, 8, QByteArray(reinterpret_cast<const char *>(&newYear), 8));
    bytes.replace(kDateTimeCell + 8, 8, QByteArray(reinterpret_cast<const char *>(&lastDay), 8));
    const QString source = home.Path(QStringLiteral("dates.mdb"));
    QFile copy(source);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(bytes), bytes.size());
    copy.close();

    home.WriteFile(QStringLiteral("dates.uld"), DateTestCopySession(home, source));
    const QString target = home.Path(QStringLiteral("target.mdb"));
    const TRun run = home.RunLogged({QStringLiteral("session=dates.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [DateTimeCol], [DateCol], [TimeCol] from [DateTest] "
                                               "where [IDCol] = 1")),
              QStringList({QStringLiteral("1900-01-01 00:00:00|1899-12-31 00:00:00|2021-12-02 00:00:00")}))
        << run.Log.toStdString();
}
