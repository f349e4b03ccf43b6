// Runs that cannot do their work: each says why in the log file, with the
// program's exact texts, and ends with exit code 2; nothing is written.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

using namespace unattended;

namespace {

// A session file that names its logons; the copy part is never reached.
QString LogonSections(const QString &source, const QString &target)
{
    // Both paths go in through one arg() call, which fills the two marks in a single pass, so a
    // path that itself holds "%2" is not filled a second time.
    return QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                          "[SourceDB]\r\nDatabase=%1\r\n[TargetDB]\r\nDatabase=%2\r\n")
        .arg(source, target);
}

// Arrange runs inside the test body, because the home and its paths do not exist yet when the
// table is built. For the same reason LogLine carries "%1" in place of the home's folder. The
// cases are filled by position, so the order of the fields matters.
struct TFailureCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *Name;
    // Prepares the home and returns the arguments (without "logfile").
    std::function<QStringList(const THome &)> Arrange;
    // The error line the log must hold, with the home's path for "%1".
    const char *LogLine;
};

// Holds no state: each case makes its own THome in the test body, so no case sees another's files.
class FailureTest : public ::testing::TestWithParam<TFailureCase>
{
};

} // namespace

// Each case is checked in three places: the exact line in the log, the same reason on standard
// error, and the exit code together with the log line that reports it.
TEST_P(FailureTest, LogsTheReasonAndExitsWithTwo)
{
    const TFailureCase &c = GetParam();
    THome home;
    // Must come before the run, since it writes the session, script and database files that the
    // arguments name. The run and the expected text use this same home, or the paths would differ.
    const QStringList arguments = c.Arrange(home);
    const TRun run = home.RunLogged(arguments);
    // Matches from the level tag to the line end, so extra text after the reason fails the test.
    // replace() fills every "%1", as in the missing-database texts that name the path twice, and
    // leaves a text without the mark as it is.
    const QString line = QStringLiteral("[error]\t") + QString::fromUtf8(c.LogLine).replace(QStringLiteral("%1"), home.Dir()) +
                         QStringLiteral("\r\n");
    EXPECT_TRUE(run.Log.contains(line)) << "log:\n" << run.Log.toStdString() << "\nwanted: " << line.toStdString();
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    EXPECT_TRUE(run.StdErr.contains(QString::fromUtf8(c.LogLine).replace(QStringLiteral("%1"), home.Dir())))
        << "the reason is also on standard error:\n" << run.StdErr.toStdString();
    // Only the start of the closing line is fixed; the text after the colon is left open.
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[error]\tRun ended with exit code 2: ")))
        << run.Log.toStdString();
}

