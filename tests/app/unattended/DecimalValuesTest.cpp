// Decimal columns through the built program: a script's literals keep every
// digit of their column's precision, rounded at its scale, and one beyond it
// fails the script; every load road copies decimals into decimals digit for
// digit, also into a table the copy creates from the source's types; a
// value the target's precision cannot hold is that row's error; and a file
// whose decimal columns were made before (doubles only) reads and copies as
// it did.
#include "UnattendedFixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace unattended;

// Named, not anonymous: the unit shares its batch with other tests of the road.
namespace decimalvalues {

const char *const Table = "create table [%1] ([id] LONG not null primary key, [d] DECIMAL(18,4), [w] DECIMAL(28,10))";

// Edge values of both precisions, and values a double holds.
const char *const Rows = "insert into [S] values (1, 99999999999999.9999, 999999999999999999.9999999999);"
                         "insert into [S] values (2, -99999999999999.9999, -999999999999999999.9999999999);"
                         "insert into [S] values (3, 12345678901234.5678, 0.0000000001);"
                         "insert into [S] values (4, 0.0001, -123456789012345678.0123456789);"
                         "insert into [S] values (5, 12.5, 100);"
                         "insert into [S] values (6, null, 123456789012345678);"
                         "insert into [S] values (7, -0.0001, 0);";

const char *const Read = "select [id], typeof([d]), [d], typeof([w]), [w] from [%1] order by [id]";

QString ReadSql(const char *table)
{
    return QString::fromUtf8(Read).arg(QLatin1String(table));
}

QString TableSql(const char *table)
{
    return QString::fromUtf8(Table).arg(QLatin1String(table));
}

// S of the source into T of the target, keyed by id.
QString OneTableSession(const QString &source, const QString &target, int loadType, int errorsToAllow = 0)
{
    return WithKeys(TableSession(source, QStringLiteral("S"), target, QStringLiteral("T"), loadType, errorsToAllow),
                    {{QStringLiteral("UpdateKey"), QStringLiteral("id")}});
}

QString TablesSession(const QString &source, const QString &target, const QString &tableMaps)
{
    return QStringLiteral("[Load]\r\nConvertType=TableSetToTableSet\r\nSourceType=TableSet\r\nDestType=TableSet\r\n"
                          "SelectedItems=S\r\nLoadType=Replace\r\nTableMaps=%1\r\nFieldsMaps=\r\nErrorsToAllow=0\r\n"
                          "[SourceDB]\r\nDatabase=%2\r\n[TargetDB]\r\nDatabase=%3\r\n")
        .arg(tableMaps, source, target);
}

// A script's literals: the limits of both precisions, many fraction digits
// rounded at the scale; the statement beyond the precision fails the script
// and the ones before it stay done.
TEST(DecimalValues, AScriptKeepsEveryDigitAndFailsAtAValueBeyondThePrecision)
{
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"));
    home.WriteFile(QStringLiteral("decimals.sql"),
                   TableSql("D") + QStringLiteral(";\r\n"
                                                  "insert into [D] values (1, 99999999999999.9999, 999999999999999999.9999999999);\r\n"
                                                  "insert into [D] values (2, -99999999999999.9999, -999999999999999999.9999999999);\r\n"
                                                  "insert into [D] values (3, 12345678901234.5678, 0.0000000001);\r\n"
                                                  "insert into [D] values (4, 1.23455, 3.14159265358979323846);\r\n"
                                                  "insert into [D] values (5, -12345678901234.56785, -0.00000000005);\r\n"
                                                  "update [D] set [w] = -123456789012345678.0123456789 where [id] = 3;\r\n"
                                                  "insert into [D] values (6, 100000000000000, 1);\r\n"
                                                  "insert into [D] values (7, 1, 1);\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + db, QStringLiteral("sql=decimals.sql")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Numeric field overflow: '100000000000000' does not fit the field [D].[d]")))
        << run.Log.toStdString();
    EXPECT_EQ(home.Rows(db, QStringLiteral("select [id], [d], [w] from [D] order by [id]")),
              QStringList({QStringLiteral("1|99999999999999.9999|999999999999999999.9999999999"),
                           QStringLiteral("2|-99999999999999.9999|-999999999999999999.9999999999"),
                           QStringLiteral("3|12345678901234.5678|-123456789012345678.0123456789"),
                           QStringLiteral("4|1.2346|3.1415926536"),
                           QStringLiteral("5|-12345678901234.5679|-0.0000000001")}));
}

