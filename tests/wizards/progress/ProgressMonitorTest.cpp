// The Convert page's progress display: how often it moves for each size of
// run, the texts it shows while running and at the end, and the outputer of
// one item driven through the real status of a run.
#include "convert/UConvertStatus.h"
#include "wizards/progress/UGUIProgressMonitor.h"
#include "wizards/progress/UProgressConvertOutputer.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The Convert page's controls, and a clock the test moves by hand.
struct TProgressPage
{
    // Parent and owner of the controls below. Declared first, it is destroyed last, so the
    // outputer and the status go while the controls still exist.
    QWidget Page;
    QProgressBar *Bar = new QProgressBar(&Page);
    QLabel *Message = new QLabel(&Page);
    QLabel *Notify = new QLabel(&Page);
    QLabel *Percent = new QLabel(&Page);
    QPlainTextEdit *Memo = new QPlainTextEdit(&Page);
    // In milliseconds: adding 5000 shows as 00:00:05. As it does not begin at 0, a time measured
    // from zero instead of from the start of the run would read one second too much.
    double Now = 1000;

    TConvertStatus Status;
    // Declared after Status, so it is destroyed before the status it is set to.
    TProgressConvertOutputer Outputer;

    // Monitor and status read the same Now through this, so one addition in a test moves the time
    // for both. After Bind, the tests drive the display by calling the status alone.
    TProgressPage()
    {
        Outputer.SetControls(Bar, Message, Notify, Percent, Memo);
        Outputer.Monitor()->SetTickSource([this] { return Now; });
        Status.SetTickSource([this] { return Now; });
        Outputer.SetStatus(&Status);
        Outputer.Bind();
    }

    // An empty memo gives an empty string, not an error, since split returns at least one part.
    QString LastMemoLine() const { return Memo->toPlainText().split(QLatin1Char('\n')).last(); }
};

struct TStepCase
{
    const char *Name;
    // -1 stands for an unknown total, 0 for a run without rows.
    int TotalRows;
    int RowsRun; // rows the run delivers (an unknown total still counts rows)
    // In the cases below this is the total divided by 100, rounded down and at least 1: 99 gives
    // 1, 5000 gives 50 and 10001 gives 100.
    int ExpectedStep;
    int ExpectedUpdates;
};

class ProgressStep : public testing::TestWithParam<TStepCase>
{
};

TEST_P(ProgressStep, BarMovesOnEveryStepthRowOnly)
{
    const TStepCase &c = GetParam();
    TProgressPage page;
    page.Status.TotalRows = c.TotalRows;
    // The step is worked out from the total here, so TotalRows has to be set before.
    page.Status.Start();
    EXPECT_EQ(page.Outputer.Monitor()->Step, c.ExpectedStep);

    int updates = 0;
    for (int row = 1; row <= c.RowsRun; ++row) {
        page.Status.ConvertedCount = row;
        page.Status.DoProgress();
        // Counts as a move only if bar and message both show this very row. With a step of 50, row
        // 75 finds both still at 50.
        const bool moved = page.Bar->value() == row
                           && page.Message->text().startsWith(QString::number(row) + QStringLiteral(" records / "));
        if (moved)
            ++updates;
        // Between two steps the display keeps the last multiple of the step.
        EXPECT_EQ(page.Bar->value(), row - row % c.ExpectedStep) << "row " << row;
    }
    EXPECT_EQ(updates, c.ExpectedUpdates);
}

// 10001 rows at a step of 100 give 100 updates, the last at row 10000; the one row left over moves
// nothing. NoRows never enters the loop and checks only that the step is 1, not 0.
INSTANTIATE_TEST_SUITE_P(
    RowCounts, ProgressStep,
    testing::Values(TStepCase{"NoRows", 0, 0, 1, 0}, TStepCase{"Fifty", 50, 50, 1, 50},
                    TStepCase{"NinetyNine", 99, 99, 1, 99}, TStepCase{"Hundred", 100, 100, 1, 100},
                    TStepCase{"FiveThousand", 5000, 5000, 50, 100},
                    TStepCase{"TenThousand", 10000, 10000, 100, 100},
                    TStepCase{"TenThousandAndOne", 10001, 10001, 100, 100},
                    TStepCase{"Unknown", -1, 120, 1, 120}),
    [](const testing::TestParamInfo<TStepCase> &info) { return std::string(info.param.Name); });

