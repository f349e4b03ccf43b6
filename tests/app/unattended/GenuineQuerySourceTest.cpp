// A query session whose source is a genuine Access file (read through the
// MDB Tools reader) copies the query's rows: a join of two tables and a
// table whose name holds a "/".
#include "UnattendedFixture.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace unattended;

namespace {


// Sql is used twice, after "Sql=" in the session file and in parentheses as a subselect, so it
// must also work as a subselect.
struct TGenuineQueryCase
{
    const char *Name;
    const char *Sql;       // the query, one line
    const char *Columns;   // the target table's columns
    // Column positions, put behind "order by" for source and target alike. Naming every column, as
    // "1, 2, 3" does for three, leaves ties only between equal rows.
    const char *Order;     // how the rows are compared
};

class GenuineQuerySourceTest : public ::testing::TestWithParam<TGenuineQueryCase>
{
};

} // namespace

TEST_P(GenuineQuerySourceTest, CopiesTheRowsTheQueryReturns)
{
    const TGenuineQueryCase &c = GetParam();
    UNATTENDED_REQUIRE_GENUINE("fruit.mdb");
    THome home;
    const QString source = home.Path(QStringLiteral("fruit.mdb"));
    ASSERT_TRUE(QFile::copy(testsupport::genuineFixture(QStringLiteral("fruit.mdb")), source));
    // QFile::copy hands on the fixture's permissions, so a read-only fixture would give a
    // read-only copy.
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString target = home.CreateDatabase(QStringLiteral("target.mdb"),
                                               QStringLiteral("create table [Data] (%1)").arg(QString::fromUtf8(c.Columns)));
    const QString sql = QString::fromUtf8(c.Sql);
    // One arg() call with three values fills the markers in a single pass, so a "%2" inside the
    // query or a path stays as it is.
    home.WriteFile(QStringLiteral("genuine.ulq"),
                   QStringLiteral("[Load]\r\nConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\n"
                                  "Sql=%1\r\nDestTable=Data\r\nLoadType=0\r\nErrorsToAllow=0\r\n"
                                  "[SourceDB]\r\nDatabase=%2\r\n[TargetDB]\r\nDatabase=%3\r\n")
                       .arg(sql, source, target));
    const TRun run = home.RunLogged({QStringLiteral("session=genuine.ulq")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    const QString order = QStringLiteral(" order by ") + QString::fromUtf8(c.Order);
    // The expected rows come from running the same query on the source copy, for instance "select
    // * from (select [fruit] ...) q order by 1".
    const QStringList expected = home.Rows(source, QStringLiteral("select * from (") + sql + QStringLiteral(") q") + order);
    // Two empty lists would compare equal, and a run that copied nothing would pass.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(home.Rows(target, QStringLiteral("select * from [Data]") + order), expected);
}

const TGenuineQueryCase GenuineQueryCases[] = {
    {"Join",
     "select f.[Fruit], f.[Fat], f.[Sugar] from [Fruit] f inner join [Fruit Salad] s on s.[Fruit] = f.[Fruit]",
     "[Fruit] TEXT(50), [Fat] LONG, [Sugar] LONG", "1, 2, 3"},
    {"TableNameWithSlash", "select [fruit] from [Muffin/Bread] where [fruit] is not null", "[fruit] TEXT(50)", "1"},
};

// Name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Unattended, GenuineQuerySourceTest, ::testing::ValuesIn(GenuineQueryCases),
                         [](const auto &info) { return std::string(info.param.Name); });
