// Writes that fail, through the built program: a Replace whose new rows are
// not written keeps the old ones; a text that is not a date is a rejected row
// like any other; a full disk stops the item at once and says what the target
// holds; two copies into one table never report a written row as rejected.
#include "UnattendedFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace unattended;

namespace {

// "insert" statements for rows first..last of [table] (id, qty, note); the
// note of every row whose id is a multiple of badEvery (0: none) is too long
// for the target's column.
QString RowsScript(const QString &table, int first, int last, int badEvery)
{
    // The source's note column takes 60 characters and the target's only 20. The 27-character bad
    // text can therefore be stored in the source and fails only when it is copied.
    QString script = QStringLiteral("create table [%1] ([id] LONG, [qty] TEXT(10), [note] TEXT(60));").arg(table);
    // Both ends are included. Row 97 with badEvery 97 gets qty '970' and the long note; row 98
    // gets '980' and "row 98".
    for (int id = first; id <= last; ++id) {
        const bool bad = badEvery > 0 && id % badEvery == 0;
        script += QStringLiteral("insert into [%1] values (%2, '%3', '%4');")
                      .arg(table)
                      .arg(id)
                      .arg(id * 10)
                      .arg(bad ? QStringLiteral("far too long for the column") : QStringLiteral("row %1").arg(id));
    }
    return script;
}

// The log line after the first line ending in marker; empty when none.
QString LineAfter(const QString &log, const QString &marker)
{
    // Accepts LF as well as CR LF, so the marker is compared with the line's text without a
    // trailing CR.
    const QStringList lines = log.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Stops one short of the end, so a marker on the very last line yields the empty string
    // instead of reading past the list.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].endsWith(marker))
            return lines[i + 1];
    return QString();
}

// The column types decide which rows fail: qty refuses a text that is no number, and note one
// longer than 20. There is no key on id, so a row written twice would be stored twice and can be
// counted. The closing semicolon lets callers append further statements.
const char *const TargetTable = "create table [Clean] ([id] LONG, [qty] LONG, [note] TEXT(20));";

// Reads the first field of each line in a bad-row file as the id. A file that cannot be opened
// gives an empty list, the same as one without rows, so a test that relies on rejected rows must
// check that the list is not empty.
QStringList BadRowIds(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList ids;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString line : lines) {
        // A mark left in front of the first id would keep it from matching the plain number.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // The line is cut at the first comma and its quotes are dropped, which is enough for
        // numeric ids.
        ids << line.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('"'));
    }
    return ids;
}

// ---------------------------------------------------------------------------
// Replace

struct TReplaceCase
{
    // Used as the test's name, so it may hold only letters, digits and underscores.
    const char *Name;
    const char *SourceRows;  // statements after the source table's creation
    // 0 does not mean that no error is allowed: the case with one bad row among three runs with 0
    // and still expects rows 1 and 3. With 1, the second rejected row goes over the limit.
    int ErrorsToAllow;
    QStringList Expected;    // ids in the target afterwards
    // Compared with the log in both directions, so the notice must also be absent when the old
    // rows were replaced.
    bool OldRowsKept;
};

class ReplaceTest : public ::testing::TestWithParam<TReplaceCase>
{
};

