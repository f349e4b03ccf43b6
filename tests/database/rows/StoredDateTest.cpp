// Every special Access date format end to end: a value of that format goes
// through the writer into a DATETIME column of a real file, and the stored
// date is the one the value meant. Both write paths are run: the prepared
// statement (Append) and the statement with literals (Upsert).
#include "RowsFixture.h"
#include "database/access/UAccessWriter.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UUniDBWriter.h"

#include <gtest/gtest.h>

using namespace rowstest;

namespace {

// Writes one date per test into a new database file and reads back what was stored. Each case
// gives a format, a value in that format and the expected stored text. AllParams pairs every case
// with both load types, and the test sets the format on the [day] column, sends a single row
// through the factory's writer and queries the table. The writer calls follow the same order as
// CopyRows in the fixture, but no exception is caught, so a refused value fails the test.
struct StoredDateCase
{
    const char *name;
    const char *format;
    const char *value;
    const char *stored;  // as the layer gives the column back
};

// One case together with the load type it runs under.
struct StoredDateParam
{
    StoredDateCase date;
    const char *loadType;
};

class StoredDate : public ::testing::TestWithParam<StoredDateParam>
{
};

TEST_P(StoredDate, IsTheDateTheValueMeant)
{
    const StoredDateCase &c = GetParam().date;
    Database db;
    db.Exec(QStringLiteral("create table [d] ([id] LONG, [day] DATETIME)"));
    // The structure is read from the live table, so the column type is the one the layer reports.
    // The key [id] is passed for both load types.
    auto s = TargetStruct(db, QStringLiteral("d"), QString::fromUtf8(GetParam().loadType), QStringLiteral("id"));
    // The format is stored under the column name, so "day" must match the name in the create
    // statement.
    s->DateFormats.SetValues(QStringLiteral("day"), QString::fromUtf8(c.format));
    TDBConvertObjectFactory factory;
    factory.SetConnection(db.Connection.get());
    std::unique_ptr<TDBWriter> w = factory.CreateWriter();
    w->SetTableStruct(s.get());
    w->BeforeWork();
    w->BeginRecord();
    // Indexes follow the column order of the table: 0 is [id] and 1 is [day]. Both values go in as
    // text, so turning the date text into a date is left to the write path under test.
    w->SetValue(0, QStringLiteral("1"));
    w->SetValue(1, QString::fromUtf8(c.value));
    w->Write();
    // The table is queried only after AfterWork, so the test does not depend on the row being
    // stored as soon as Write returns.
    w->AfterWork();
    EXPECT_EQ(db.Rows(QStringLiteral("select [day] from [d]")), QStringList({QString::fromUtf8(c.stored)}));
}

const StoredDateCase kDates[] = {
    {"YearDots", "yyyy.mm.dd", "2020.01.15", "2020-01-15 00:00:00"},
    {"DayDots", "dd.mm.yyyy", "15.01.2020", "2020-01-15 00:00:00"},
    {"EightDigits", "yyyymmdd", "20200115", "2020-01-15 00:00:00"},
    {"YearMonth", "yyyymm", "202001", "2020-01-01 00:00:00"},
    {"SixDigits", "yymmdd", "200115", "2020-01-15 00:00:00"},
    {"DaySlashShortYear", "dd/mm/yy", "15/01/20", "2020-01-15 00:00:00"},
    {"DayDotShortYear", "dd.mm.yy", "15.01.20", "2020-01-15 00:00:00"},
    {"DayDashShortYear", "dd-mm-yy", "15-01-20", "2020-01-15 00:00:00"},
    {"ShortYearDots", "yy.mm.dd", "20.01.15", "2020-01-15 00:00:00"},
    {"ShortYearSlashes", "yy/mm/dd", "20/01/15", "2020-01-15 00:00:00"},
    {"DayMonthName", "dd mon yy", "15 JAN 20", "2020-01-15 00:00:00"},
    {"MonthNameDay", "mon dd, yy", "JAN 15, 20", "2020-01-15 00:00:00"},
    {"IsoT", "yyyy-mm-ddThh24:mi:ss.fff", "2020-01-15T10:11:12.345", "2020-01-15 10:11:12"},
    {"MonthFirstDotted", "mm.dd.yyyy hh24.mi.ss", "01.15.2020 10.11.12", "2020-01-15 10:11:12"},
    {"DayDotsTime", "dd.mm.yyyy hh24:mi:ss", "15.01.2020 10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreT", "yyyy_mm_dd_hh24:mi:ss", "2020_01_15_10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreDate", "yyyy_mm_dd hh24:mi:ss", "2020_01_15 10:11:12", "2020-01-15 10:11:12"},
    {"UnderscoreAll", "yyyy_mm_dd hh24_mi_ss", "2020_01_15 10_11_12", "2020-01-15 10:11:12"},
    {"DigitsTime", "yyyymmdd hh24:mi:ss", "20200115 10:11:12", "2020-01-15 10:11:12"},
    {"DashDotted", "yyyy-mm-dd-hh24.mi.ss.ffffff", "2020-01-15-10.11.12.123456", "2020-01-15 10:11:12"},
    {"DottedTimeTwo", "yyyy-mm-dd hh24.mi.ss.ff", "2020-01-15 10.11.12.34", "2020-01-15 10:11:12"},
    {"DottedDateThree", "yyyy.mm.dd hh24:mi:ss.fff", "2020.01.15 10:11:12.345", "2020-01-15 10:11:12"},
    {"FourteenDigits", "yyyymmddhh24miss", "20200115101112", "2020-01-15 10:11:12"},
    {"TrailingDot", "dd.mm.yyyy.", "15.01.2020.", "2020-01-15 00:00:00"},
    {"TrailingDotTime", "dd.mm.yyyy. hh24:mi:ss", "15.01.2020. 10:11:12", "2020-01-15 10:11:12"},
    {"ColonDate", "yyyy:mm:dd", "2020:01:15", "2020-01-15 00:00:00"},
    {"ColonDateTime", "yyyy:mm:dd hh24:mi:ss", "2020:01:15 10:11:12", "2020-01-15 10:11:12"},
    {"ColonDateTimeZone", "yyyy:mm:dd hh24:mi:ssTZR", "2020:01:15 10:11:12+02:00", "2020-01-15 10:11:12"},
    {"UnixStyle", "dy mon dd hh24:mi:ss TZR yyyy", "Tue Oct 13 10:11:12 +0200 2020", "2020-10-13 10:11:12"},
    {"ApacheStyle", "dd/mon/yyyy:hh24:mi:ss TZR", "15/Oct/2020:10:11:12 +0200", "2020-10-15 10:11:12"},
    {"Utc", "yyyy-mm-dd hh24:mi:ss UTC", "2020-01-15 10:11:12 UTC", "2020-01-15 10:11:12"},
    // Too short for the rewrite that cuts the fraction: no seconds are lost.
    {"DottedTimeTwoNoFraction", "yyyy-mm-dd hh24.mi.ss.ff", "2020-01-15 10.11.12", "2020-01-15 10:11:12"},
    {"DottedDateThreeNoFraction", "yyyy.mm.dd hh24:mi:ss.fff", "2020.01.15 10:11:12", "2020-01-15 10:11:12"},
    {"DashDottedNoFraction", "yyyy-mm-dd-hh24.mi.ss.ffffff", "2020-01-15-10.11.12", "2020-01-15 10:11:12"},
    {"IsoTNoFraction", "yyyy-mm-ddThh24:mi:ss.fff", "2020-01-15T10:11:12", "2020-01-15 10:11:12"},
    // Not special: the clean-up steps alone.
    {"IsoZ", "yyyy-mm-ddThh24:mi:ssZ", "2020-01-15T10:11:12Z", "2020-01-15 10:11:12"},
    {"Standard", "yyyy-mm-dd hh:mi:ss", "2020-01-15 10:11:12", "2020-01-15 10:11:12"},
};

// Crosses the table with the load types, so a row added to kDates gives two tests, one for each
// write path.
std::vector<StoredDateParam> AllParams()
{
    std::vector<StoredDateParam> out;
    for (const char *loadType : {"Append", "Upsert"})
        for (const StoredDateCase &c : kDates)
            out.push_back({c, loadType});
    return out;
}

// Test names look like Append_YearDots. GoogleTest needs them unique and made of letters, digits
// and underscores, so the names in kDates must keep to that.
INSTANTIATE_TEST_SUITE_P(Formats, StoredDate, ::testing::ValuesIn(AllParams()), [](const auto &info) {
    return std::string(info.param.loadType) + "_" + info.param.date.name;
});

} // namespace
