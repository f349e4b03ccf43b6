// Runs from the Convert page over real Access files: every row, a row range,
// the error limit with its bad-row file, Stop in the middle of a large copy,
// the log file of the run, a lost target connection, and the many-item
// page's progress over the items.
#include "ConvertPageFixture.h"

#include "platform/rtl/Forms.h"
#include "database/UDBLogon.h"
#include "wizards/models/UDBSide.h"
#include "wizards/progress/UGUIProgressMonitor.h"
#include "wizards/convertpage/UNItemConvertSessionExecuteController.h"
#include "wizards/forms/UOutputAllDlg.h"
#include "wizards/progress/UProgressBatchOutputer.h"
#include "convert/UConvertStatus.h"
#include "wizards/convertpage/UPacedProgressConvertOutputer.h"
#include "foundation/USystemUtil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

using namespace convertpagetest;

namespace {

// Copies rows between two real Access tables through the page controllers, then checks the target
// rows, the memo, the labels and the written files. A copy test makes its tables, calls Prepare
// with the session lines and starts the copy with RunFromSummary. That order matters: the
// controllers take their models from the loaded session, and the run first saves the page's values
// back into those models. Later tests leave the copy out: they bind a many-item page, or feed a
// progress outputer by hand under a simulated clock.
class ConvertRun : public ConvertPageTest
{
protected:
    QStringList TargetIds() const { return Target->Rows("select id from t order by id"); }

    // Both ends are included, so Ids(4, 8) is five entries; a "from" above "to" gives an empty
    // list.
    static QStringList Ids(int from, int to)
    {
        QStringList ids;
        for (int i = from; i <= to; ++i)
            ids << QString::number(i);
        return ids;
    }

    // A file that cannot be opened reads as a marker text, so a failed comparison tells a missing
    // file from an empty one.
    static QString Text(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }

    // Loads the session into both Summary controllers, binds the Convert page.
    void Prepare(const QStringList &lines)
    {
        // The session comes first because BindSummary takes its option models from it. Both loads
        // must come before a run: RunFromSummary saves the page into the models, and a page that
        // was not loaded would overwrite the session's values.
        LoadSession(lines);
        BindSummary();
        Rows->LoadSessionOptions();
        Misc->LoadSessionOptions();
        BindConvert();
    }
};

TEST_F(ConvertRun, CopiesEveryRowWithTheProgressAndTheLogFile)
{
    MakeTables(10);
    const QString log = Path("run.log");
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written before Prepare, so the line has to survive both the page's check of the log file
        // and the run itself.
        f.write("earlier line\r\n");
    }
    Prepare({"SourceTable=s", "DestTable=t", "LoadType=0", "ErrorsToAllow=0", "LogFile=" + log});
    ASSERT_TRUE(RunFromSummary());
    EXPECT_EQ(TargetIds(), Ids(1, 10));
    // Row 7 was made by a doubling insert from row 3 with 4 added, so its qty is 3.5 + 4 = 7.5.
    EXPECT_EQ(Target->Rows("select name, qty from t where id = 7"), QStringList({"row|7.5"}));

    const QStringList memo = MemoLines();
    // An assertion that ends the test here keeps first() below from being called on an empty list.
    ASSERT_FALSE(memo.isEmpty());
    EXPECT_EQ(memo.first(), "Converting...");
    EXPECT_TRUE(memo.contains("Total Convert Records: 10")) << memo.join('\n').toStdString();
    EXPECT_TRUE(memo.contains("End Convert"));
    // Compared with the bar's own maximum, so the check does not depend on the scale the bar uses.
    EXPECT_EQ(ExecutePackage.Output()->pbConvert->value(), ExecutePackage.Output()->pbConvert->maximum());
    EXPECT_TRUE(ExecutePackage.Output()->lblMessage->text().startsWith("10 records"))
        << ExecutePackage.Output()->lblMessage->text().toStdString();
    EXPECT_EQ(ExecutePackage.Output()->lblPercent->text(), "100 %");

