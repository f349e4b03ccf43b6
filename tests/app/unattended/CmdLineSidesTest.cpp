// The database command line with sides the product never has: both sides one
// database (the source logs on from "TargetDB" when there is no "SourceDB",
// and only once), a target side alone (a plain "sql" script runs there, a
// "source_sql" one cannot), and no side at all (the logon passes at once).
// Run in this process through the database application level, with the
// product's session object factory, on real files; on this road no logon
// form is made. No widget can be: this program links no Qt Widgets (the layer
// test reads its dynamic section).
#include "UnattendedFixture.h"

#include "platform/system/SystemServices.h"
#include "database/UDBConvertApp.h"
#include "database/UDBLogon.h"
#include "database/UDBObjectFactory.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "platform/dac/Uni.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using namespace unattended;

namespace {

// An application whose sides are set by the test. An empty kind name leaves that side out, so its
// pointer is null, and the flag makes both sides one object. All else comes from the product's
// database level, so the cases exercise its real logon and script choice.
class TSidesApp : public TDBConvertApp
{
public:
    // Keeps the kinds until the base class asks for them through SetSourceKindName and
    // SetTargetKindName.
    TSidesApp(QString sourceKind, QString targetKind, bool oneDatabase)
        : m_sourceKind(std::move(sourceKind)), m_targetKind(std::move(targetKind)), m_oneDatabase(oneDatabase)
    {
    }
    // Has nothing to do, because the test calls RunCommandLine itself.
    void RunGUI() override {}
    void SetSourceKindName() override { SetSourceKindNameTo(m_sourceKind); }
    void SetTargetKindName() override { SetTargetKindNameTo(m_targetKind); }
    // With true, TargetSide() and SourceSide() return the same object and one logon serves both;
    // with false, two sides of the same kind stay separate.
    bool IsOneDatabase() const override { return m_oneDatabase; }

protected:
    // The product's own factory is needed because these cases run sessions to the end; a null one,
    // as in DatabaseSidesTest, is enough just where no session is run.
    std::unique_ptr<TObject> CreateSessionObjectFactory() override { return TPlintfordSessionObjectFactory::Create(); }
    bool UseStandardDateTimeText() const override { return true; }

private:
    QString m_sourceKind;
    QString m_targetKind;
    bool m_oneDatabase;
};

// Chosen per case and turned into kind names and the flag by MakeApp.
enum TSides { TwoSides, OneDatabase, TargetOnly, NoSides };

// The words test what a copy may spoil: "één" has letters outside ASCII, so callers read the text
// with fromUtf8, and the doubled quote in 'it''s' is SQL for the stored word it's. The text ends
// in ";" and the one-database cases add ";create table ...", so an empty statement stands between
// the two.
const char *const RawTable = "create table [Raw] ([id] LONG, [word] TEXT(20));"
                             "insert into [Raw] values (1, 'één');"
                             "insert into [Raw] values (2, 'it''s');";

// Builds a session that copies Raw to Clean. The given sections go after [Load], so each must
// begin with its own header, or its keys would belong to [Load]. An empty string gives a session
// without any logon.
QString CopySession(const QString &sections)
{
    return QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                          "SourceTable=Raw\r\nDestTable=Clean\r\nLoadType=0\r\n") +
           sections;
}

// Describes one run: which sides exist, what to prepare and pass, and what the log, the exit code
// and the files must show. Paths are written with "%1" because the home's folder is known first at
// run time.
struct TSidesCase
{
    // Shown as the end of the test's name; unique, with letters, digits and underscores.
    const char *Name;
    TSides Sides;
    // Prepares the home and returns the arguments (without "logfile").
    std::function<QStringList(const THome &)> Arrange;
    // 0 for a run that did its work, 2 for one refused at the logon or for lack of a side.
    int ExitCode;
    // Lines the log holds in this order ("%1" is the home).
    QStringList LogLines;
    // Lines it must not hold.
    QStringList AbsentLines;
    // Checks the files afterwards; the application object still exists.
    std::function<void(const THome &, TDBConvertApp &)> Check;
};

// The application is one object for the whole process, so each case has to begin without one and
// leave none behind.
class CmdLineSidesTest : public ::testing::TestWithParam<TSidesCase>
{
protected:
    void SetUp() override { InitUnitsOnce(); }
    // Done here and not at the end of the test body, because a failed ASSERT leaves the body early
    // and the next case would then meet the old application.
    void TearDown() override { TConvertApp::FreeInstance(); }
};

