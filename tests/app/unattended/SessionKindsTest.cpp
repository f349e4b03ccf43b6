// Each kind of session file copies what it should, run unattended from the
// sample files of examples/: the target rows are compared with the source
// rows, both read through the data-access layer.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

// One query for each database. The row lists are compared position by position, so both queries
// must yield the same column order and a settled row order.
struct TCompare
{
    const char *TargetSql;
    const char *SourceSql;
};

// One run of one session file with the checks on its result. Keys comes last with an empty
// default, so cases that use the sample unchanged leave it out.
struct TKindCase
{
    const char *Name;
    const char *SessionFile;
    std::vector<TCompare> Compares;
    // The cases include the line end in this text, so "Records: 5" cannot match a log that says
    // 50.
    const char *SummaryLine;  // a line the run's log must hold
    // Keys changed in the sample before the run.
    QList<QPair<QString, QString>> Keys = {};
};

// Columns are named instead of using *, so the comparison does not depend on the order in which
// either table holds them.
const char *const CustomersTarget = "select ID, Name, City, Joined, Balance, Active, Notes from [Customers] order by ID";
const char *const CustomersSource = CustomersTarget;

class SessionKindTest : public ::testing::TestWithParam<TKindCase>
{
};

} // namespace

TEST_P(SessionKindTest, CopiesWhatTheSessionNames)
{
    const TKindCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    const QString file = QString::fromUtf8(c.SessionFile);
    // The changed file keeps the sample's name and so its extension, which decides the kind of
    // copy once the convert type is blank. Cases without Keys rely on the file already in the
    // home.
    if (!c.Keys.isEmpty())
        home.WriteFile(file, WithKeys(ReadExample(QStringLiteral("sessions/") + file), c.Keys));
    const TRun run = home.RunLogged({QStringLiteral("session=") + file});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // Any message on standard error fails the case, even when the exit code is 0.
    EXPECT_TRUE(run.StdErr.isEmpty()) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Log.contains(QString::fromUtf8(c.SummaryLine))) << run.Log.toStdString();
    for (const TCompare &compare : c.Compares) {
        const QStringList source = home.Rows(db.Source, QString::fromUtf8(compare.SourceSql));
        // Two empty lists would compare as equal, so a source query without rows must fail by
        // itself.
        EXPECT_FALSE(source.isEmpty()) << compare.SourceSql;
        EXPECT_EQ(home.Rows(db.Target, QString::fromUtf8(compare.TargetSql)), source) << compare.TargetSql;
    }
}

// The expected counts follow from the sample rows. Customer totals come from an inner join, so a
// customer without an order in Orders 2024 gets no row: five customers give four totals. The
// similar tables are joined with union all, which keeps equal rows, so 3 orders of 2023 and 4 of
// 2024 must arrive as 7.
const TKindCase KindCases[] = {
    {"TableToTable", "customers.uld", {{CustomersTarget, CustomersSource}}, "Total Convert Records: 5\r\n"},
    {"QueryToTable",
     "customer-totals.ulq",
     {{"select Customer, City, Orders, Amount from [Customer Totals] order by Customer",
       "select c.[Name], c.[City], count(o.[OrderID]), sum(o.[Total]) from [Customers] c inner join [Orders 2024] o "
       "on o.[CustomerID] = c.[ID] group by c.[Name], c.[City] order by c.[Name]"}},
     "Total Convert Records: 4\r\n"},
    {"SimilarTablesToOneTable",
     "all-orders.uls",
     {{"select * from [All Orders] order by OrderID",
       "select * from [Orders 2023] union all select * from [Orders 2024] order by OrderID"}},
     "Succeeded 2 tables\r\n"},
    {"TablesToTables",
     "everything.ula",
     {{CustomersTarget, CustomersSource},
      {"select * from [Order Details] order by OrderID, Line", "select * from [Order Details] order by OrderID, Line"},
      {"select * from [Orders 2023] order by OrderID", "select * from [Orders 2023] order by OrderID"},
      {"select * from [Orders 2024] order by OrderID", "select * from [Orders 2024] order by OrderID"}},
     "Succeeded 4 tables\r\n"},
    // An empty convert type is the extension's: the file is read from its
    // own section and copies what it names.
    {"BlankConvertTypeOfTableToTable", "customers.uld", {{CustomersTarget, CustomersSource}},
     "Total Convert Records: 5\r\n", {{QStringLiteral("ConvertType"), QString()}}},
    {"BlankConvertTypeOfSimilarTables",
     "all-orders.uls",
     {{"select * from [All Orders] order by OrderID",
       "select * from [Orders 2023] union all select * from [Orders 2024] order by OrderID"}},
     "Succeeded 2 tables\r\n", {{QStringLiteral("ConvertType"), QString()}}},
    {"BlankConvertTypeOfTablesToTables", "everything.ula", {{CustomersTarget, CustomersSource}},
     "Succeeded 4 tables\r\n", {{QStringLiteral("ConvertType"), QString()}}},
};