    // The run's lines follow the earlier ones in the log file.
    const QString written = Text(log);
    EXPECT_TRUE(written.startsWith("earlier line\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("Converting...")) << written.toStdString();
    EXPECT_TRUE(written.contains("Total Convert Records: 10"));
}

TEST_F(ConvertRun, ASecondRunStartsWithAnEmptyMemo)
{
    // The target has no key here, so the second run can add ids 1 to 3 again and the count reaches
    // 6. With the default primary key those rows would be refused as duplicates.
    MakeTables(3, QString());
    Prepare({"SourceTable=s", "DestTable=t", "LoadType=0"});
    ASSERT_TRUE(RunFromSummary());
    ASSERT_TRUE(RunFromSummary());
    EXPECT_EQ(TargetCount(), 6);
    // A memo that kept the first run's text would hold this line twice.
    EXPECT_EQ(MemoLines().count("Converting..."), 1);
    EXPECT_EQ(MemoLines().first(), "Converting...");
}

struct TRangeCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and use only
    // letters, digits and underscores.
    const char *Name;
    QString Type;
    int LoadRows;
    int SkipRows;
    // FirstId and LastId are the inclusive range of ids expected in the target.
    int FirstId;
    int LastId;
};

class RowRange : public ConvertRun, public ::testing::WithParamInterface<TRangeCase>
{
};

TEST_P(RowRange, CopiesTheRowsAfterTheSkippedOnes)
{
    const TRangeCase &c = GetParam();
    MakeTables(20);
    Prepare({"SourceTable=s", "DestTable=t", "LoadType=0", "LoadRowsType=" + c.Type,
             "LoadRows=" + QString::number(c.LoadRows), "SkipRows=" + QString::number(c.SkipRows)});
    ASSERT_TRUE(RunFromSummary());
    EXPECT_EQ(TargetIds(), Ids(c.FirstId, c.LastId)) << MemoLines().join('\n').toStdString();
}

// With 20 source rows, skipping 3 and loading 5 gives ids 4 to 8. Skipping 15 leaves only 16 to
// 20, however large the load count is. Under "All" both counts are ignored, the skip too, so ids 1
// to 20 arrive.
INSTANTIATE_TEST_SUITE_P(Cases, RowRange,
                         ::testing::Values(TRangeCase{"FiveAfterThree", "Part", 5, 3, 4, 8},
                                           TRangeCase{"MoreThanRemain", "Part", 500, 15, 16, 20},
                                           TRangeCase{"NoSkip", "Part", 2, 0, 1, 2},
                                           TRangeCase{"AllIgnoresTheCounts", "All", 5, 3, 1, 20}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(ConvertRun, TheErrorLimitEndsTheCopyAndTheBadRowsGoToTheBadFile)
{
    MakeTables(20);
    // Five rows the target already holds are refused by its key.
    for (int id : {3, 5, 7, 9, 11})
        Target->Exec(QStringLiteral("insert into t values (%1, 'old', 0)").arg(id));
    const QString badFile = DocumentsFolder() + "/Tarnwick/s_bad.csv";
    // The bad file lies in the documents folder, where an earlier run may have left one; removing
    // it makes sure the rows read below come from this run.
    QFile::remove(badFile);
    // Two refused rows, ids 3 and 5, are within the limit. The third, id 7, exceeds it, so ids 9
    // and 11 are not reached.
    Prepare({"SourceTable=s", "DestTable=t", "LoadType=0", "ErrorsToAllow=2"});
    // Ending at the error limit still counts as a run that took place, so the result is true.
    ASSERT_TRUE(RunFromSummary());

    // The third refused row (id 7) went over the limit: nothing after it was read.
    EXPECT_EQ(Target->Rows("select id from t where name = 'row' order by id"), QStringList({"1", "2", "4", "6"}));
    // The joined text is searched for a part of a line; contains() on the list would need the
    // whole line to match.
    const QString memo = MemoLines().join('\n');
    EXPECT_TRUE(memo.contains("Please see the Bad File: " + badFile)) << memo.toStdString();
    EXPECT_TRUE(ExecutePackage.Output()->lblNotify->text().contains("Maxinum error count (2) exceeded."))
        << ExecutePackage.Output()->lblNotify->text().toStdString();
    // The three refused rows, as the source held them.
    EXPECT_EQ(Text(badFile).split("\r\n", Qt::SkipEmptyParts),
              QStringList({"\"3\",\"row\",\"3.5\"", "\"5\",\"row\",\"5.5\"", "\"7\",\"row\",\"7.5\""}));
}

TEST_F(ConvertRun, StopDuringALargeCopyKeepsTheCommittedRows)
{
    // Large enough that the copy is still going when the click arrives.
    constexpr int total = 200000;
    MakeTables(total);
    Prepare({"SourceTable=s", "DestTable=t", "LoadType=0"});
    QPushButton *stop = Convert->findChild<QPushButton *>("btnStop");
    ASSERT_NE(stop, nullptr);
    QPushButton *close = Convert->findChild<QPushButton *>("btnClose");
    // Stop is clicked once the run is under way, from the run's own event processing.
    bool clicked = false;
    bool closeEnabledAtStop = false;
    QProgressBar *bar = ExecutePackage.Output()->pbConvert;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The timer keeps firing until the run returns, so the flag limits the test to one click.
        // Waiting for 1000 on the bar makes sure that rows have been copied before the stop.
        if (clicked || bar->value() < 1000)
            return;
        clicked = true;
        stop->click();
        // Read inside the handler, while the run is still on the stack; after EndConvert the
        // button's state would say nothing about the stop.
        closeEnabledAtStop = close->isEnabled();
    });
    poll.start();
    // A known title is set first, so the text that the stop appends to it can be checked exactly.
    SetApplicationTitle("Tarnwick");
    // A stopped append still returns true; the stop shows in the memo and in the row count.
    ASSERT_TRUE(RunFromSummary());
    poll.stop();
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(closeEnabledAtStop);
    EXPECT_EQ(ApplicationTitle(), "TarnwickConvert Stop");

    // Where the stop lands depends on timing, so the later checks are relative to this count. The
    // ids are unique by the key, so a lowest id of 1 and a highest equal to the count leave no
    // gap: 5000 rows must be ids 1 to 5000.
    const int copied = TargetCount();
    EXPECT_GT(copied, 0);
    EXPECT_LT(copied, total);
    // The rows in the target are the first ones, whole.
    EXPECT_EQ(Target->Rows("select min(id), max(id) from t"),
              QStringList({"1|" + QString::number(copied)}));
    const QStringList memo = MemoLines();
    EXPECT_TRUE(memo.contains("Stopped")) << memo.join('\n').toStdString();
    EXPECT_TRUE(memo.contains("Total Convert Records: " + QString::number(copied))) << memo.join('\n').toStdString();
}

TEST_F(ConvertRun, StopDuringAReplaceKeepsTheOldRowsAndSaysSo)
{
    constexpr int total = 200000;
    MakeTables(total);
    // These ids lie above the 200000 source ids, so an old row cannot be confused with a copied
    // one or clash with its key.
    Target->Exec("insert into t values (900001, 'old', 1)");
    Target->Exec("insert into t values (900002, 'old', 2)");
    // LoadType 1 replaces the target's rows, where the 0 of the other tests adds to them.
    Prepare({"SourceTable=s", "DestTable=t", "LoadType=1"});
    QPushButton *stop = Convert->findChild<QPushButton *>("btnStop");
    ASSERT_NE(stop, nullptr);
    bool clicked = false;
    QProgressBar *bar = ExecutePackage.Output()->pbConvert;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clicked || bar->value() < 1000)
            return;
        clicked = true;
        stop->click();
    });
    poll.start();
    RunFromSummary();
    poll.stop();
    ASSERT_TRUE(clicked);

    // The exact list proves two things at once: both old rows are back, and no copied row stayed.
    EXPECT_EQ(TargetIds(), QStringList({"900001", "900002"}));
    const QString memo = MemoLines().join('\n');
    EXPECT_TRUE(memo.contains("Stopped")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("was rolled back (the run was stopped): the old rows were kept."))
        << memo.toStdString();
    // A stop is the user's choice, so the rollback must not be reported as a failure.
    EXPECT_FALSE(memo.contains("Convert Failed")) << memo.toStdString();
    // Nothing of the stopped run is in the target.
    EXPECT_TRUE(memo.contains("Total Convert Records: 0")) << memo.toStdString();
}