// TwoSides and OneDatabase pass the same kinds and differ in the flag alone. NoSides leaves the
// switch and shares the last return, which also gives the function a result on every path.
std::unique_ptr<TConvertApp> MakeApp(TSides sides)
{
    switch (sides) {
    case TwoSides:
        return std::make_unique<TSidesApp>(QStringLiteral("Access"), QStringLiteral("Access"), false);
    case OneDatabase:
        return std::make_unique<TSidesApp>(QStringLiteral("Access"), QStringLiteral("Access"), true);
    case TargetOnly:
        return std::make_unique<TSidesApp>(QString(), QStringLiteral("Access"), false);
    case NoSides:
        break;
    }
    return std::make_unique<TSidesApp>(QString(), QString(), false);
}

} // namespace

// Plays the part of the program's main in this process: set the arguments, make the application,
// run the command line, then read the log and the exit code from the object that is still alive.
TEST_P(CmdLineSidesTest, LogsOnAndRunsOnTheSidesThereAre)
{
    const TSidesCase &c = GetParam();
    THome home;
    const QString log = home.Path(QStringLiteral("run.log"));
    // The first entry stands for the program's name, as in argv. Arrange runs inside this
    // expression, so the case's files exist before the application is made.
    SetProgramArguments(QStringList{QStringLiteral("Tarnwick")} << c.Arrange(home)
                                                                << QStringLiteral("logfile=") + log);
    // Create takes over the object and makes it the current application; the pointer here does not
    // own it, and TearDown frees it.
    auto *app = dynamic_cast<TDBConvertApp *>(TConvertApp::Create(MakeApp(c.Sides)));
    ASSERT_TRUE(app);
    app->RunCommandLine();
    // Either side may be null, hence the test in the loop. With one database the same side is
    // looked at twice, which does no harm.
    for (TDBObjectFactory *side : {app->SourceSide(), app->TargetSide()})
        if (side)
            EXPECT_EQ(side->GetDBLogon()->LogonFormObject(), nullptr) << "nor a logon form";
    const QString text = home.ReadFile(log);
    EXPECT_EQ(app->ExitCode(), c.ExitCode) << text.toStdString();
    // The search position moves behind each line found, which is how the order is checked: a line
    // found at 40 with a length of 20 makes the next search start at 60, so a line that stands
    // earlier in the log does not count. After a miss the position stays, and the remaining lines
    // are still checked.
    qsizetype at = 0;
    for (const QString &wanted : c.LogLines) {
        // The line end is part of the search, so the wanted text must reach to the end of its
        // line, while something may stand before it. The copy is needed because replace changes
        // the string it is called on.
        const QString line = QString(wanted).replace(QStringLiteral("%1"), home.Dir()) + QStringLiteral("\r\n");
        const qsizetype found = text.indexOf(line, at);
        EXPECT_GE(found, 0) << "in order: " << line.toStdString() << "\n" << text.toStdString();
        if (found >= 0)
            at = found + line.size();
    }
    // These are fragments searched in the whole log, not whole lines: "[error]" rules out any
    // error at all.
    for (const QString &absent : c.AbsentLines)
        EXPECT_FALSE(text.contains(QString(absent).replace(QStringLiteral("%1"), home.Dir())))
            << absent.toStdString() << "\n" << text.toStdString();
    // Cases that expect nothing of the files or the sides hold nullptr here, and an empty
    // std::function tests as false.
    if (c.Check)
        c.Check(home, *app);
}