struct TLoadCase
{
    const char *Name;
    int LoadType;          // the session file's number
    const char *Existing;  // rows the target holds before the copy
};

class DecimalCopyTest : public ::testing::TestWithParam<TLoadCase>
{
};

// Every load type of a one-table copy: the target ends with the source's
// values in the source's very forms (the same storage classes and digits).
TEST_P(DecimalCopyTest, EveryLoadTypeCopiesEveryDigit)
{
    THome home;
    const QString source =
        home.CreateDatabase(QStringLiteral("s.mdb"), TableSql("S") + QLatin1Char(';') + QString::fromUtf8(Rows));
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"), TableSql("T") + QLatin1Char(';') +
                                                                          QString::fromUtf8(GetParam().Existing));
    home.WriteFile(QStringLiteral("d.uld"), OneTableSession(source, target, GetParam().LoadType));
    const TRun run = home.RunLogged({QStringLiteral("session=d.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, ReadSql("T")), home.Rows(source, ReadSql("S")));
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [d] from [T] where [id] = 2")),
              QStringList{QStringLiteral("-99999999999999.9999")});
}

const TLoadCase LoadCases[] = {
    {"Append", 0, ""},
    {"Replace", 1, "insert into [T] values (1, 5, 5); insert into [T] values (99, 1, 1)"},
    {"Update", 2,
     "insert into [T] values (1, 0, 0); insert into [T] values (2, 0, 0); insert into [T] values (3, 0, 0);"
     "insert into [T] values (4, 0, 0); insert into [T] values (5, 0, 0); insert into [T] values (6, 0, 0);"
     "insert into [T] values (7, 0, 0)"},
    {"Upsert", 3,
     "insert into [T] values (2, 1, 1); insert into [T] values (3, 0.5, 0.5); insert into [T] values (6, 0, 0)"},
};

INSTANTIATE_TEST_SUITE_P(Unattended, DecimalCopyTest, ::testing::ValuesIn(LoadCases),
                         [](const ::testing::TestParamInfo<TLoadCase> &info) { return std::string(info.param.Name); });

// Tables to tables, into an existing table and into one the copy creates
// from the source's column types: the created table keeps the precision,
// the scale and every digit.
TEST(DecimalValues, TablesToTablesIntoAnExistingAndACreatedTable)
{
    for (const bool create : {false, true}) {
        THome home;
        const QString source =
            home.CreateDatabase(QStringLiteral("s.mdb"), TableSql("S") + QLatin1Char(';') + QString::fromUtf8(Rows));
        const QString target = home.CreateDatabase(QStringLiteral("t.mdb"), create ? QString() : TableSql("S"));
        home.WriteFile(QStringLiteral("d.ula"),
                       TablesSession(source, target,
                                     create ? QStringLiteral("-1;S;To Be Created") : QStringLiteral("-1;S;S")));
        const TRun run = home.RunLogged({QStringLiteral("session=d.ula")});
        EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
        EXPECT_EQ(home.Rows(target, ReadSql("S")), home.Rows(source, ReadSql("S"))) << "created: " << create;
        const QStringList declared = home.Rows(target, QStringLiteral("select sql from sqlite_master where name = 'S'"));
        ASSERT_EQ(declared.size(), 1);
        EXPECT_TRUE(declared.front().contains(QStringLiteral("NUMERIC BLOB(18,4)"))) << declared.front().toStdString();
        EXPECT_TRUE(declared.front().contains(QStringLiteral("NUMERIC BLOB(28,10)"))) << declared.front().toStdString();
    }
}

// A value of a wider decimal that the target's precision cannot hold is its
// row's error: the bad-row file keeps it, the other rows arrive exactly.
TEST(DecimalValues, AValueBeyondTheTargetsPrecisionIsTheRowsError)
{
    THome home;
    const QString source = home.CreateDatabase(
        QStringLiteral("s.mdb"), QStringLiteral("create table [S] ([id] LONG, [d] DECIMAL(28,10));"
                                                "insert into [S] values (1, 99999999999999.9999);"
                                                "insert into [S] values (2, 100000000000000);"
                                                "insert into [S] values (3, -12345678901234.56785);"));
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"),
                                               QStringLiteral("create table [T] ([id] LONG, [d] DECIMAL(18,4))"));
    home.WriteFile(QStringLiteral("d.uld"), OneTableSession(source, target, 0, 5));
    const TRun run = home.RunLogged({QStringLiteral("session=d.uld")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [id], [d] from [T] order by [id]")),
              QStringList({QStringLiteral("1|99999999999999.9999"), QStringLiteral("3|-12345678901234.5679")}));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Numeric field overflow: '100000000000000' does not fit the field [T].[d]")))
        << run.Log.toStdString();
    QFile bad(home.BadRowFolder() + QStringLiteral("/s_bad.csv"));
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bad.readAll().contains("\"2\",\"100000000000000\"\r\n"));
}

