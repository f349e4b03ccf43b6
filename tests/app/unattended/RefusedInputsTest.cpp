// Inputs the built program refuses instead of hanging, crashing or damaging a
// file: a session "file" that is a device, a FIFO or far too large; SQL
// nested deeper than the translation goes; a password record that would make
// a logon compute for minutes; a script that would leave its database
// unopenable; a query session's query that writes; a data folder that cannot
// be made. Every run has a time limit, so one that never ends fails the test.
#include "UnattendedFixture.h"

#include "platform/dac/AccessEngine.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>

#include <functional>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace unattended;

namespace {

// ---------------------------------------------------------------------------
// Session files that are no files

struct TNoFileCase
{
    const char *Name;
    // Prepares the home and returns the session argument's value.
    std::function<QString(const THome &)> Arrange;
    // Expected in full, on standard error and in the log alike.
    const char *Reason;  // "%1" stands for the session argument
};

class NoSessionFileTest : public ::testing::TestWithParam<TNoFileCase>
{
};

TEST_P(NoSessionFileTest, IsRefusedBeforeItIsRead)
{
    const TNoFileCase &c = GetParam();
    THome home;
    MakeSamples(home);
    const QString name = c.Arrange(home);
    // An empty name is how Arrange says that its link, FIFO or large file could not be made; the
    // run would then test something else.
    ASSERT_FALSE(name.isEmpty());
    // The limit is what catches a program that starts to read: /dev/zero never ends, and a FIFO
    // without a writer blocks the open.
    const TRun run = home.RunLogged({QStringLiteral("session=") + name}, 30000);
    // The message names the session as it was given: the full path in the first two cases, the
    // bare "huge.uld" in the third.
    const QString reason = QString::fromUtf8(c.Reason).arg(name);
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    EXPECT_TRUE(run.StdErr.contains(reason)) << run.StdErr.toStdString() << "\nwanted: " << reason.toStdString();
    EXPECT_TRUE(run.Log.contains(reason)) << run.Log.toStdString();
}

const TNoFileCase NoFileCases[] = {
    {"CharacterDevice",
     [](const THome &h) {
         // Named as a session, so that only its kind can refuse it.
         const QString link = h.Path(QStringLiteral("zero.uld"));
         // The link makes the name end like a session's while the thing behind it is a character
         // device, so the check has to look through the link.
         return QFile::link(QStringLiteral("/dev/zero"), link) ? link : QString();
     },
     "session file: %1 is not a regular file (a device, a FIFO or a socket)."},
    {"Fifo",
     [](const THome &h) {
         const QString fifo = h.Path(QStringLiteral("pipe.uld"));
         return ::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0 ? fifo : QString();
     },
     "session file: %1 is not a regular file (a device, a FIFO or a socket)."},
    {"LargerThan64MB",
     [](const THome &h) {
         // A sparse file: its size is all that counts.
         QFile f(h.WriteFile(QStringLiteral("huge.uld"), ReadExample(QStringLiteral("sessions/customers.uld"))));
         // One byte over the limit: 64 * 1024 * 1024 is 67108864, and the extra byte gives the
         // 67108865 of the message. The file begins with a valid session, so nothing but its size
         // can be the reason.
         return f.resize(64 * 1024 * 1024 + 1) ? QStringLiteral("huge.uld") : QString();
     },
     "session file: %1 is larger than 64 MB (67108865 bytes), too large for a session file."},
};

INSTANTIATE_TEST_SUITE_P(Unattended, NoSessionFileTest, ::testing::ValuesIn(NoFileCases),
                         [](const ::testing::TestParamInfo<TNoFileCase> &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// SQL nested too deeply

QString NestedParentheses(int depth)
{
    // A depth of 2 gives "select ((1)) as [n]". The value is 1 at any depth, which the test of
    // allowed nesting relies on.
    return QStringLiteral("select ") + QString(depth, QLatin1Char('(')) + QStringLiteral("1")
           + QString(depth, QLatin1Char(')')) + QStringLiteral(" as [n]");
}

QString ManyTerms(int terms)
{
    // Three terms give "select 1 + 1 + 1 as [n]", whose value is the number of terms. There is one
    // operator fewer than terms, so 50000 terms have 49999 operators, far over the 1000 allowed.
    QStringList ones;
    ones.fill(QStringLiteral("1"), terms);
    return QStringLiteral("select ") + ones.join(QStringLiteral(" + ")) + QStringLiteral(" as [n]");
}

QString ManySigns(int signs)
{
    // The blank after each sign matters: "--" would begin an SQL comment and the rest of the
    // statement would vanish. Three signs give "select - - - 1 as [n]".
    return QStringLiteral("select ") + QString(signs, QLatin1Char('-')).replace(QStringLiteral("-"), QStringLiteral("- "))
           + QStringLiteral("1 as [n]");
}

// Each term names a table: its columns are looked up as the chain is read.
QString UnionTerms(int terms)
{
    // 100000 terms of 20 characters with 11 between them make a statement of about three million
    // characters, so reading it must not cost more and more time per term.
    QStringList selects;
    selects.fill(QStringLiteral("select [id] from [t]"), terms);
    return selects.join(QStringLiteral(" union all "));
}

struct TDeepCase
{
    const char *Name;
    // A function and not a finished text, so the long statements are built when a test asks for
    // them and not while the table of cases is set up.
    std::function<QString()> Sql;
    const char *Reason;
};

const char *const TooDeep = "The statement nests too deeply: more than 1000 levels of parentheses.";
const char *const TooLong = "The expression is too long: more than 1000 operators in a row.";

// The first three stop at the program's own limits, with its own messages; the last is left to
// SQLite, whose message is passed on.
const TDeepCase DeepCases[] = {
    {"FourThousandParentheses", [] { return NestedParentheses(4000); }, TooDeep},
    {"FiftyThousandTerms", [] { return ManyTerms(50000); }, TooLong},
    {"FiftyThousandSigns", [] { return ManySigns(50000); }, TooLong},
    // Beyond SQLite's own limit of terms; refused as soon as SQLite reads it.
    {"HundredThousandUnionTerms", [] { return UnionTerms(100000); }, "too many terms in compound SELECT"},
};

class DeepSqlTest : public ::testing::TestWithParam<TDeepCase>
{
};

TEST_P(DeepSqlTest, IsRefusedWithAMessageThroughAScript)
{
    const TDeepCase &c = GetParam();
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"), QStringLiteral("create table [t] (id LONG)"));
    // The deep statement stands between two inserts, so the rows tell how far the script came.
    home.WriteFile(QStringLiteral("deep.sql"), QStringLiteral("insert into [t] values (1);\r\n") + c.Sql()
                                                   + QStringLiteral(";\r\ninsert into [t] values (3);\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + db, QStringLiteral("sql=deep.sql")}, 60000);
    // The output is cut for the failure report, as these statements can be millions of characters
    // long.
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.left(2000).toStdString();
    EXPECT_TRUE(run.StdErr.contains(QString::fromUtf8(c.Reason))) << run.StdErr.left(2000).toStdString();
    // Row 1 stays and row 3 is missing: the script ends at the refused statement, and what ran
    // before it is not taken back.
    EXPECT_EQ(home.Rows(db, QStringLiteral("select id from [t]")), QStringList({QStringLiteral("1")}));
}

TEST_P(DeepSqlTest, IsRefusedWithAMessageAsAQuerySessionsQuery)
{
    const TDeepCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    // Recorded before the run and compared after it, so that neither emptying the target nor
    // adding to it goes unnoticed.
    const QStringList before = home.Rows(db.Target, QStringLiteral("select * from [Customer Totals]"));
    // Only the query of the sample session is exchanged; its source, target and the rest stay as
    // in the sample, so the query is what fails the run.
    home.WriteFile(QStringLiteral("deep.ulq"),
                   WithKeys(ReadExample(QStringLiteral("sessions/customer-totals.ulq")), {{QStringLiteral("Sql"), c.Sql()}}));
    const TRun run = home.RunLogged({QStringLiteral("session=deep.ulq")}, 60000);
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.left(2000).toStdString();
    EXPECT_TRUE(run.Log.contains(QString::fromUtf8(c.Reason))) << run.Log.left(4000).toStdString();
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select * from [Customer Totals]")), before);
}

INSTANTIATE_TEST_SUITE_P(Unattended, DeepSqlTest, ::testing::ValuesIn(DeepCases),
                         [](const ::testing::TestParamInfo<TDeepCase> &info) { return std::string(info.param.Name); });

TEST(DeepSql, NestingWithinTheLimitStillRuns)
{
    // The counterpart of the refusals: a limit set too low, or a check that refuses any nesting,
    // would fail here.
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"), QStringLiteral("create table [t] (n LONG)"));
    // 50 levels yield the value 1 and 20 terms yield 20, so the two rows prove that both
    // statements were calculated and not just accepted.
    home.WriteFile(QStringLiteral("ok.sql"), QStringLiteral("insert into [t] ") + NestedParentheses(50)
                                                 + QStringLiteral(";\r\ninsert into [t] ") + ManyTerms(20)
                                                 + QStringLiteral(";\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + db, QStringLiteral("sql=ok.sql")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_EQ(home.Rows(db, QStringLiteral("select n from [t] order by n")),
              QStringList({QStringLiteral("1"), QStringLiteral("20")}));
}

// ---------------------------------------------------------------------------
// Password records

// The stored password record of a file, through SQLite itself: no program
// writes it other than this one, and a damaged file is what is tested.
QString PasswordRecord(const QString &file, const QString &replacement = QString())
{
    sqlite3 *db = nullptr;
    // Stays empty when the file can't be opened, the table is missing or no row is found.
    // Splitting that gives one part instead of four, which the caller's assertion catches.
    QString value;
    // Opened without the create flag, so a wrong path is an error instead of a new empty database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        // One function does both jobs: the null default reads the record, any other argument is
        // written in its place.
        const char *sql = replacement.isNull() ? "SELECT value FROM \"tw.meta\" WHERE name = 'password'"
                                               : "UPDATE \"tw.meta\" SET value = ?1 WHERE name = 'password'";
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
            // The bytes are handed over with SQLITE_TRANSIENT, so SQLite takes its own copy and
            // doesn't depend on this variable.
            const QByteArray text = replacement.toUtf8();
            if (!replacement.isNull())
                sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            // The step also carries out the update. That ends with SQLITE_DONE and not with a row,
            // so after writing a record the function returns an empty text.
            if (sqlite3_step(s) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        }
        // Harmless when the prepare failed, since finalizing a null statement does nothing.
        sqlite3_finalize(s);
    }
    // Outside the test for success, because SQLite may hand out a connection even when opening
    // fails, and that has to be closed too.
    sqlite3_close_v2(db);
    return value;
}

struct TRecordCase
{
    // Becomes part of the test's name, so it holds letters and digits only.
    const char *Name;
    // The record as the file holds it, from the one the program wrote.
    std::function<QString(const QStringList &parts)> Damage;
};

class PasswordRecordTest : public ::testing::TestWithParam<TRecordCase>
{
};

TEST_P(PasswordRecordTest, NotWrittenByTheProgramIsADamagedFileRefusedAtOnce)
{
    THome home;
    const QString db = home.Path(QStringLiteral("locked.mdb"));
    dac::CreateAccessDatabase(db, QStringLiteral("secret"));
    // The record consists of fields joined by "$". The damage functions change one of the first
    // three by its index, so four parts are asserted before any of them is called.
    const QStringList parts = PasswordRecord(db).split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4);
    // Puts the damaged record in place of the good one. The password given below is the right one,
    // so the record alone can be the cause of the refusal.
    PasswordRecord(db, GetParam().Damage(parts));
    // A script that would succeed: if the damaged record were accepted, the run would end with 0
    // and not with 2.
    home.WriteFile(QStringLiteral("mark.sql"), QStringLiteral("create table [t] (id LONG);\r\n"));
    // A count of two thousand million would compute for minutes: the limit
    // of the run is far below that.
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + db, QStringLiteral("access_password=secret"),
                                     QStringLiteral("sql=mark.sql")},
                                    20000);
    const QString reason =
        QStringLiteral("The database '%1' is damaged: its password record is not one this program writes.").arg(db);
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    EXPECT_TRUE(run.StdErr.contains(reason)) << run.StdErr.toStdString();
}

// Each function gets the list by value and changes its own copy, then joins it again with the
// separator it was split by.
const TRecordCase RecordCases[] = {
    {"TwoThousandMillionIterations",
     [](QStringList p) {
         p[1] = QStringLiteral("2000000000");
         return p.join(QLatin1Char('$'));
     }},
    {"OneIteration",
     [](QStringList p) {
         // Too few is refused like too many: the count has a lower bound as well, so a record
         // can't weaken the calculation unnoticed.
         p[1] = QStringLiteral("1");
         return p.join(QLatin1Char('$'));
     }},
    {"CountNoNumber",
     [](QStringList p) {
         p[1] = QStringLiteral("many");
         return p.join(QLatin1Char('$'));
     }},
    {"ShortSalt",
     [](QStringList p) {
         // Takes the last two characters off the third field and leaves it well formed otherwise,
         // so its length is what must be checked.
         p[2].chop(2);
         return p.join(QLatin1Char('$'));
     }},
    {"OtherScheme",
     [](QStringList p) {
         p[0] = QStringLiteral("md5");
         return p.join(QLatin1Char('$'));
     }},
};

INSTANTIATE_TEST_SUITE_P(Unattended, PasswordRecordTest, ::testing::ValuesIn(RecordCases),
                         [](const ::testing::TestParamInfo<TRecordCase> &info) { return std::string(info.param.Name); });

TEST(PasswordRecord, TheProgramsOwnRecordStillChecksThePassword)
{
    // The counterpart of the damaged records: the strict check has to let through what the program
    // writes itself.
    THome home;
    const QString db = home.Path(QStringLiteral("locked.mdb"));
    dac::CreateAccessDatabase(db, QStringLiteral("secret"));
    home.WriteFile(QStringLiteral("mark.sql"), QStringLiteral("create table [t] (id LONG);\r\n"));
    // The wrong password gets its own message, different from the one for a damaged record, so the
    // two causes can be told apart.
    const TRun wrong = home.RunLogged(
        {QStringLiteral("access_database=") + db, QStringLiteral("access_password=guess"), QStringLiteral("sql=mark.sql")});
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_TRUE(wrong.StdErr.contains(QStringLiteral("Not a valid password for the database '%1'.").arg(db)))
        << wrong.StdErr.toStdString();
    // Runs on the same file after the failed logon, which therefore must have left the record
    // usable.
    const TRun right = home.RunLogged(
        {QStringLiteral("access_database=") + db, QStringLiteral("access_password=secret"), QStringLiteral("sql=mark.sql")});
    EXPECT_EQ(right.ExitCode, 0) << right.StdErr.toStdString();
}

// ---------------------------------------------------------------------------
// Scripts that would damage the file

struct TScriptSideCase
{
    const char *Name;
    // The argument that names the script. The same script is run through each of the three, since
    // a guard on one way in would leave the others open.
    const char *Key;
};

class SchemaDamageTest : public ::testing::TestWithParam<TScriptSideCase>
{
};

TEST_P(SchemaDamageTest, AnEditOfTheSchemaTableFailsAndTheFileStillOpens)
{
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"), QStringLiteral("create table [t] (id LONG);"
                                                                                     "insert into [t] values (7)"));
    // With writable_schema on, stock SQLite lets sqlite_master be updated like a table. The text
    // put in has an open parenthesis, so the schema could no longer be parsed and the whole file
    // would not open.
    home.WriteFile(QStringLiteral("damage.sql"), QStringLiteral("pragma writable_schema=1;\r\n"
                                                                "update sqlite_master set sql = 'create table t(' "
                                                                "where name = 't';\r\n"
                                                                "insert into [t] values (8);\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + db,
                                     QString::fromUtf8(GetParam().Key) + QStringLiteral("=damage.sql")});
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    EXPECT_TRUE(run.StdErr.contains(QStringLiteral("Statement 2 (update sqlite_master set sql = 'create table t(' "
                                                   "where name = 't') failed: ")))
        << run.StdErr.toStdString();
    // The exit code alone would not do: the damage could have been written before the failure was
    // reported.
    EXPECT_EQ(StockIntegrity(db), QStringLiteral("ok"));
    // The 7 from before is there and the 8 is not, so the script stopped at the update and the
    // table can still be read.
    EXPECT_EQ(home.Rows(db, QStringLiteral("select id from [t]")), QStringList({QStringLiteral("7")}));
}