TEST_F(ConvertRun, ALostTargetThatCannotReconnectRunsNothing)
{
    MakeTables(5);
    Prepare({"SourceTable=s", "DestTable=t", "LoadType=0"});
    // A target logon on a database file that is gone.
    TDBLogon logon(QStringLiteral("Access"));
    // The folder "gone" is not created by the test, so the logon has no database to open.
    logon.GetConnection()->SetDatabase(Path("gone/target.mdb"));
    // The side holds a plain pointer to a local object, so it must be cleared before the test
    // returns.
    Target->Side.Logon = &logon;
    QStringList shown;
    SetDBLogonMessageHandler([&shown](const QString &message) { shown << message; });
    // The result is kept and checked later, so the handler and the logon are taken back before any
    // check. The handler refers to the local list and must not outlive it.
    const bool ran = RunFromSummary();
    SetDBLogonMessageHandler(nullptr);
    Target->Side.Logon = nullptr;
    EXPECT_FALSE(ran);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(TargetCount(), 0);
    // An empty memo shows that the run ended before its first line, "Converting...", was written.
    EXPECT_EQ(ExecutePackage.Output()->memOutput->toPlainText(), QString());
}

TEST_F(ConvertRun, AManyItemPageCountsTheTablesOnItsSecondBar)
{
    // Only the session's type matters here; no session file is loaded and no row is copied.
    Session = NewSession(QStringLiteral("TableSetToTableSet"));
    TOutputAllDlg page;
    TNItemConvertExecuteUIPackage package;
    package.Bind(&page);
    ASSERT_FALSE(package.GridMode());
    TNItemConvertSessionExecuteController controller;
    controller.SetSession(Session.get());
    controller.BindUIPackage(&package);
    // The cast gives null for an outputer of another class, and the check below then ends the test
    // before the pointer is used.
    auto *batch = dynamic_cast<TProgressBatchOutputer *>(controller.BatchOutputer());
    ASSERT_NE(batch, nullptr);
    // The two monitors must drive different bars: the batch one counts tables on pbBatch, the
    // other follows the current item on pbConvert.
    EXPECT_EQ(batch->Monitor()->Bar(), package.ProgressPart()->pbBatch);
    EXPECT_EQ(batch->Monitor()->UnitWord, "tables");
    EXPECT_EQ(controller.Outputer()->Monitor()->Bar(), package.Output()->pbConvert);

    TConvertSessionExecuteController single;
    try {
        // The package is of the wrong class for this controller, so binding must throw. Without an
        // exception the next line fails the test.
        single.BindUIPackage(&RowsPackage);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, "Cast Error: TPartUIPackage to TConvertExecuteUIPackage, Real type: "
                             "TConvertRowsSelectUIPackage");
    }
}