TEST(GUIProgressMonitor, StartOfAKnownTotalShowsNoPercentAndNoRemainingTime)
{
    TProgressPage page;
    page.Status.TotalRows = 1000;
    page.Status.Start();
    EXPECT_EQ(page.Percent->text(), QStringLiteral("0 %"));
    EXPECT_EQ(page.Message->text(),
              QStringLiteral("0 records / 1000 records    Elapsed: 00:00:00    Remaining: 00:00:00"));
    EXPECT_EQ(page.Bar->maximum(), 1000);
    EXPECT_EQ(page.Bar->value(), 0);
}

TEST(GUIProgressMonitor, ShowsElapsedAndRemainingTime)
{
    TProgressPage page;
    page.Status.TotalRows = 1000;
    page.Status.Start();
    // 250 rows took 5 seconds, so the other 750 are expected to take 5 * 750 / 250 = 15.
    page.Now += 5000;
    page.Status.ConvertedCount = 250;
    page.Status.DoProgress();
    EXPECT_EQ(page.Message->text(),
              QStringLiteral("250 records / 1000 records    Elapsed: 00:00:05    Remaining: 00:00:15"));
    EXPECT_EQ(page.Message->toolTip(), page.Message->text());
    EXPECT_EQ(page.Percent->text(), QStringLiteral("25 %"));
    EXPECT_EQ(page.Bar->value(), 250);
}

TEST(GUIProgressMonitor, UnknownTotalLetsTheBarGrowWithTheRows)
{
    TProgressPage page;
    page.Status.TotalRows = -1;
    page.Status.Start();
    EXPECT_TRUE(page.Outputer.Monitor()->TotalUnknown);
    page.Now += 3000;
    page.Status.ConvertedCount = 120;
    page.Status.DoProgress();
    // While the total is unknown the maximum stays one above the rows seen, 120 + 1, so the bar
    // does not look full while more rows may come.
    EXPECT_EQ(page.Bar->maximum(), 121);
    EXPECT_EQ(page.Bar->value(), 120);
    EXPECT_EQ(page.Message->text(),
              QStringLiteral("120 records / > 120 records    Elapsed: 00:00:03    Remaining: 00:00:00"));
    EXPECT_TRUE(page.Percent->text().isEmpty());
}

TEST(GUIProgressMonitor, MoreRowsThanTheTotalSaidKeepTheRemainingTimeAtZero)
{
    TProgressPage page;
    page.Status.TotalRows = 100;
    page.Status.Start();
    page.Now += 10000;
    // By the same sum the remaining time would be 10 * (100 - 150) / 150, about minus 3 seconds;
    // it is held at zero, while the message still gives the true count of 150.
    page.Status.ConvertedCount = 150;
    page.Status.DoProgress();
    EXPECT_EQ(page.Message->text(),
              QStringLiteral("150 records / 100 records    Elapsed: 00:00:10    Remaining: 00:00:00"));
    EXPECT_EQ(page.Bar->value(), 100) << "the bar stays within its range";
}

TEST(GUIProgressMonitor, ResetEmptiesTheTextsAndTheBar)
{
    TProgressPage page;
    page.Status.TotalRows = 10;
    page.Status.Start();
    // Start fills the message and the percent by itself. Headline and memo need a text of their
    // own here, or finding them empty after Reset would prove nothing.
    page.Outputer.Monitor()->SetNotify(QStringLiteral("Copying"));
    page.Outputer.Output(QStringLiteral("a line"));
    page.Outputer.Reset();
    EXPECT_EQ(page.Bar->value(), 0);
    EXPECT_TRUE(page.Message->text().isEmpty());
    EXPECT_TRUE(page.Notify->text().isEmpty());
    EXPECT_TRUE(page.Percent->text().isEmpty());
    EXPECT_TRUE(page.Memo->toPlainText().isEmpty());
}