const TScriptSideCase ScriptSides[] = {{"Sql", "sql"}, {"SourceSql", "source_sql"}, {"DestSql", "dest_sql"}};

INSTANTIATE_TEST_SUITE_P(Unattended, SchemaDamageTest, ::testing::ValuesIn(ScriptSides),
                         [](const ::testing::TestParamInfo<TScriptSideCase> &info) { return std::string(info.param.Name); });

TEST(FailingScript, NamesTheStatementByNumberAndFirstLine)
{
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"), QStringLiteral("create table [t] (id LONG)"));
    // The comment line does not count as a statement, and the failing one spans two lines. It is
    // therefore number 3, quoted with "insert into [missing]" and without its "values" line.
    home.WriteFile(QStringLiteral("three.sql"), QStringLiteral("insert into [t] values (1);\r\n"
                                                               "-- the second one\r\n"
                                                               "insert into [t] values (2);\r\n"
                                                               "insert into [missing]\r\n  values (3);\r\n"
                                                               "insert into [t] values (4);\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + db, QStringLiteral("sql=three.sql")});
    EXPECT_EQ(run.ExitCode, 2);
    const QString place = QStringLiteral("Statement 3 (insert into [missing]) failed: ");
    EXPECT_TRUE(run.StdErr.contains(place)) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Log.contains(place)) << run.Log.toStdString();
    // Statements 1 and 2 keep their effect and the one after the failure does not run.
    EXPECT_EQ(home.Rows(db, QStringLiteral("select id from [t] order by id")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

// ---------------------------------------------------------------------------
// Mistyped statements: the message names the text as typed

struct TMistypedCase
{
    const char *Name;
    const char *Sql;      // on [Customers] of the samples; lines end in "\n"
    const char *Message;  // SQLite's, quoting the statement as typed
};

class MistypedSqlTest : public ::testing::TestWithParam<TMistypedCase>
{
};

TEST_P(MistypedSqlTest, AScriptNamesTheTextAsTyped)
{
    THome home;
    // The table has the columns the cases use and no rows, as the mistakes are found before any
    // row is read.
    const QString db = home.CreateDatabase(
        QStringLiteral("one.mdb"), QStringLiteral("create table [Customers] ([ID] LONG, [Name] TEXT(50), [Balance] CURRENCY)"));
    home.WriteFile(QStringLiteral("bad.sql"), QString::fromUtf8(GetParam().Sql) + QStringLiteral(";\r\n"));
    const TRun run = home.RunLogged({QStringLiteral("access_database=") + db, QStringLiteral("sql=bad.sql")});
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    // Starts with the end of the statement's place, so SQLite's text must follow it directly, with
    // nothing put in between.
    const QString said = QStringLiteral(") failed: ") + QString::fromUtf8(GetParam().Message);
    EXPECT_TRUE(run.StdErr.contains(said)) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Log.contains(said)) << run.Log.toStdString();
    // Names with this prefix are not in the typed text, so finding one would mean that the message
    // speaks of something the user never wrote.
    EXPECT_FALSE(run.Log.contains(QStringLiteral("tw_"))) << run.Log.toStdString();
}

TEST_P(MistypedSqlTest, AQuerySessionsQueryNamesTheTextAsTyped)
{
    THome home;
    const TSamples db = MakeSamples(home);
    home.WriteFile(QStringLiteral("bad.ulq"), WithKeys(ReadExample(QStringLiteral("sessions/customer-totals.ulq")),
                                                       {{QStringLiteral("Sql"), QString::fromUtf8(GetParam().Sql)
                                                                                    .replace(QLatin1Char('\n'), QStringLiteral("{<br>}"))}}));
    const TRun run = home.RunLogged({QStringLiteral("session=bad.ulq")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QString::fromUtf8(GetParam().Message))) << run.Log.toStdString();
    EXPECT_FALSE(run.Log.contains(QStringLiteral("tw_"))) << run.Log.toStdString();
}

const TMistypedCase MistypedCases[] = {
    {"MisspeltSelectAndFrom", "SELEC * FRM [Customers]", "near \"SELEC\": syntax error"},
    {"MisspeltWhereAfterAProduct", "select [Balance] * 2 as [Twice] from [Customers] WHER [ID] = 1",
     "near \"[ID]\": syntax error"},
    {"MisspeltWhereOnTheFourthLine", "select [Name],\n  [Balance] * 2 as [Twice]\nfrom [Customers]\nwher [ID] = 1",
     "near \"[ID]\": syntax error (line 4, column 6)"},
    {"LeftWithOneArgument", "select Left([Name]) as [Short] from [Customers]",
     "wrong number of arguments to function Left()"},
};

INSTANTIATE_TEST_SUITE_P(Unattended, MistypedSqlTest, ::testing::ValuesIn(MistypedCases),
                         [](const ::testing::TestParamInfo<TMistypedCase> &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// A query session's query only reads

struct TQueryCase
{
    const char *Name;
    // Run as the query of the sample session, in place of its own.
    const char *Sql;  // "%1" stands for the home folder
};

class QuerySessionWriteTest : public ::testing::TestWithParam<TQueryCase>
{
};

TEST_P(QuerySessionWriteTest, IsRefusedAndChangesNoFile)
{
    THome home;
    const TSamples db = MakeSamples(home);
    // Both databases are recorded, the source because the statements are aimed at it and the
    // target because a run that goes on would load into it.
    const QStringList customers = home.Rows(db.Source, QStringLiteral("select * from [Customers] order by 1"));
    const QStringList totals = home.Rows(db.Target, QStringLiteral("select * from [Customer Totals]"));
    // replace() and not arg(), because three of the five statements have no place for the folder
    // and have to pass through unchanged.
    const QString sql = QString::fromUtf8(GetParam().Sql).replace(QStringLiteral("%1"), home.Dir());
    home.WriteFile(QStringLiteral("writes.ulq"),
                   WithKeys(ReadExample(QStringLiteral("sessions/customer-totals.ulq")), {{QStringLiteral("Sql"), sql}}));
    const TRun run = home.RunLogged({QStringLiteral("session=writes.ulq")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Only a query that returns rows without changing data can be a copy source")))
        << run.Log.toStdString();
    EXPECT_EQ(home.Rows(db.Source, QStringLiteral("select * from [Customers] order by 1")), customers);
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select * from [Customer Totals]")), totals);
    // Attaching or vacuuming into this path would create the file, so its absence shows that the
    // statement was never carried out.
    EXPECT_FALSE(QFile::exists(home.Path(QStringLiteral("made.mdb"))));
    EXPECT_EQ(StockIntegrity(db.Source), QStringLiteral("ok"));
}

const TQueryCase QueryCases[] = {
    {"Attach", "attach '%1/made.mdb' as [made]"},
    {"InsertReturning", "insert into [Customers] ([ID], [Name]) values (99, 'x') returning [ID]"},
    {"DeleteReturning", "delete from [Customers] returning [ID]"},
    {"JournalModePragma", "pragma journal_mode=delete"},
    {"VacuumInto", "vacuum into '%1/made.mdb'"},
};

INSTANTIATE_TEST_SUITE_P(Unattended, QuerySessionWriteTest, ::testing::ValuesIn(QueryCases),
                         [](const ::testing::TestParamInfo<TQueryCase> &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Start-up

TEST(StartUp, ADataFolderThatCannotBeMadeEndsWithAMessageAndExitOne)
{
    THome home;
    // The data folder would be inside a regular file.
    const QString blocker = home.WriteFile(QStringLiteral("blocker"), QStringLiteral("not a folder"));
    QProcessEnvironment env = testsupport::programEnvironment(home.Dir());
    // A path below a regular file can't be made by any user. A folder without write permission
    // would not do, since root may write there all the same.
    env.insert(QStringLiteral("XDG_DATA_HOME"), blocker + QStringLiteral("/share"));
    // One run with a script and one with a session, as both need the data folder. The expected
    // code is 1, whereas the refused inputs above end with 2, so a missing x.sql could not pass
    // for this failure.
    for (const QStringList &arguments : {QStringList{QStringLiteral("access_database=") + home.Path(QStringLiteral("x.mdb")),
                                                     QStringLiteral("sql=x.sql")},
                                         QStringList{QStringLiteral("session=customers.uld")}}) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.Dir());
        program.start(QStringLiteral(TARNWICK_BINARY), arguments);
        ASSERT_TRUE(program.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        // A crash is told apart from an ordered end: a process stopped by a signal does not count
        // as a normal exit.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(program.exitCode(), 1) << err.toStdString();
        // The words the GNU C++ runtime prints when an exception is caught nowhere; the failure
        // has to reach the user as a message instead.
        EXPECT_FALSE(err.contains(QStringLiteral("terminate called"))) << err.toStdString();
        // The message has to contain the path that is in the way, so that the user can find it.
        EXPECT_TRUE(err.contains(blocker)) << err.toStdString();
    }
}

} // namespace