// A file made before keeps its decimals as doubles in columns declared
// NUMERIC(p,s): they read as they did, copy into such a column as the same
// doubles, and into a column of today as the digits they read as.
TEST(DecimalValues, AFileMadeBeforeReadsAndCopiesAsItDid)
{
    THome home;
    const QString source = home.CreateDatabase(QStringLiteral("s.mdb"));
    const QByteArray old = "create table \"%1\" (\"id\" INT NOT NULL PRIMARY KEY, \"d\" NUMERIC(18,4) "
                           "CONSTRAINT \"tw_type:d\" CHECK (\"d\" IS NULL OR typeof(\"d\") = 'real' OR "
                           "typeof(\"d\") = 'integer'));";
    ExecRaw(source, QByteArray(old).replace("%1", "S") +
                        "insert into S values (1, 12.5), (2, 100), (3, -0.0001), (4, 12345678901234.5678), (5, null);");
    const QString oldTarget = home.CreateDatabase(QStringLiteral("old.mdb"));
    ExecRaw(oldTarget, QByteArray(old).replace("%1", "T"));
    const QString newTarget = home.CreateDatabase(QStringLiteral("new.mdb"),
                                                  QStringLiteral("create table [T] ([id] LONG, [d] DECIMAL(18,4))"));
    EXPECT_EQ(home.Rows(source, QStringLiteral("select [id], [d] from [S] order by [id]")),
              QStringList({QStringLiteral("1|12.5"), QStringLiteral("2|100"), QStringLiteral("3|-0.0001"),
                           QStringLiteral("4|12345678901234.6"), QStringLiteral("5|<null>")}));
    const QString stored = QStringLiteral("select [id], typeof([d]), quote([d]) from [%1] order by [id]");
    for (const QString &target : {oldTarget, newTarget}) {
        home.WriteFile(QStringLiteral("d.uld"), OneTableSession(source, target, 0));
        const TRun run = home.RunLogged({QStringLiteral("session=d.uld")});
        EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
        if (target == oldTarget)
            EXPECT_EQ(home.Rows(target, stored.arg(QStringLiteral("T"))), home.Rows(source, stored.arg(QStringLiteral("S"))));
        else
            EXPECT_EQ(home.Rows(target, QStringLiteral("select [id], [d] from [T] order by [id]")),
                      QStringList({QStringLiteral("1|12.5"), QStringLiteral("2|100"), QStringLiteral("3|-0.0001"),
                                   QStringLiteral("4|12345678901234.568"), QStringLiteral("5|<null>")}));
    }
}

} // namespace decimalvalues