TEST(GUIProgressMonitor, HeadlineIsBlueAndAppendKeepsTheMessage)
{
    TProgressPage page;
    TGUIProgressMonitor *monitor = page.Outputer.Monitor();
    // The colour is there before any headline is set.
    EXPECT_EQ(page.Notify->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(monitor->UnitWord, QStringLiteral("records"));
    monitor->SetNotify(QStringLiteral("Copying Orders"));
    EXPECT_EQ(page.Notify->toolTip(), QStringLiteral("Copying Orders"));
    monitor->SetMessage(QStringLiteral("first"));
    monitor->AppendMessage(QStringLiteral("second"));
    EXPECT_EQ(page.Message->text(), QStringLiteral("first    second"));
}

TEST(ProgressConvertOutputer, EndLineNamesRowsTimeAndFailedRows)
{
    TProgressPage page;
    const QString logFile = testsupport::freshDir(QStringLiteral("log")) + QStringLiteral("/run.log");
    page.Outputer.SetFileName(logFile);
    page.Status.TotalRows = 1003;
    page.Status.Start();
    page.Now += 5000;
    // The count jumps to 1000 without a DoProgress call, so Finish itself has to bring bar and
    // message up to date.
    page.Status.ConvertedCount = 1000;
    page.Status.FailedCount = 3;
    page.Status.Finish();

    const QString expected = QStringLiteral("1000 records,    Elapsed: 00:00:05.    3 rows can not convert.");
    EXPECT_EQ(page.LastMemoLine(), expected);
    EXPECT_EQ(page.Message->text(), expected);
    // The bar shows the converted rows only; the 3 failed ones do not fill it up to 1003.
    EXPECT_EQ(page.Bar->value(), 1000);
    EXPECT_TRUE(page.Notify->text().isEmpty()) << "no error and no message: the headline stays";
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(expected));
}

TEST(ProgressConvertOutputer, EndWithAnErrorPointsToTheLog)
{
    TProgressPage page;
    page.Status.TotalRows = -1;
    page.Status.Start();
    page.Status.LastError = QStringLiteral("Can not write row 7");
    // The error text goes to the memo at once, which puts it on the line before the end line that
    // Finish writes.
    page.Status.DoError();
    page.Status.MessageText = QStringLiteral("Stopped");
    page.Status.ConvertedCount = 6;
    page.Status.SourceDescription = QStringLiteral("Source: Orders");
    page.Status.TargetDescription = QStringLiteral("Target: Orders2");
    page.Status.Finish();

    const QStringList lines = page.Memo->toPlainText().split(QLatin1Char('\n'));
    // Stops the test here when the count is wrong, as the indexes below need both lines.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Can not write row 7"));
    EXPECT_EQ(lines[1],
              QStringLiteral("6 records,    Elapsed: 00:00:00.    Source: Orders,    Target: Orders2.    "));
    EXPECT_EQ(page.Notify->text(), QStringLiteral("Error, please see log.    Stopped"));
    // At the end the maximum drops to the rows converted, so a run of unknown size finishes with a
    // full bar, 6 of 6.
    EXPECT_EQ(page.Bar->maximum(), 6);
    EXPECT_EQ(page.Bar->value(), 6);
}

TEST(ProgressConvertOutputer, FinishedEmptyRunShowsAnEmptyBarNotABusyOne)
{
    // A QProgressBar whose minimum and maximum are both 0 shows a busy animation, so a finished
    // run without rows needs a maximum of 1 and a value of 0. A total of 0 and an unknown one must
    // end alike.
    for (int total : {0, -1}) {
        TProgressPage page;
        page.Status.TotalRows = total;
        page.Status.Start();
        page.Status.Finish();
        EXPECT_EQ(page.Bar->maximum(), 1) << "total " << total;
        EXPECT_EQ(page.Bar->value(), 0) << "total " << total;
        EXPECT_EQ(page.LastMemoLine(), QStringLiteral("0 records,    Elapsed: 00:00:00.    "));
    }
}

TEST(ProgressConvertOutputer, WorksWithoutAMemo)
{
    TConvertStatus status;
    TProgressConvertOutputer outputer;
    QProgressBar bar;
    QLabel message, notify, percent;
    outputer.SetControls(&bar, &message, &notify, &percent, nullptr);
    outputer.SetStatus(&status);
    outputer.Bind();
    status.TotalRows = 2;
    status.Start();
    // Output and Reset would write to the memo or clear it, and Finish would add its end line;
    // each has to cope with there being none. The Reset in mid-run must not keep the bar from
    // reaching 2.
    outputer.Output(QStringLiteral("nowhere to show"));
    outputer.Reset();
    status.ConvertedCount = 2;
    status.Finish();
    EXPECT_EQ(bar.value(), 2);
}

} // namespace