TEST_P(ReplaceTest, OldRowsStayUnlessTheNewRowsAreWritten)
{
    const TReplaceCase &c = GetParam();
    THome home;
    // qty is a text here, which lets the source hold values such as 'x' that the target's LONG
    // column refuses.
    const QString source = home.CreateDatabase(
        QStringLiteral("raw.mdb"),
        QStringLiteral("create table [Raw] ([id] LONG, [qty] TEXT(10), [note] TEXT(60));") + QString::fromUtf8(c.SourceRows));
    // The old ids 100 and 101 do not occur in the source, so the list of ids alone tells old rows
    // from new ones.
    const QString target = home.CreateDatabase(
        QStringLiteral("clean.mdb"), QString::fromUtf8(TargetTable)
                                         + QStringLiteral("insert into [Clean] values (100, 1, 'old');"
                                                          "insert into [Clean] values (101, 2, 'old');"));
    home.WriteFile(QStringLiteral("r.uld"), TableSession(source, QStringLiteral("Raw"), target, QStringLiteral("Clean"), 1, c.ErrorsToAllow));
    const TRun run = home.RunLogged({QStringLiteral("session=r.uld")});
    // The whole list is compared, so a mix of old and new rows fails, as does an emptied table.
    EXPECT_EQ(home.Rows(target, QStringLiteral("select id from [Clean] order by id")), c.Expected) << run.Log.toStdString();
    EXPECT_EQ(run.Log.contains(QStringLiteral("the old rows were kept")), c.OldRowsKept) << run.Log.toStdString();
    // The failed item is reported with its own cause, not the bad-row file's notice.
    if (c.OldRowsKept)
        EXPECT_TRUE(LineAfter(run.Log, QStringLiteral("ConvertSessionExecutor.Convert GridDataConverter.Execute Exception"))
                        .endsWith(QStringLiteral("the old rows were kept.")))
            << run.Log.toStdString();
    // Success needs all three rows. When only 1 and 3 arrive, the old rows are replaced but the
    // exit code is still 2.
    EXPECT_EQ(run.ExitCode, c.Expected == QStringList({"1", "2", "3"}) ? 0 : 2) << run.Log.toStdString();
}

// The two middle cases differ in the limit. Under 0 one bad row is skipped and the rest replace
// the old rows; under 1 two bad rows fail the item, and even the good row 3 must not be in the
// target.
const TReplaceCase ReplaceCases[] = {
    {"AllWritten",
     "insert into [Raw] values (1, '1', 'a');insert into [Raw] values (2, '2', 'b');"
     "insert into [Raw] values (3, '3', 'c');",
     0, {"1", "2", "3"}, false},
    {"PartlyWithinTheLimitCountsAsWritten",
     "insert into [Raw] values (1, '1', 'a');insert into [Raw] values (2, 'x', 'b');"
     "insert into [Raw] values (3, '3', 'c');",
     0, {"1", "3"}, false},
    {"ErrorLimitExceeded",
     "insert into [Raw] values (1, '1', 'far too long for the column');"
     "insert into [Raw] values (2, '2', 'far too long for the column');"
     "insert into [Raw] values (3, '3', 'c');",
     1, {"100", "101"}, true},
    {"EveryRowRefused",
     "insert into [Raw] values (1, 'one', 'a');insert into [Raw] values (2, 'two', 'b');",
     0, {"100", "101"}, true},
};

INSTANTIATE_TEST_SUITE_P(Unattended, ReplaceTest, ::testing::ValuesIn(ReplaceCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Dates

TEST(WriteFailures, ATextThatIsNoDateIsARejectedRow)
{
    THome home;
    // Row 3 has the shape of a date but month 13 and day 45, so looking at the pattern alone would
    // not reject it.
    const QString source = home.CreateDatabase(
        QStringLiteral("days.mdb"), QStringLiteral("create table [Days] ([id] LONG, [day] TEXT(20));"
                                                   "insert into [Days] values (1, 'not a date');"
                                                   "insert into [Days] values (2, '2020-01-15');"
                                                   "insert into [Days] values (3, '2020-13-45');"
                                                   "insert into [Days] values (4, '2020-02-01');"));
    const QString target =
        home.CreateDatabase(QStringLiteral("t.mdb"), QStringLiteral("create table [Clean] ([id] LONG, [day] DATETIME);"));
    home.WriteFile(QStringLiteral("d.uld"), TableSession(source, QStringLiteral("Days"), target, QStringLiteral("Clean"), 0, 0));
    const TRun run = home.RunLogged({QStringLiteral("session=d.uld")});
    // Rejected rows make the exit code 2 even though rows 2 and 4 were written.
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, QStringLiteral("select id from [Clean] order by id")), QStringList({"2", "4"}))
        << run.Log.toStdString();
    // The file is named after the source table in lower case, and its rows are expected in source
    // order.
    EXPECT_EQ(BadRowIds(home.BadRowFolder() + QStringLiteral("/days_bad.csv")), QStringList({"1", "3"}));
}

