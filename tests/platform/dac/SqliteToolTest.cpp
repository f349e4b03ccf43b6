// The program's files in the stock sqlite3 tool: with the program's SQLite
// extension loaded, integrity_check passes, an insert meets the same checks
// and a text compares ignoring case beyond ASCII; without it,
// integrity_check passes on a file whose texts are ASCII. Files made before
// (collation TWNOCASE, date check tw_isdate) keep working in the program.
#include "DacTestSupport.h"

#include "platform/dac/AccessTypes.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace dactest;

namespace {

QString ExtensionPath()
{
    return QStringLiteral(TARNWICK_BINARY_DIR) + QStringLiteral("/app/tarnwick_sqlite");
}

struct TToolRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// The sqlite3 tool on the file with the commands on its standard input,
// the extension loaded first when asked.
TToolRun Sqlite3(const QString &file, const QString &commands, bool withExtension)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    QString input;
    if (withExtension)
        input += QStringLiteral(".load ") + ExtensionPath() + QLatin1Char('\n');
    input += commands + QLatin1Char('\n');
    p.write(input.toUtf8());
    p.closeWriteChannel();
    TToolRun run;
    if (!p.waitForFinished(30000))
        return run;
    run.ExitCode = p.exitCode();
    run.Out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    run.Err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return run;
}

#define REQUIRE_SQLITE3_TOOL()                                                        \
    do {                                                                              \
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())      \
            GTEST_SKIP() << "the sqlite3 tool is not installed";                      \
    } while (0)

// A file the program made: a keyed table with a text index, a date and a
// length-limited text, one row with a non-ASCII name.
QString ProgramFile(bool asciiOnly)
{
    const QString file = newDatabaseFile(QStringLiteral("people.mdb"));
    auto c = connect(file);
    exec(*c, QStringLiteral("create table [People] ([ID] LONG not null primary key, [Name] TEXT(20), "
                            "[Joined] DATETIME, [Balance] CURRENCY, [Photo] LONGBINARY)"));
    exec(*c, QStringLiteral("create index [ByName] on [People] ([Name])"));
    exec(*c, QStringLiteral("insert into [People] ([ID], [Name], [Joined]) values (1, '%1', #2024-02-29 10:11:12#)")
                 .arg(asciiOnly ? QStringLiteral("Asa") : QStringLiteral("Åsa")));
    exec(*c, QStringLiteral("insert into [People] ([ID], [Name], [Joined]) values (2, 'bertil', #1999-12-31#)"));
    return file;
}

} // namespace

TEST(SqliteTool, WithTheExtensionChecksInsertsAndComparesAsTheProgramDoes)
{
    REQUIRE_SQLITE3_TOOL();
    ASSERT_TRUE(QFileInfo::exists(ExtensionPath() + QStringLiteral(".so"))) << ExtensionPath().toStdString();
    const QString file = ProgramFile(false);

    TToolRun run = Sqlite3(file, QStringLiteral("pragma integrity_check;"), true);
    EXPECT_EQ(run.Out, QStringLiteral("ok")) << run.Err.toStdString();

    run = Sqlite3(file,
                  QStringLiteral("insert into People (ID, Name, Joined) values (3, 'ÅSA', '2025-01-02 03:04:05');\n"
                                 "select count(*) from People where Name = 'åsa';\n"
                                 "pragma integrity_check;"),
                  true);
    EXPECT_EQ(run.Out, QStringLiteral("2\nok")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();

    // The checks are the program's: a date that is none and a text too long.
    run = Sqlite3(file, QStringLiteral("insert into People (ID, Joined) values (4, '2025-02-30 00:00:00');"), true);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("CHECK constraint failed: tw_date:Joined"))) << run.Err.toStdString();
    run = Sqlite3(file, QStringLiteral("insert into People (ID, Name) values (5, '%1');").arg(QString(21, QLatin1Char('x'))),
                  true);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("CHECK constraint failed: tw_len:Name"))) << run.Err.toStdString();

    // The program reads what the tool wrote.
    auto c = connect(file);
    EXPECT_EQ(rows(*c, QStringLiteral("select [ID], [Joined] from [People] where [Name] = 'åsa' order by [ID]")),
              QStringList({QStringLiteral("1|2024-02-29 10:11:12"), QStringLiteral("3|2025-01-02 03:04:05")}));
}

TEST(SqliteTool, WithoutTheExtensionIntegrityCheckPassesOnAsciiTexts)
{
    REQUIRE_SQLITE3_TOOL();
    const QString file = ProgramFile(true);
    const TToolRun run = Sqlite3(file, QStringLiteral("pragma integrity_check;\nselect count(*) from People where Name = 'BERTIL';"),
                                 false);
    EXPECT_EQ(run.Out, QStringLiteral("ok\n1")) << run.Err.toStdString();
}

struct TDateCheckCase
{
    const char *Text;
    bool Stored;
};

class DateCheckTest : public ::testing::TestWithParam<TDateCheckCase>
{
};

