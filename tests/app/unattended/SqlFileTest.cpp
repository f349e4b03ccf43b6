// SQL script files run on one side of a command-line logon: "source_sql" on
// the source, "dest_sql" on the target, "sql" on the source; the first of the
// three keys given is the only one that runs.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

// Runs the built program with SQL script files on its command line, then checks the exit code,
// log, stderr and database rows. A parameterized test gives one or two script keys and learns from
// a marker row which script ran; single tests cover a statement that fails halfway, keys in
// another letter case, and a log that cannot be written. Every test makes its own THome and
// database, writes its scripts before the run and reads the tables back once the program has
// ended. This shared script mixes non-ASCII letters, a doubled quote, a date and nulls, so
// encoding and literals are checked along the way.
const char *const Script = "create table [Run Marks] (id LONG, word TEXT(20), at DATETIME);\r\n"
                           "insert into [Run Marks] values (1, 'Grüße', #2024-02-29 13:14:15#);\r\n"
                           "insert into [Run Marks] values (2, 'it''s', null);\r\n";

// Ran is compared with the word in row 3, so it must be spelled exactly like its entry in Keys.
struct TSqlCase
{
    const char *Name;
    QStringList Keys;  // script keys given, in order; each names its own file
    const char *Ran;   // the key whose script ran
};

class SqlFileTest : public ::testing::TestWithParam<TSqlCase>
{
};

} // namespace

TEST_P(SqlFileTest, RunsTheFirstGivenScriptOnItsSide)
{
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"));
    QStringList arguments{QStringLiteral("access_database=") + db};
    // Every script starts with the same create table on the one database, so a second script could
    // not run through unnoticed.
    for (const QString &key : GetParam().Keys) {
        // Each script marks the table with its own key, so the test sees which ran.
        home.WriteFile(key + QStringLiteral(".sql"),
                       QString::fromUtf8(Script) + QStringLiteral("insert into [Run Marks] (id, word) values (3, '") +
                           key + QStringLiteral("');\r\n"));
        // The bare file name is enough because Run makes the home the working directory.
        arguments << key + QStringLiteral("=") + key + QStringLiteral(".sql");
    }
    const TRun run = home.RunLogged(arguments);
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // The whole list is compared, so an extra or lost row fails too. For SourceSql, row 3 reads
    // 3|source_sql|<null>, as its insert leaves out the at column.
    EXPECT_EQ(home.Rows(db, QStringLiteral("select id, word, at from [Run Marks] order by id")),
              QStringList({QStringLiteral("1|Grüße|2024-02-29 13:14:15"), QStringLiteral("2|it's|<null>"),
                           QStringLiteral("3|") + QString::fromUtf8(GetParam().Ran) + QStringLiteral("|<null>")}));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[info]\tstart execute sql.\r\n"))) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[info]\tend execute sql.\r\n")));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("insert into [Run Marks] values (1, 'Grüße'")))
        << "the script's text is logged";
    EXPECT_FALSE(run.Log.contains(QStringLiteral("[error]"))) << run.Log.toStdString();
    EXPECT_TRUE(run.StdErr.isEmpty()) << run.StdErr.toStdString();
}

// The two-key cases put the losing key first: with dest_sql before source_sql on the command line,
// source_sql still runs. The choice follows the fixed rank source_sql, dest_sql, sql, not the
// order of the arguments.
const TSqlCase SqlCases[] = {
    {"SourceSql", {QStringLiteral("source_sql")}, "source_sql"},
    {"DestSql", {QStringLiteral("dest_sql")}, "dest_sql"},
    {"Sql", {QStringLiteral("sql")}, "sql"},
    {"SourceBeforeDest", {QStringLiteral("dest_sql"), QStringLiteral("source_sql")}, "source_sql"},
    {"DestBeforeSql", {QStringLiteral("sql"), QStringLiteral("dest_sql")}, "dest_sql"},
};

// GoogleTest makes this part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Unattended, SqlFileTest, ::testing::ValuesIn(SqlCases),
                         [](const ::testing::TestParamInfo<TSqlCase> &info) { return std::string(info.param.Name); });

TEST(SqlFile, StatementsBeforeTheFailingOneStayDoneAndLaterOnesDoNotRun)
{
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"), QStringLiteral("create table [t] (id LONG)"));
    // The second statement fails because there is no table [missing]. Row 1 staying shows that the
    // script is not rolled back as a whole; the absent 3 shows that it stops at the failure.
    home.WriteFile(QStringLiteral("three.sql"), QStringLiteral("insert into [t] values (1);\r\n"
                                                               "insert into [missing] values (2);\r\n"
                                                               "insert into [t] values (3);\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + db, QStringLiteral("sql=three.sql")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(home.Rows(db, QStringLiteral("select id from [t]")), QStringList({QStringLiteral("1")}));
    // The closing line is logged after a failure too, so it marks the script's end, not its
    // success.
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[info]\tend execute sql.\r\n"))) << run.Log.toStdString();
}

TEST(SqlFile, CommandLineLogonKeysInAnyCaseAndAServerKeyMakeBothSidesUseTheCommandLine)
{
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"));
    home.WriteFile(QStringLiteral("make.sql"), QStringLiteral("create table [made] (id LONG);"));
    // "Server" in the name alone switches to the command-line logon; the
    // database itself comes from the Access key.
    const TRun run = home.RunLogged({QStringLiteral("MyServer=unused"), QStringLiteral("ACCESS_DATABASE=") + db,
                                     QStringLiteral("DEST_SQL=make.sql")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // The database started empty, so this one name proves that DEST_SQL in capitals was read as a
    // script key.
    EXPECT_EQ(home.Tables(db), QStringList({QStringLiteral("made")}));
}

TEST(SqlFile, AnUnwritableLogFileKeepsTheScriptFromRunning)
{
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"));
    const QString script = home.WriteFile(QStringLiteral("make.sql"), QStringLiteral("create table [made] (id LONG);"));
    // An ordinary file stands where the log's folder would have to be, so the log cannot be made
    // whatever rights the test has; a write-protected folder would not stop root.
    home.WriteFile(QStringLiteral("plain"), QStringLiteral("a file, so nothing can be made below it\n"));
    const QString log = home.Path(QStringLiteral("plain/run.log"));
    // Run is used here because RunLogged would append a logfile of its own.
    const TRun run = home.Run({QStringLiteral("access_database=") + db, QStringLiteral("dest_sql=") + script,
                               QStringLiteral("logfile=") + log});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.StdErr.contains(QStringLiteral("sql file: %1 not run: cannot write log file \"%2\"").arg(script, log)))
        << run.StdErr.toStdString();
    EXPECT_TRUE(home.Tables(db).isEmpty()) << "a script that would leave no record does not run";
}
