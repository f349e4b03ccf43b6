// Arguments that are no run, through both built programs: "--help" and "-h"
// print how to run the program and end with 0; an argument whose name the
// program does not know (a blank before "=" too) is refused with that name
// and the same text, exit code 1, before any logon. Both programs answer
// alike. The names the help prints are those the help page and the README
// list.
#include "UnattendedFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace unattended;

namespace {

const char *const Usage = "Usage: Tarnwick name=value ...\n";

struct TArgumentsCase
{
    const char *Name;
    QStringList Arguments;
    int ExitCode;
    // What standard error says first; empty for help, which goes to
    // standard output alone.
    const char *Refusal;
};

class ArgumentsTest : public ::testing::TestWithParam<TArgumentsCase>
{
};

// The argument names the help text lists, one line each.
QStringList UsageArguments(const QString &usage)
{
    QStringList names;
    for (const QString &line : usage.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("  ")))
            names += line.mid(2).section(QStringLiteral("  "), 0, 0).split(QStringLiteral(", "));
    return names;
}

QString SourceFile(const QString &relativePath)
{
    QFile f(QStringLiteral(TARNWICK_SOURCE_DIR "/") + relativePath);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST_P(ArgumentsTest, BothProgramsTellHowToRunThem)
{
    const TArgumentsCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    QList<TRun> runs;
    for (const char *program : {TARNWICK_BINARY, TARNWICK_UNATTENDED_BINARY})
        runs << home.Run(c.Arguments, 60000, QString::fromLocal8Bit(program));
    for (const TRun &run : runs) {
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.StdErr.toStdString();
        EXPECT_FALSE(run.StdErr.contains(QStringLiteral("logon failed"))) << run.StdErr.toStdString();
        const QString refusal = QString::fromUtf8(c.Refusal);
        if (refusal.isEmpty()) {
            EXPECT_TRUE(run.StdOut.startsWith(QString::fromUtf8(Usage))) << run.StdOut.toStdString();
            EXPECT_TRUE(run.StdErr.isEmpty()) << run.StdErr.toStdString();
        } else {
            EXPECT_TRUE(run.StdErr.startsWith(QStringLiteral("[error]\t") + refusal + QLatin1Char('\n')))
                << run.StdErr.toStdString();
            EXPECT_TRUE(run.StdErr.contains(QString::fromUtf8(Usage))) << run.StdErr.toStdString();
            EXPECT_TRUE(run.StdOut.isEmpty()) << run.StdOut.toStdString();
            EXPECT_FALSE(run.StdErr.contains(QStringLiteral("secret"))) << "a value is never shown";
        }
    }
    EXPECT_EQ(runs[0].StdOut, runs[1].StdOut);
    EXPECT_EQ(runs[0].StdErr, runs[1].StdErr);
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 0) << "nothing ran";
}

const TArgumentsCase ArgumentsCases[] = {
    {"LongHelp", {QStringLiteral("--help")}, 0, ""},
    {"ShortHelp", {QStringLiteral("-h")}, 0, ""},
    {"HelpBesideARun", {QStringLiteral("session=customers.uld"), QStringLiteral("-h")}, 0, ""},
    {"UnknownName", {QStringLiteral("session=customers.uld"), QStringLiteral("logfiel=secret.log")}, 1,
     "Unknown argument name \"logfiel\"."},
    {"BlankBeforeTheEquals", {QStringLiteral("access_database =secret.mdb"), QStringLiteral("sql=x.sql")}, 1,
     "Unknown argument name \"access_database \": a name has no blanks around it and is not empty; write "
     "name=value."},
    {"NoEquals", {QStringLiteral("customers.uld")}, 1, "Unknown argument \"customers.uld\": every argument is name=value."},
    {"EmptyName", {QStringLiteral("=secret")}, 1,
     "Unknown argument name \"\": a name has no blanks around it and is not empty; write name=value."},
};

INSTANTIATE_TEST_SUITE_P(Unattended, ArgumentsTest, ::testing::ValuesIn(ArgumentsCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// The logon's own names, and any name holding "database" or "server", are
// known: they log on.
TEST(Arguments, TheLogonsNamesAreKnown)
{
    THome home;
    const QString db = home.CreateDatabase(QStringLiteral("one.mdb"));
    home.WriteFile(QStringLiteral("make.sql"), QStringLiteral("create table [made] (id LONG);"));
    const TRun run = home.RunLogged({QStringLiteral("database=") + db, QStringLiteral("Username="),
                                     QStringLiteral("PASSWORD="), QStringLiteral("access_unicode=false"),
                                     QStringLiteral("OtherServer=unused"), QStringLiteral("dest_sql=make.sql")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_EQ(home.Tables(db), QStringList({QStringLiteral("made")}));
}

// One line per argument, each named on the help page and in the README.
TEST(Arguments, TheHelpListsTheArgumentsOfTheHelpPage)
{
    THome home;
    const TRun run = home.Run({QStringLiteral("--help")});
    const QStringList arguments = UsageArguments(run.StdOut);
    EXPECT_GE(arguments.size(), 10) << run.StdOut.toStdString();
    const QString page = SourceFile(QStringLiteral("app/Help/unattended.html"));
    const QString readme = SourceFile(QStringLiteral("README.md"));
    ASSERT_FALSE(page.isEmpty());
    ASSERT_FALSE(readme.isEmpty());
    for (const QString &argument : arguments) {
        EXPECT_TRUE(page.contains(QStringLiteral("<code>") + argument + QStringLiteral("</code>")))
            << argument.toStdString() << " is not on the help page";
        EXPECT_TRUE(readme.contains(QLatin1Char('`') + argument + QLatin1Char('`')))
            << argument.toStdString() << " is not in the README";
    }
}