// The tables' plain-SQL date check and the engine's own rule agree: a
// write that is not the writer's (insert ... select) meets the check.
TEST_P(DateCheckTest, TheTablesCheckKeepsTheStoredFormOnly)
{
    const QString text = QString::fromUtf8(GetParam().Text);
    EXPECT_EQ(dac::IsStoredDateTimeText(text), GetParam().Stored);
    const QByteArray bytes(GetParam().Text);
    EXPECT_EQ(dac::IsStoredDateTimeChars(bytes.constData(), bytes.size()), GetParam().Stored) << "the bytes alike";
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [D] ([When] DATETIME)"));
    const QString error = errorOf(*c, QStringLiteral("insert into [D] ([When]) select '%1'").arg(text));
    EXPECT_EQ(error.isEmpty(), GetParam().Stored) << error.toStdString();
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [D]")), GetParam().Stored ? "1" : "0");
}

const TDateCheckCase DateCheckCases[] = {
    {"2024-02-29 10:11:12", true},  {"2023-02-29 10:11:12", false}, {"2021-04-31 00:00:00", false},
    {"2021-01-01 24:00:00", false}, {"2021-01-01 23:60:00", false}, {"2021-01-01 23:59:60", false},
    {"0100-01-01 00:00:00", true},  {"0099-12-31 23:59:59", false}, {"9999-12-31 23:59:59", true},
    {"1900-02-29 00:00:00", false}, {"2000-02-29 00:00:00", true},  {"2021-01-01T00:00:00", false},
    {"2021-01-01", false},          {"2021-01-01 00:00:00 ", false}, {"2021-13-01 00:00:00", false},
    {"2021-00-10 00:00:00", false}, {"2021-01-00 00:00:00", false}, {"abc", false},
};

INSTANTIATE_TEST_SUITE_P(Dac, DateCheckTest, ::testing::ValuesIn(DateCheckCases));

// The file's bytes and the decoded characters of a text are judged alike:
// every character of a stored form replaced, one at a time, by each of a
// set of neighbours of the digits and separators.
TEST(DateCheck, TheBytesAndTheCharactersOfATextAreJudgedAlike)
{
    const char *const forms[] = {"2024-02-29 23:59:59", "2023-02-28 00:00:00", "0100-01-01 09:09:09",
                                 "1999-12-31 19:50:50", "2021-04-30 20:05:40"};
    const char replacements[] = {'0', '1', '2', '3', '4', '5', '6', '9', '/', ':', ';', '-', ' ', '.', 'a', 'T', '\x7f'};
    int stored = 0;
    for (const char *form : forms) {
        for (int i = 0; i < 19; ++i) {
            for (const char r : replacements) {
                QByteArray bytes(form);
                bytes[i] = r;
                const QString text = QString::fromLatin1(bytes);
                const bool byChars = dac::IsStoredDateTimeText(text);
                EXPECT_EQ(dac::IsStoredDateTimeChars(bytes.constData(), bytes.size()), byChars) << bytes.constData();
                stored += byChars ? 1 : 0;
            }
        }
    }
    EXPECT_GT(stored, 0);
}

// A table as files made before declared it: the collation TWNOCASE and the
// date check through tw_isdate. The program still compares, checks and
// writes it, and the tool does with the extension.
TEST(SqliteTool, TablesOfOlderFilesKeepWorking)
{
    REQUIRE_SQLITE3_TOOL();
    const QString file = newDatabaseFile(QStringLiteral("old.mdb"));
    const TToolRun made = Sqlite3(
        file,
        QStringLiteral("create table \"Old\" (\"Name\" VARCHAR(20) COLLATE TWNOCASE "
                       "CONSTRAINT \"tw_type:Name\" CHECK (\"Name\" IS NULL OR typeof(\"Name\") = 'text'), "
                       "\"When\" DATETIME TEXT CONSTRAINT \"tw_date:When\" CHECK (\"When\" IS NULL OR tw_isdate(\"When\")));\n"
                       "create index \"Old.ByName\" on \"Old\" (\"Name\");"),
        true);
    ASSERT_EQ(made.ExitCode, 0) << made.Err.toStdString();
    {
        auto c = connect(file);
        exec(*c, QStringLiteral("insert into [Old] ([Name], [When]) values ('Åsa', #2024-02-29 10:11:12#)"));
        EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [Old] where [Name] = 'åSA'")), QStringLiteral("1"));
        EXPECT_FALSE(errorOf(*c, QStringLiteral("insert into [Old] ([Name], [When]) select 'x', '2023-02-29 00:00:00'"))
                         .isEmpty());
    }
    const TToolRun run = Sqlite3(file, QStringLiteral("pragma integrity_check;\nselect count(*) from Old where Name = 'ÅSA';"), true);
    EXPECT_EQ(run.Out, QStringLiteral("ok\n1")) << run.Err.toStdString();
}