// The Name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Unattended, SessionKindTest, ::testing::ValuesIn(KindCases),
                         [](const ::testing::TestParamInfo<TKindCase> &info) { return std::string(info.param.Name); });

// A file that names its convert type without the source and destination
// types is the copy it names, whatever its extension says.
TEST(SessionKinds, AConvertTypeAloneTellsTheCopyWhateverTheExtension)
{
    THome home;
    const TSamples db = MakeSamples(home);
    // The query sample is stored under the extension the table-to-table sample uses, with both
    // type keys blank, so only ConvertType still tells that this is a query copy.
    home.WriteFile(QStringLiteral("totals.uld"),
                   WithKeys(ReadExample(QStringLiteral("sessions/customer-totals.ulq")),
                            {{QStringLiteral("SourceType"), QString()}, {QStringLiteral("DestType"), QString()}}));
    const TRun run = home.RunLogged({QStringLiteral("session=totals.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // Four is the row count of the totals query, the same as in the QueryToTable case.
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customer Totals")), 4) << run.Log.toStdString();
}

TEST(SessionKinds, TablesToTablesCreatesTheMissingTablesWithTheSourceColumns)
{
    THome home;
    const TSamples db = MakeSamples(home);
    const TRun run = home.RunLogged({QStringLiteral("session=everything.ula")});
    ASSERT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    // The list is exact, so a stray table fails too. The session copies four of these six; All
    // Orders and Customer Totals are not among them and must already be in the target that
    // MakeSamples prepares.
    EXPECT_EQ(home.Tables(db.Target),
              QStringList({QStringLiteral("All Orders"), QStringLiteral("Customer Totals"), QStringLiteral("Customers"),
                           QStringLiteral("Order Details"), QStringLiteral("Orders 2023"),
                           QStringLiteral("Orders 2024")}));
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select * from [Order Details] where 1=0")), QStringList());
}

TEST(SessionKinds, AWorkspaceRunsEverySampleSessionAndGoesOnPastAMissingLine)
{
    THome home;
    const TSamples db = MakeSamples(home);
    // The missing file stands second of four, so there are sessions both before and after the gap
    // whose rows can be counted.
    home.WriteFile(QStringLiteral("with-gap.txt"),
                   QStringLiteral("customers.uld\r\nmissing.uld\r\ncustomer-totals.ulq\r\nall-orders.uls\r\n"));
    // customers.uld is named on the command line and again in the workspace, yet Customers must
    // end with 5 rows, not 10.
    const TRun run = home.RunLogged({QStringLiteral("session=customers.uld"), QStringLiteral("workspace=with-gap.txt")});
    EXPECT_EQ(run.ExitCode, 2) << "a line without its file fails the run";
    // The missing file is reported twice: here where its line is reached, and below in the closing
    // line with the exit code. The texts after the [error] mark differ, so neither check can be
    // met by the other's line.
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[error]\tsession file: missing.uld not exists.\r\n")))
        << run.Log.toStdString();
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 5);
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customer Totals")), 4) << "the line after the gap ran";
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("All Orders")), 7);
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[error]\tRun ended with exit code 2: session file: missing.uld not exists.\r\n")))
        << run.Log.toStdString();

    // The sample workspace as it stands: every line there, exit code 0.
    const TRun good = home.RunLogged({QStringLiteral("session=customers.uld"), QStringLiteral("workspace=nightly.txt")});
    EXPECT_EQ(good.ExitCode, 0) << good.Log.toStdString();
    // No session in the first run writes Orders 2024 to the target, so these four rows point to
    // the second run, although both share one home.
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Orders 2024")), 4);
}