struct TPaceCase
{
    const char *Name;
    // Simulated milliseconds per row. The values are powers of two, so a thousand additions give
    // an exact sum with no rounding drift.
    double MsPerRow;
    int Shown; // display moves after the start, for 1,000 rows of 100,000
};

class ProgressPace : public ::testing::TestWithParam<TPaceCase>
{
};

TEST_P(ProgressPace, TheDisplayMovesAtMostTenTimesASecond)
{
    TOutputDlg page;
    TConvertExecuteUIPackage package;
    package.Bind(&page);
    TPacedProgressConvertOutputer outputer;
    TOutputUIPackage *output = package.Output();
    outputer.SetControls(output->pbConvert, output->lblMessage, output->lblNotify, output->lblPercent,
                         output->memOutput);
    double now = 1000;
    // The clock is captured by reference, so each advance in the loop is seen by the monitor. It
    // is set before OnStart so that the start is timed by the same clock.
    outputer.Monitor()->SetTickSource([&now] { return now; });
    TConvertStatus status;
    status.TotalRows = 100000;
    outputer.OnStart(&status);
    int lastShownRow = 0;
    for (int row = 1; row <= 1000; ++row) {
        now += GetParam().MsPerRow;
        status.ConvertedCount = row;
        // A changed count after OnProgress is how the loop learns that this row moved the display.
        const int before = outputer.ShownCount();
        outputer.OnProgress(&status);
        if (outputer.ShownCount() != before)
            lastShownRow = row;
    }
    EXPECT_EQ(outputer.ShownCount(), GetParam().Shown);
    // The bar stands at the last row shown, a step row.
    EXPECT_EQ(output->pbConvert->value(), lastShownRow);
    // Also holds when nothing was shown, as the row is then 0.
    EXPECT_EQ(lastShownRow % 100, 0);
}

// Steps are 100 rows apart. At 1 ms a row each step takes 100 ms, so all 10 show. At 0.125 ms, 100
// ms have passed by row 800 and the next 100 would end near row 1600, so one shows. At 0.03125 ms
// the whole loop takes 31.25 ms and none shows.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressPace,
                         ::testing::Values(TPaceCase{"SlowRowsShowEveryStep", 1.0, 10},
                                           TPaceCase{"FastRowsShowEveryTenthOfASecond", 0.125, 1},
                                           TPaceCase{"VeryFastRowsShowNothingYet", 0.03125, 0}),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
