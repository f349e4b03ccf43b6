// The texts and the update step every progress display shares.
#include "convert/UConvertOutputer.h"
#include "convert/UConvertStatus.h"
#include "convert/ULogConvertOutputer.h"
#include "convert/UMockProgressMonitor.h"
#include "convert/UProgressTexts.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks the rules that progress displays share, and then how the events of a conversion reach an
// outputer. The first tests call plain functions for the update step, the percentage, the time
// left and the closing texts. The later ones give an outputer a status, call Bind to hook its
// handlers to the events, and drive the status from Start to Finish. Log tests read the written
// file back and compare only the text behind each line's prefix.
struct StepCase
{
    const char *name;
    qint64 total;
    int step;
};

class StepTest : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(StepTest, FromTheTotal)
{
    EXPECT_EQ(ProgressStepOfTotal(GetParam().total), GetParam().step);
}

// The step is a hundredth of the total, rounded up and held between 1 and 100: 101 gives 2, 5000
// gives 50, and 10001 would give 101 but is capped at 100. An unknown total of -1 and a total of 0
// both give 1.
INSTANTIATE_TEST_SUITE_P(Totals, StepTest,
                         ::testing::Values(StepCase{"Unknown", -1, 1}, StepCase{"Zero", 0, 1},
                                           StepCase{"Fifty", 50, 1}, StepCase{"NinetyNine", 99, 1},
                                           StepCase{"Hundred", 100, 1}, StepCase{"HundredOne", 101, 2},
                                           StepCase{"FiveThousand", 5000, 50},
                                           StepCase{"TenThousand", 10000, 100},
                                           StepCase{"TenThousandOne", 10001, 100},
                                           StepCase{"Million", 1000000, 100}),
                         [](const ::testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

TEST(ProgressTextsTest, PercentRoundsHalvesUpAndSurvivesLargeCounts)
{
    // 1 of 8 is 12.5 percent, which rounds up to 13.
    EXPECT_EQ(ProgressPercentText(1, 8), QStringLiteral("13 %"));
    EXPECT_EQ(ProgressPercentText(0, 1000), QStringLiteral("0 %"));
    // 30000000 times 100 is 3000000000, more than a signed 32-bit integer holds, so the product
    // needs a wider type.
    EXPECT_EQ(ProgressPercentText(30000000, 60000000), QStringLiteral("50 %"));
}

TEST(ProgressTextsTest, MessageOfAKnownTotal)
{
    // 250 records took 5 seconds, so the remaining 750 take 5000 * 750 / 250 = 15000 ms.
    EXPECT_EQ(ProgressMessageText(250, 1000, QStringLiteral("records"), 5000),
              QStringLiteral("250 records / 1000 records    Elapsed: 00:00:05    Remaining: 00:00:15"));
    // With nothing done there is no rate to divide by, and the time left is shown as zero.
    EXPECT_EQ(ProgressMessageText(0, 1000, QStringLiteral("records"), 0),
              QStringLiteral("0 records / 1000 records    Elapsed: 00:00:00    Remaining: 00:00:00"));
}

TEST(ProgressTextsTest, MessageOfAnUnknownTotalEstimatesNothing)
{
    // For a total of -1 the count done so far stands in its place, behind a "greater than" sign.
    EXPECT_EQ(ProgressMessageText(120, -1, QStringLiteral("records"), 7000),
              QStringLiteral("120 records / > 120 records    Elapsed: 00:00:07    Remaining: 00:00:00"));
    EXPECT_EQ(ProgressRemainingMs(7000, 120, -1), 0.0);
    // More done than the total said (a stale count) never gives a negative time.
    EXPECT_EQ(ProgressRemainingMs(7000, 200, 100), 0.0);
}

TEST(ProgressTextsTest, EndTexts)
{
    // Empty descriptions leave no gap in the text, and the sentence on failed rows appears only
    // when their count is above zero.
    EXPECT_EQ(ProgressConvertEndText(1000, 5000, QString(), QString(), 3),
              QStringLiteral("1000 records,    Elapsed: 00:00:05.    3 rows can not convert."));
    EXPECT_EQ(ProgressConvertEndText(10, 0, QStringLiteral("From Table: a"), QStringLiteral("To Table: b"), 0),
              QStringLiteral("10 records,    Elapsed: 00:00:00.    From Table: a,    To Table: b.    "));
    EXPECT_EQ(LogConvertEndText(1000, 5000, 3),
              QStringLiteral("1000 records    Elapsed: 00:00:05.  3 rows can not convert."));
    EXPECT_EQ(LogConvertEndText(7, 0, 0), QStringLiteral("7 records    Elapsed: 00:00:00"));
    // The error text itself is not shown; its presence only adds the fixed hint to see the log,
    // and the message follows.
    EXPECT_EQ(ProgressNotifyText(QStringLiteral("x"), QStringLiteral("Maxinum error count (2) exceeded. ")),
              QStringLiteral("Error, please see log.    Maxinum error count (2) exceeded. "));
    EXPECT_EQ(ProgressNotifyText(QString(), QString()), QString());
}

TEST(ProgressMonitorTest, StepIsNeverBelowOne)
{
    TMockProgressMonitor monitor;
    monitor.SetStep(0);
    EXPECT_EQ(monitor.Step, 1);
    monitor.SetStep(50);
    EXPECT_EQ(monitor.Step, 50);
}

// Returns the text behind the first "] " of each line, so that the tests do not depend on what the
// prefix holds. Lines without that mark are skipped, among them the empty piece after the last
// line feed. A file that cannot be opened gives an empty list.
QStringList LogTexts(const QString &fileName)
{
    QFile file(fileName);
    QStringList texts;
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int end = line.indexOf("] ");
        if (end >= 0)
            texts << QString::fromUtf8(line.mid(end + 2)).remove(QLatin1Char('\r'));
    }
    return texts;
}

TEST(LogConvertOutputerTest, WritesErrorsMessagesAndTheEndOfAnItem)
{
    const QString log = testsupport::freshDir() + QStringLiteral("/run.log");
    TConvertStatus status;
    // The status reads this variable by reference as its clock; moving it from 1000 to 6000 before
    // Finish gives the 5 seconds in the last line.
    double tick = 1000;
    status.SetTickSource([&tick] { return tick; });
    TLogConvertOutputer outputer;
    outputer.SetFileName(log);
    outputer.SetStatus(&status);
    outputer.Bind();
    status.Start();
    status.LastError = QStringLiteral("On record index 3, bad");
    status.DoError();
    status.MessageText = QStringLiteral("Maxinum error count (2) exceeded. ");
    status.DoMessage();
    status.DoProgress();
    status.ConvertedCount = 1000;
    status.FailedCount = 3;
    status.SourceDescription = QStringLiteral("From Table: a");
    status.TargetDescription = QStringLiteral("To Table: b");
    tick = 6000;
    status.Finish();
    // DoProgress was called as well but leaves no line. Finish writes the two descriptions on
    // lines of their own, then the summary.
    EXPECT_EQ(LogTexts(log), (QStringList{QStringLiteral("On record index 3, bad"),
                                          QStringLiteral("Maxinum error count (2) exceeded. "),
                                          QStringLiteral("From Table: a"), QStringLiteral("To Table: b"),
                                          QStringLiteral("1000 records    Elapsed: 00:00:05.  3 rows can not convert.")}));
}

// An outputer that counts the progress events it gets.
class CountingOutputer : public TConvertOutputer
{
public:
    int Progress = 0;
    void OnError(TConvertStatus *) override {}
    void OnMessage(TConvertStatus *) override {}
    void OnStart(TConvertStatus *) override {}
    void OnEnd(TConvertStatus *) override {}
    void OnProgress(TConvertStatus *) override { ++Progress; }
};

TEST(LogConvertOutputerTest, LeavesTheProgressEventUnsetAndStillGetsTheEnd)
{
    const QString log = testsupport::freshDir() + QStringLiteral("/run.log");
    TConvertStatus status;
    TLogConvertOutputer outputer;
    outputer.SetFileName(log);
    outputer.SetStatus(&status);
    outputer.Bind();
    // The log takes no part in progress, so its handler stays empty and DoProgress below has to
    // cope with that.
    EXPECT_FALSE(status.OnProgress);
    EXPECT_TRUE(status.OnError);
    EXPECT_TRUE(status.OnMessage);
    EXPECT_TRUE(status.OnStart);
    EXPECT_TRUE(status.OnEnd);
    EXPECT_TRUE(status.OnWait);
    status.Start();
    status.DoProgress();
    status.ConvertedCount = 7;
    status.Finish();
    // An ASSERT, because front() must not be called on an empty list.
    ASSERT_EQ(LogTexts(log).size(), 1);
    // Only the beginning is compared, since no tick source is set here and the elapsed time is not
    // fixed.
    EXPECT_TRUE(LogTexts(log).front().startsWith(QStringLiteral("7 records")));
}

TEST(ConvertOutputerTest, AnOutputerThatListensGetsEveryProgressEvent)
{
    TConvertStatus status;
    CountingOutputer outputer;
    outputer.SetStatus(&status);
    outputer.Bind();
    status.Start();
    status.DoProgress();
    status.DoProgress();
    // Two calls arrive as two events, so the status does not thin them out.
    EXPECT_EQ(outputer.Progress, 2);
}

TEST(LogConvertOutputerTest, AnUnwritableLogLosesLinesButNeverRaises)
{
    const QString dir = testsupport::freshDir();
    // A regular file takes the place of the log's folder, so the log cannot be opened.
    QFile blocker(dir + QStringLiteral("/afile"));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    TLogConvertOutputer outputer;
    outputer.SetFileName(dir + QStringLiteral("/afile/run.log"));
    EXPECT_NO_THROW(outputer.Output(QStringLiteral("Start Convert")));
    // The failure does not reach the caller of Output as an exception; this flag is where it can
    // be seen.
    EXPECT_TRUE(outputer.WriteFailed());
}

} // namespace