// Amounts the file keeps as exact text and as numbers: the tool with the
// extension sorts, compares and sums them as the program does, and without
// it still checks the file (nothing the file keeps names the functions).
TEST(SqliteTool, CurrencyOrdersAndSumsAsInTheProgram)
{
    REQUIRE_SQLITE3_TOOL();
    const QString file = newDatabaseFile(QStringLiteral("amounts.mdb"));
    {
        auto c = connect(file);
        exec(*c, QStringLiteral("create table [A] ([id] LONG, [c] CURRENCY)"));
        const char *const amounts[] = {"922337203685477.5807", "-922337203685477.5808", "0.0001", "-0.0001",
                                       "100", "922337203685477.5", "922337203685477.5806", "12.5"};
        for (int i = 0; i < int(std::size(amounts)); ++i)
            exec(*c, QStringLiteral("insert into [A] values (%1, %2)").arg(i + 1).arg(QLatin1String(amounts[i])));
        EXPECT_EQ(rows(*c, QStringLiteral("select [id] from [A] order by [c]")).join(QLatin1Char(',')),
                  QStringLiteral("2,4,3,8,5,6,7,1"));
        EXPECT_EQ(scalar(*c, QStringLiteral("select sum([c]) from [A] where [id] in (3, 7)")),
                  QStringLiteral("922337203685477.5807"));
    }
    TToolRun run = Sqlite3(file,
                           QStringLiteral("select group_concat(id) from (select id from A order by tw_curkey(c));\n"
                                          "select count(*) from A where tw_curkey(c) > tw_curkey('922337203685477.5');\n"
                                          "select tw_cursum(c, '[c]') from A where id in (3, 7);\n"
                                          "select tw_cursum(c, '[c]') from A where id in (1, 3);"),
                           true);
    EXPECT_EQ(run.Out, QStringLiteral("2,4,3,8,5,6,7,1\n2\n922337203685477.5807")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Overflow: the sum of [c]"))) << run.Err.toStdString();
    run = Sqlite3(file, QStringLiteral("pragma integrity_check;"), false);
    EXPECT_EQ(run.Out, QStringLiteral("ok")) << run.Err.toStdString();
}

// Decimals the file keeps as exact text and as numbers: the tool reads the
// digits as they are; with the extension it sorts, compares and sums them
// as the program does, and without it still checks the file and refuses a
// value the column cannot hold.
TEST(SqliteTool, DecimalsReadAsTextAndOrderAndSumAsInTheProgram)
{
    REQUIRE_SQLITE3_TOOL();
    const QString file = newDatabaseFile(QStringLiteral("decimals.mdb"));
    {
        auto c = connect(file);
        exec(*c, QStringLiteral("create table [D] ([id] LONG, [d] DECIMAL(18,4), [w] DECIMAL(28,0))"));
        const char *const values[] = {"99999999999999.9999", "-99999999999999.9999", "0.0001", "-0.0001",
                                      "100", "12345678901234.5678", "12345678901234.5679", "12.5"};
        for (int i = 0; i < int(std::size(values)); ++i)
            exec(*c, QStringLiteral("insert into [D] ([id], [d]) values (%1, %2)").arg(i + 1).arg(QLatin1String(values[i])));
        exec(*c, QStringLiteral("insert into [D] ([id], [w]) values (9, 9999999999999999999999999999)"));
        EXPECT_EQ(rows(*c, QStringLiteral("select [id] from [D] where [d] is not null order by [d]")).join(QLatin1Char(',')),
                  QStringLiteral("2,4,3,8,5,6,7,1"));
        EXPECT_EQ(scalar(*c, QStringLiteral("select sum([d]) from [D] where [id] in (6, 7)")),
                  QStringLiteral("24691357802469.1357"));
    }
    TToolRun run = Sqlite3(file,
                           QStringLiteral("select d from D where id in (1, 6);\n"
                                          "select w from D where id = 9;\n"
                                          "select group_concat(id) from (select id from D where d is not null "
                                          "order by tw_deckey(d));\n"
                                          "select count(*) from D where tw_deckey(d) > tw_deckey('12345678901234.5678');\n"
                                          "select tw_decsum(d, '[d]') from D where id in (6, 7);\n"
                                          "select tw_decmax(d), tw_decmin(d) from D;\n"
                                          "pragma integrity_check;"),
                           true);
    EXPECT_EQ(run.Out, QStringLiteral("99999999999999.9999\n12345678901234.5678\n9999999999999999999999999999\n"
                                      "2,4,3,8,5,6,7,1\n2\n24691357802469.1357\n"
                                      "99999999999999.9999|-99999999999999.9999\nok"))
        << run.Err.toStdString();
    run = Sqlite3(file,
                  QStringLiteral("pragma integrity_check;\n"
                                 "insert into D (id, d) values (10, '100000000000000');\n"
                                 "insert into D (id, d) values (11, '12.34567');\n"
                                 "insert into D (id, d) values (12, '1.2.3');\n"
                                 "insert into D (id, d) values (13, '-12.5');\n"
                                 "select count(*) from D;"),
                  false);
    EXPECT_EQ(run.Out, QStringLiteral("ok\n10")) << run.Err.toStdString();
    EXPECT_EQ(run.Err.count(QStringLiteral("CHECK constraint failed")), 3) << run.Err.toStdString();
}