const TFailureCase FailureCases[] = {
    {"NoLogonAtAll",
     [](const THome &) { return QStringList{QStringLiteral("workspace=none.txt")}; },
     "Can not logon Source DB, no cmd params, no ini values. No session file gives the logon: save the session "
     "with \"Save & Make Batch File\", which writes the logon into it. Only when the source and the target are one "
     "file, access_database=FILE gives it on the command line (it logs both sides on to that file)."},
    {"MissingSessionFileIsSaidBeforeTheLogon",
     [](const THome &h) { return QStringList{QStringLiteral("session=") + h.Path(QStringLiteral("gone.uld"))}; },
     "session file: %1/gone.uld not exists."},
    {"SessionWithoutTargetSection",
     [](const THome &h) {
         // The source logon is good, so the run gets as far as the target. The expected text names
         // the session as the argument gives it, "t.uld" without a folder.
         const QString source = h.CreateDatabase(QStringLiteral("s.mdb"));
         h.WriteFile(QStringLiteral("t.uld"), QStringLiteral("[Load]\r\n[SourceDB]\r\nDatabase=") + source +
                                                  QStringLiteral("\r\n"));
         return QStringList{QStringLiteral("session=t.uld")};
     },
     "Can not logon Target DB, no cmd params, no ini values. The session file \"t.uld\" has no [TargetDB] "
     "section (a session saved with OK holds no logon): save the session with \"Save & Make Batch File\", which "
     "writes the logon into it. Only when the source and the target are one file, access_database=FILE gives it "
     "on the command line (it logs both sides on to that file)."},
    {"SessionCutAfterItsFirstLine",
     [](const THome &h) {
         // Both logon sections are absent here, yet the expected line speaks of the source alone:
         // that side is reported first.
         h.WriteFile(QStringLiteral("cut.uld"), QStringLiteral("[Load]\r\n"));
         return QStringList{QStringLiteral("session=cut.uld")};
     },
     "Can not logon Source DB, no cmd params, no ini values. The session file \"cut.uld\" has no [SourceDB] "
     "section (a session saved with OK holds no logon): save the session with \"Save & Make Batch File\", which "
     "writes the logon into it. Only when the source and the target are one file, access_database=FILE gives it "
     "on the command line (it logs both sides on to that file)."},
    {"MissingSourceDatabase",
     [](const THome &h) {
         const QString target = h.CreateDatabase(QStringLiteral("t.mdb"));
         h.WriteFile(QStringLiteral("s.uld"), LogonSections(h.Path(QStringLiteral("missing.mdb")), target));
         return QStringList{QStringLiteral("session=s.uld")};
     },
     "Can not via ini login database %1/missing.mdb. Could not find file '%1/missing.mdb'."},
    {"MissingTargetDatabase",
     [](const THome &h) {
         // The source has to exist here, otherwise its own logon error would come before the
         // target's.
         const QString source = h.CreateDatabase(QStringLiteral("s.mdb"));
         h.WriteFile(QStringLiteral("s.uld"), LogonSections(source, h.Path(QStringLiteral("none.mdb"))));
         return QStringList{QStringLiteral("session=s.uld")};
     },
     "Can not via ini login database %1/none.mdb. Could not find file '%1/none.mdb'."},
    {"CommandLineLogonToMissingFile",
     [](const THome &h) {
         // No x.sql is written either; the expected line names the database, so the logon fails
         // before the script matters.
         return QStringList{QStringLiteral("access_database=") + h.Path(QStringLiteral("no.mdb")),
                            QStringLiteral("sql=x.sql")};
     },
     "Can not via cmd login database %1/no.mdb. Could not find file '%1/no.mdb'."},
    {"NotADatabase",
     [](const THome &h) {
         // The file exists but is plain text, which gives the format error and not the "Could not
         // find file" one.
         h.WriteFile(QStringLiteral("text.mdb"), QStringLiteral("just text, no database\n"));
         const QString target = h.CreateDatabase(QStringLiteral("t.mdb"));
         h.WriteFile(QStringLiteral("s.uld"), LogonSections(h.Path(QStringLiteral("text.mdb")), target));
         return QStringList{QStringLiteral("session=s.uld")};
     },
     "Can not via ini login database %1/text.mdb. Unrecognized database format '%1/text.mdb'."},
    {"WrongSessionFileKind",
     [](const THome &h) {
         // Content and logons are good, leaving the extension .txt as the only reason to refuse
         // the session.
         const QString source = h.CreateDatabase(QStringLiteral("s.mdb"));
         const QString target = h.CreateDatabase(QStringLiteral("t.mdb"));
         h.WriteFile(QStringLiteral("s.txt"), LogonSections(source, target));
         return QStringList{QStringLiteral("session=s.txt")};
     },
     "invalid session file: s.txt"},
    {"ExtensionInCapitals",
     [](const THome &h) {
         // The same session under ".uld" would pass this check: the extension is compared with its
         // case.
         const QString source = h.CreateDatabase(QStringLiteral("s.mdb"));
         const QString target = h.CreateDatabase(QStringLiteral("t.mdb"));
         h.WriteFile(QStringLiteral("S.ULD"), LogonSections(source, target));
         return QStringList{QStringLiteral("session=S.ULD")};
     },
     "invalid session file: S.ULD"},
    {"MissingWorkspace",
     [](const THome &h) {
         // The logon succeeds, so the absent workspace file is what gets reported. In NoLogonAtAll
         // the workspace file is absent too, but there the missing logon is the error.
         return QStringList{QStringLiteral("access_database=") + h.CreateDatabase(QStringLiteral("one.mdb")),
                            QStringLiteral("workspace=nightly.txt")};
     },
     "workspace file: nightly.txt not exists."},
    {"SessionMissingAfterCommandLineLogon",
     [](const THome &h) {
         return QStringList{QStringLiteral("access_database=") + h.CreateDatabase(QStringLiteral("one.mdb")),
                            QStringLiteral("session=") + h.Path(QStringLiteral("gone.uld"))};
     },
     "session file: %1/gone.uld not exists."},
    {"FailingSqlStatement",
     [](const THome &h) {
         // The first statement succeeds, which shows that the number in the message counts from 1.
         // The statement is quoted without its semicolon.
         const QString db = h.CreateDatabase(QStringLiteral("one.mdb"));
         h.WriteFile(QStringLiteral("bad.sql"), QStringLiteral("create table [a] (id LONG);\r\n"
                                                               "insert into [nowhere] values (1);\r\n"));
         return QStringList{QStringLiteral("access_database=") + db, QStringLiteral("sql=bad.sql")};
     },
     "exception: Statement 2 (insert into [nowhere] values (1)) failed: no such table: nowhere"},
    {"MissingSqlFile",
     [](const THome &h) {
         return QStringList{QStringLiteral("access_database=") + h.CreateDatabase(QStringLiteral("one.mdb")),
                            QStringLiteral("dest_sql=") + h.Path(QStringLiteral("none.sql"))};
     },
     "exception: Cannot open file \"%1/none.sql\". No such file or directory"},
};

// A case runs under a name such as
// Unattended/FailureTest.LogsTheReasonAndExitsWithTwo/NotADatabase, which can be used as a filter
// to run it alone.
INSTANTIATE_TEST_SUITE_P(Unattended, FailureTest, ::testing::ValuesIn(FailureCases),
                         [](const ::testing::TestParamInfo<TFailureCase> &info) {
                             return std::string(info.param.Name);
                         });