// The first four cases copy or try to copy with sources present, the next four have a target
// alone, and the last has neither.
const TSidesCase SidesCases[] = {
    {"TwoSidesFromTheirSections",
     TwoSides,
     [](const THome &h) {
         // Two files, so a copy that read and wrote the same database would find no Raw or no
         // Clean table.
         const QString s = h.CreateDatabase(QStringLiteral("s.mdb"), QString::fromUtf8(RawTable));
         const QString t = h.CreateDatabase(QStringLiteral("t.mdb"), QStringLiteral("create table [Clean] ([id] LONG, [word] TEXT(20))"));
         h.WriteFile(QStringLiteral("two.uld"), CopySession(QStringLiteral("[SourceDB]\r\nDatabase=") + s +
                                                             QStringLiteral("\r\n[TargetDB]\r\nDatabase=") + t +
                                                             QStringLiteral("\r\n")));
         // The session is passed with its full path, which is why the log is expected to show it
         // behind "%1/".
         return QStringList{QStringLiteral("session=") + h.Path(QStringLiteral("two.uld"))};
     },
     0,
     {QStringLiteral("[info]\t%1/two.uld")},
     {QStringLiteral("[error]")},
     [](const THome &h, TDBConvertApp &app) {
         EXPECT_NE(app.TargetSide(), app.SourceSide());
         EXPECT_EQ(app.TargetSide()->GetConnection()->Database(), h.Path(QStringLiteral("t.mdb")));
         // Compares the copy with the source instead of with literals, so both words of RawTable
         // have to arrive unchanged.
         EXPECT_EQ(h.Rows(h.Path(QStringLiteral("t.mdb")), QStringLiteral("select * from [Clean] order by id")),
                   h.Rows(h.Path(QStringLiteral("s.mdb")), QStringLiteral("select * from [Raw] order by id")));
     }},
    {"OneDatabaseTakesTheTargetSectionForBoth",
     OneDatabase,
     [](const THome &h) {
         // Both tables lie in the same file, since the one logon has to serve for reading and
         // writing.
         const QString one = h.CreateDatabase(QStringLiteral("one.mdb"), QString::fromUtf8(RawTable) +
                                                                            QStringLiteral(";create table [Clean] ([id] LONG, [word] TEXT(20))"));
         // The session has a [TargetDB] section and no other, so the source can log on just by
         // falling back to it.
         h.WriteFile(QStringLiteral("one.uld"), CopySession(QStringLiteral("[TargetDB]\r\nDatabase=") + one +
                                                             QStringLiteral("\r\n")));
         return QStringList{QStringLiteral("session=") + h.Path(QStringLiteral("one.uld"))};
     },
     0,
     {QStringLiteral("[info]\t%1/one.uld")},
     {QStringLiteral("[error]")},
     [](const THome &h, TDBConvertApp &app) {
         // The same object on both sides, and its connection points to the file of the target
         // section.
         EXPECT_EQ(app.TargetSide(), app.SourceSide());
         EXPECT_EQ(app.SourceSide()->GetConnection()->Database(), h.Path(QStringLiteral("one.mdb")));
         const QString one = h.Path(QStringLiteral("one.mdb"));
         EXPECT_EQ(h.Rows(one, QStringLiteral("select * from [Clean] order by id")),
                   h.Rows(one, QStringLiteral("select * from [Raw] order by id")));
     }},
    {"OneDatabasePrefersTheSourceSectionAndLogsOnOnce",
     OneDatabase,
     [](const THome &h) {
         const QString one = h.CreateDatabase(QStringLiteral("one.mdb"), QString::fromUtf8(RawTable) +
                                                                            QStringLiteral(";create table [Clean] ([id] LONG, [word] TEXT(20))"));
         // The target section names a file that is not there: with one
         // database it is never used.
         h.WriteFile(QStringLiteral("one.uld"),
                     CopySession(QStringLiteral("[SourceDB]\r\nDatabase=") + one +
                                 QStringLiteral("\r\n[TargetDB]\r\nDatabase=") + h.Path(QStringLiteral("gone.mdb")) +
                                 QStringLiteral("\r\n")));
         return QStringList{QStringLiteral("session=") + h.Path(QStringLiteral("one.uld"))};
     },
     0,
     {QStringLiteral("[info]\t%1/one.uld")},
     {QStringLiteral("gone.mdb"), QStringLiteral("[error]")},
     [](const THome &h, TDBConvertApp &) {
         // Both rows of RawTable were copied, so the run really used the source section's file.
         EXPECT_EQ(h.Count(h.Path(QStringLiteral("one.mdb")), QStringLiteral("Clean")), 2);
     }},
    {"OneDatabaseWithoutSectionsNamesOnlyTheSource",
     OneDatabase,
     [](const THome &h) {
         // With no logon section and no access_database argument, nothing is left to log on with.
         // Both section names have to appear in the message, because with one database either
         // would have done.
         h.WriteFile(QStringLiteral("none.uld"), CopySession(QString()));
         return QStringList{QStringLiteral("session=") + h.Path(QStringLiteral("none.uld"))};
     },
     2,
     // The run is named before the logon is tried.
     {QStringLiteral("[info]\t%1/none.uld"),
      QStringLiteral("[error]\tCan not logon Source DB, no cmd params, no ini values. The session file \"%1/none.uld\" "
                     "has no [SourceDB] or [TargetDB] section (a session saved with OK holds no logon): save the session with "
                     "\"Save & Make Batch File\", which writes the logon into it. Only when the source and the target "
                     "are one file, access_database=FILE gives it on the command line (it logs both sides on to that "
                     "file).")},
     {QStringLiteral("Target DB")},
     nullptr},
    {"TargetOnlyRunsThePlainScriptOnTheTarget",
     TargetOnly,
     [](const THome &h) {
         // No session here: the logon comes from access_database and the work from "sql". As there
         // is no source side, the plain script has to go to the target.
         const QString t = h.CreateDatabase(QStringLiteral("t.mdb"));
         h.WriteFile(QStringLiteral("make.sql"), QStringLiteral("create table [made here] (id LONG);"));
         return QStringList{QStringLiteral("access_database=") + t, QStringLiteral("sql=") + h.Path(QStringLiteral("make.sql"))};
     },
     0,
     {QStringLiteral("[info]\tstart execute sql."), QStringLiteral("[info]\tend execute sql.")},
     {QStringLiteral("[error]")},
     [](const THome &h, TDBConvertApp &app) {
         EXPECT_EQ(app.SourceSide(), nullptr);
         // The whole list is compared, so the script ran once and on this file.
         EXPECT_EQ(h.Tables(h.Path(QStringLiteral("t.mdb"))), QStringList({QStringLiteral("made here")}));
     }},
    {"TargetOnlyHasNoSourceForTheSourceScript",
     TargetOnly,
     [](const THome &h) {
         // The same file and script as before, but asked for on the source side. The logon works,
         // so the refusal comes from choosing the side, and the script must not fall back to the
         // target.
         const QString t = h.CreateDatabase(QStringLiteral("t.mdb"));
         h.WriteFile(QStringLiteral("make.sql"), QStringLiteral("create table [made here] (id LONG);"));
         return QStringList{QStringLiteral("access_database=") + t, QStringLiteral("source_sql=") + h.Path(QStringLiteral("make.sql"))};
     },
     2,
     {QStringLiteral("[error]\tcan not execute sql file, check your parameter sql/source_sql/dest_sql.")},
     {QStringLiteral("start execute sql.")},
     [](const THome &h, TDBConvertApp &) { EXPECT_TRUE(h.Tables(h.Path(QStringLiteral("t.mdb"))).isEmpty()); }},
    {"TargetOnlyLogsOnFromTheTargetSection",
     TargetOnly,
     [](const THome &h) {
         // Makes a database that the session does not name. The error has to speak of "gone.mdb",
         // which shows that the section was followed and no other file was picked.
         h.CreateDatabase(QStringLiteral("t.mdb"));
         // Only the target section counts; its file is missing.
         h.WriteFile(QStringLiteral("t.uld"), CopySession(QStringLiteral("[SourceDB]\r\nDatabase=s.mdb\r\n"
                                                                         "[TargetDB]\r\nDatabase=gone.mdb\r\n")));
         return QStringList{QStringLiteral("session=") + h.Path(QStringLiteral("t.uld"))};
     },
     2,
     {QStringLiteral("[error]\tCan not via ini login database gone.mdb. Could not find file 'gone.mdb'.")},
     {QStringLiteral("Source DB"), QStringLiteral("s.mdb")},
     nullptr},
    {"TargetOnlyWithoutTargetSection",
     TargetOnly,
     [](const THome &h) {
         // The one section is for a side that does not exist. Unlike the one-database cases there
         // is no falling back between sections, and the message names [TargetDB] alone.
         h.WriteFile(QStringLiteral("t.uld"), CopySession(QStringLiteral("[SourceDB]\r\nDatabase=s.mdb\r\n")));
         return QStringList{QStringLiteral("session=") + h.Path(QStringLiteral("t.uld"))};
     },
     2,
     {QStringLiteral("[error]\tCan not logon Target DB, no cmd params, no ini values. The session file \"%1/t.uld\" "
                     "has no [TargetDB] section (a session saved with OK holds no logon): save the session with "
                     "\"Save & Make Batch File\", which writes the logon into it. Only when the source and the target "
                     "are one file, access_database=FILE gives it on the command line (it logs both sides on to that "
                     "file).")},
     {QStringLiteral("Source DB")},
     nullptr},
    {"NoSidesLogOnAtOnceAndHaveNoSideForAScript",
     NoSides,
     [](const THome &h) {
         // With no side there is nothing to log on, so that step passes. The run then fails at
         // finding a side for "dest_sql", and the log must hold that complaint instead of one
         // about a logon.
         h.WriteFile(QStringLiteral("make.sql"), QStringLiteral("create table [x] (id LONG);"));
         return QStringList{QStringLiteral("dest_sql=") + h.Path(QStringLiteral("make.sql"))};
     },
     2,
     {QStringLiteral("[error]\tcan not execute sql file, check your parameter sql/source_sql/dest_sql.")},
     {QStringLiteral("Can not logon")},
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Unattended, CmdLineSidesTest, ::testing::ValuesIn(SidesCases),
                         [](const ::testing::TestParamInfo<TSidesCase> &info) { return std::string(info.param.Name); });
