// Target table names through a tables-to-tables session that creates its
// target: a legal Access name holding LIKE's and parameters' special
// characters is used exactly as written; a name Access refuses is refused
// before anything is created, with the name and the rule in the message.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace unattended;

namespace {

struct TNameCase
{
    const char *Name;
    // The target table's name. From the session's item map, or, with
    // FromSource, the name of a source table that the copy creates in the
    // target under its own name (Access's tools may have made it; a session
    // value loses its outer blanks).
    QString Table;
    bool FromSource;
    const char *Rule;  // empty: the copy works
};

class TableNameTest : public ::testing::TestWithParam<TNameCase>
{
};

// Customers first in the lists and last in the item map: a session value
// loses its outer blanks and quotes, the names inside keep theirs.
QString SessionFor(const QString &source, const QString &dest)
{
    const QString customers = QStringLiteral("Customers");
    QString items = customers;
    QString maps = QStringLiteral("-1;Customers;") + dest;
    if (source != customers) {
        items += QStringLiteral(",\"") + source + QLatin1Char('"');
        maps = QStringLiteral("-1;") + source + QLatin1Char(';') + dest + QStringLiteral("|-1;Customers;Customers");
    }
    return WithKeys(ReadExample(QStringLiteral("sessions/everything.ula")),
                    {{QStringLiteral("SelectedItems"), items}, {QStringLiteral("TableMaps"), maps}});
}

} // namespace

TEST_P(TableNameTest, IsUsedAsWrittenOrRefusedBeforeAnythingIsCreated)
{
    const TNameCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    const QStringList before = home.Tables(db.Target);
    QString source = QStringLiteral("Customers");
    QString dest = c.Table;
    if (c.FromSource) {
        // Straight into the SQLite file: the layer itself refuses the name.
        source = c.Table;
        dest = QStringLiteral("To Be Created");
        QProcess sqlite;
        QString quoted = source;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        sqlite.start(QStringLiteral("sqlite3"), {db.Source, QStringLiteral("create table \"%1\" (\"ID\" INT); "
                                                                           "insert into \"%1\" values (1), (2), (3), (4), (5);")
                                                                .arg(quoted)});
        ASSERT_TRUE(sqlite.waitForFinished(30000) && sqlite.exitCode() == 0) << sqlite.readAllStandardError().toStdString();
    }
    home.WriteFile(QStringLiteral("names.ula"), SessionFor(source, dest));
    const TRun run = home.RunLogged({QStringLiteral("session=names.ula")});
    const QString rule = QString::fromUtf8(c.Rule);
    if (rule.isEmpty()) {
        EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
        EXPECT_TRUE(home.Tables(db.Target).contains(c.Table)) << home.Tables(db.Target).join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(home.Count(db.Target, c.Table), 5);
        return;
    }
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    const QString refusal = QStringLiteral("'") + c.Table + QStringLiteral("' is not a valid name");
    EXPECT_TRUE(run.Log.contains(refusal)) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(rule)) << run.Log.toStdString() << "\nwanted: " << rule.toStdString();
    EXPECT_FALSE(run.Log.contains(QStringLiteral("no such table"))) << run.Log.toStdString();
    EXPECT_EQ(home.Tables(db.Target), before) << "nothing was created";
}

const TNameCase NameCases[] = {
    {"PercentUnderscoreBackslash", QStringLiteral("pct%_\\"), false, ""},
    {"SlashAndBackslashFromTheSource", QStringLiteral("a/b\\c"), true, ""},
    {"QuoteAndDollar", QStringLiteral("it's $5 off"), false, ""},
    {"NonAscii", QStringLiteral("Kunden ÅÄÖ"), false, ""},
    {"ByteOrderMarkFirstFromTheSource", QChar(0xFEFF) + QStringLiteral("Kunden"), true, ""},
    {"LeadingBlank", QStringLiteral(" lead"), true, "a name cannot begin or end with a blank"},
    {"TrailingBlank", QStringLiteral("trail "), true, "a name cannot begin or end with a blank"},
    {"TooLong", QString(65, QLatin1Char('n')), false, "a name holds at most 64 characters, this one 65"},
    {"Point", QStringLiteral("a.b"), false,
     "a name cannot hold \".\", \"!\", \"`\", \"[\" or \"]\", this one holds \".\""},
    {"ExclamationMark", QStringLiteral("a!b"), false, "this one holds \"!\""},
    {"AccentGrave", QStringLiteral("a`b"), true, "this one holds \"`\""},
};

INSTANTIATE_TEST_SUITE_P(Unattended, TableNameTest, ::testing::ValuesIn(NameCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// A target table that cannot be created fails its item, named in the run's
// failures, and the other tables of the run are still copied.
TEST(TableCreation, AFailingCreationFailsItsItemAndTheOthersAreCopied)
{
    THome home;
    const TSamples db = MakeSamples(home);
    // A view of that name: the table cannot be made beside it.
    home.Exec(db.Target, QStringLiteral("create view [Orders 2023] as select * from [Customers]"));
    const TRun run = home.RunLogged({QStringLiteral("session=everything.ula")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_TRUE(run.StdErr.contains(QStringLiteral("items failed or copied in part: Orders 2023\n")))
        << run.StdErr.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Failed (partly) 1 tables"))) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("view \"Orders 2023\" already exists"))) << "the creation's own reason";
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 5);
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Orders 2024")), home.Count(db.Source, QStringLiteral("Orders 2024")));
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Order Details")), home.Count(db.Source, QStringLiteral("Order Details")));
}