// ---------------------------------------------------------------------------
// A full disk

// A folder on a small file system of its own when one can be mounted here;
// empty otherwise (the run then gets a file-size limit instead).
QString SmallDisk(const QString &dir)
{
    // The folder has to exist before something can be mounted on it.
    QDir().mkpath(dir);
    // Mounting usually needs special privileges, so failure is an expected outcome here. After a
    // success the caller has to unmount the folder.
    if (::mount("tmpfs", dir.toLocal8Bit().constData(), "tmpfs", 0, "size=256k") == 0)
        return dir;
    return QString();
}

TEST(WriteFailures, AFullDiskStopsTheItemAndSaysWhatTheTargetHolds)
{
    THome home;
    // 20000 rows in 256 KiB would leave about 13 bytes for each, while a note such as "row 12345"
    // alone takes 9, so the copy cannot fit.
    const int rows = 20000;
    const QString source = home.CreateDatabase(QStringLiteral("raw.mdb"), RowsScript(QStringLiteral("Raw"), 1, rows, 0));
    const QString diskDir = home.Path(QStringLiteral("disk"));
    // Mounted before the database is copied there, because a mount hides whatever the folder held.
    const QString disk = SmallDisk(diskDir);
    const QString folder = disk.isEmpty() ? home.Dir() : disk;
    const QString made = home.CreateDatabase(QStringLiteral("clean.mdb"), QString::fromUtf8(TargetTable));
    const QString target = folder + QStringLiteral("/clean.mdb");
    if (made != target) {
        // QFile::copy does not overwrite, so an existing file must go first. This is done only
        // when the paths differ; otherwise it would delete the database just made.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(made, target));
    }
    home.WriteFile(QStringLiteral("f.uld"), TableSession(source, QStringLiteral("Raw"), target, QStringLiteral("Clean"), 0, 0));

    // Without a small disk, files the run writes may not grow past 256 KiB.
    QProcess program;
    // Home and settings folders point into the test's own folder, so the run neither reads nor
    // changes the user's settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("HOME"), home.Dir());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.Dir() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.Dir() + QStringLiteral("/.local/share"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.Dir());
    if (disk.isEmpty())
        program.setChildProcessModifier([] {
            // This runs in the child before the program starts, so the test process keeps its own
            // limits. By default SIGXFSZ ends a process that writes past the limit. Ignored, which
            // carries over into the started program, it turns the write into an ordinary error
            // that the program can report.
            rlimit limit{256 * 1024, 256 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
        });
    const QString log = home.Path(QStringLiteral("run.log"));
    program.start(QStringLiteral(TARNWICK_BINARY), {QStringLiteral("session=f.uld"), QStringLiteral("logfile=") + log});
    ASSERT_TRUE(program.waitForFinished(120000));
    const QString stderrText = QString::fromLocal8Bit(program.readAllStandardError());
    const QString logText = home.ReadFile(log);
    // Counted before the clean-up below, which takes the target away in either case.
    const int actual = home.Count(target, QStringLiteral("Clean"));
    if (!disk.isEmpty())
        ::umount(diskDir.toLocal8Bit().constData());
    else
        QFile::remove(target);

    EXPECT_EQ(program.exitCode(), 2) << logText.toStdString();
    EXPECT_TRUE(stderrText.contains(QStringLiteral("database or disk is full"))) << stderrText.toStdString();
    const QRegularExpression counts(
        QStringLiteral("Rows in the target: (\\d+); lost with the failed transaction: (\\d+); never tried: (\\d+)\\."));
    const QRegularExpressionMatch m = counts.match(stderrText);
    ASSERT_TRUE(m.hasMatch()) << stderrText.toStdString();
    // The log must carry the same sentence, numbers included, as standard error.
    EXPECT_TRUE(logText.contains(m.captured(0))) << logText.toStdString();
    const int inTarget = m.captured(1).toInt();
    // The reported number is held against the rows really found in the file.
    EXPECT_EQ(inTarget, actual);
    EXPECT_GT(m.captured(2).toInt(), 0);
    // Each source row belongs to exactly one of the three counts; 4000 in the target, 1000 lost
    // and 15000 never tried would add up to 20000.
    EXPECT_EQ(inTarget + m.captured(2).toInt() + m.captured(3).toInt(), rows);
    // The line end closes the number, so a total of 4000 is not accepted where 400 is wanted.
    EXPECT_TRUE(logText.contains(QStringLiteral("Total Convert Records: ") + QString::number(inTarget) + QStringLiteral("\r\n")))
        << logText.toStdString();
}

// ---------------------------------------------------------------------------
// Two copies into one table

TEST(WriteFailures, TwoCopiesIntoOneTableRejectOnlyRowsNotInTheTarget)
{
    THome home;
    // The two sources hold ids 1 to 6000 and 6001 to 12000. They share none, so an id found twice
    // in the target means a row written twice.
    const int rows = 6000;
    // Multiples of 97 up to 6000 give 61 bad rows; multiples of 89 in the second range give 67.
    const QString a = home.CreateDatabase(QStringLiteral("a.mdb"), RowsScript(QStringLiteral("RawA"), 1, rows, 97));
    const QString b =
        home.CreateDatabase(QStringLiteral("b.mdb"), RowsScript(QStringLiteral("RawB"), rows + 1, 2 * rows, 89));
    const QString target = home.CreateDatabase(QStringLiteral("clean.mdb"), QString::fromUtf8(TargetTable));
    home.WriteFile(QStringLiteral("a.uld"), TableSession(a, QStringLiteral("RawA"), target, QStringLiteral("Clean"), 0, 0));
    home.WriteFile(QStringLiteral("b.uld"), TableSession(b, QStringLiteral("RawB"), target, QStringLiteral("Clean"), 0, 0));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("HOME"), home.Dir());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.Dir() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.Dir() + QStringLiteral("/.local/share"));
    QProcess first, second;
    for (QProcess *p : {&first, &second}) {
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(home.Dir());
    }
    // Starting does not wait, so both programs run at the same time on one target. Each has its
    // own log file.
    first.start(QStringLiteral(TARNWICK_BINARY), {QStringLiteral("session=a.uld"), QStringLiteral("logfile=a.log")});
    second.start(QStringLiteral(TARNWICK_BINARY), {QStringLiteral("session=b.uld"), QStringLiteral("logfile=b.log")});
    ASSERT_TRUE(first.waitForFinished(180000));
    ASSERT_TRUE(second.waitForFinished(180000));

    // Read only after both programs have ended, and without "distinct", so that duplicates stay
    // visible.
    const QStringList stored = home.Rows(target, QStringLiteral("select id from [Clean]"));
    const QSet<QString> inTarget(stored.begin(), stored.end());
    const QStringList rejected = BadRowIds(home.BadRowFolder() + QStringLiteral("/rawa_bad.csv"))
                                 + BadRowIds(home.BadRowFolder() + QStringLiteral("/rawb_bad.csv"));
    // The loop below would pass on an empty list, for instance if the bad-row files were missing.
    EXPECT_FALSE(rejected.isEmpty());
    for (const QString &id : rejected)
        EXPECT_FALSE(inTarget.contains(id)) << "row " << id.toStdString() << " is in the target and in a bad-row file";
    // Every one of the 12000 rows must be either stored or reported. If only the overlong notes
    // are refused, that is 11872 and 128.
    EXPECT_EQ(stored.size() + rejected.size(), 2 * rows);
    // The set holds each id once, so equal sizes mean no duplicates.
    EXPECT_EQ(stored.size(), inTarget.size()) << "no row was written twice";
}

} // namespace
