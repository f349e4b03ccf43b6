// The record loop against fake readers and writers: the calling order, the
// error limit, unknown and empty sources, Stop, failing columns, the capped
// logging, the bad-row notice and the writer's finish.
#include "ConvertFakes.h"
#include "convert/UGridDataConverter.h"

#include <gtest/gtest.h>

using namespace fakes;

namespace {

// One item run through a converter, with its fakes.
struct TRun
{
    // A null log suits tests that look only at results; with a log, reader and writer write into
    // the same list, so their calls can be compared in one sequence. The item and the converter
    // keep pointers to sibling members, so a TRun must stay where it was built and not be copied
    // or moved.
    TRun(int rows, int columns, TCallLog *log = nullptr)
        : Reader(MakeColumns(columns), MakeRows(rows, columns), log), Writer(MakeColumns(columns), log)
    {
        Writer.RowSource = &Reader;
        Item.Reader = &Reader;
        Item.Writer = &Writer;
        Converter.SetConvertItem(&Item);
    }

    bool Execute() { return Converter.Execute(); }
    TConvertStatus &Status() { return *Converter.Status(); }

    // The order of these members matters: they are destroyed in reverse, so the converter goes
    // first, while the item, writer and reader it was pointed at still exist.
    TFakeReader Reader;
    TFakeWriter Writer;
    TFakeItem Item;
    TGridDataConverter Converter;
};

TEST(GridDataConverter, CallsReaderAndWriterInTheContractOrder)
{
    TCallLog log;
    TRun run(2, 2, &log);
    run.Execute();
    const QStringList expected = {
        // Init: the reader opens and the columns are counted.
        "Open", "ColumnCount",
        // StartConvert: the count, the writer's start, the first row.
        "RowCount", "BeforeWork", "RowCount", "RowCount", "GotoIndex(1)",
        // Two records; the row limit asks the count after each.
        "BeginRecord", "FilteredValue(0)", "SetValue(0)", "FilteredValue(1)", "SetValue(1)", "Write",
        "BeginRecord", "FilteredValue(0)", "SetValue(0)", "FilteredValue(1)", "SetValue(1)", "Write",
        "AfterWork", "Close"};
    QStringList calls = log;
    // RowCount is dropped from both lists, so the test doesn't fix how often the count is asked.
    // All other calls must match in order and in number.
    calls.removeAll(QStringLiteral("RowCount"));
    QStringList expectedCalls = expected;
    expectedCalls.removeAll(QStringLiteral("RowCount"));
    EXPECT_EQ(calls, expectedCalls);
    // A cell is named after its row, counted from 1, and its column, counted from 0, so "r2c0" is
    // the first column of the second row.
    EXPECT_EQ(run.Writer.Written, (QList<QStringList>{{"r1c0", "r1c1"}, {"r2c0", "r2c1"}}));
    EXPECT_EQ(run.Status().ConvertedCount, 2);
    EXPECT_EQ(run.Status().TotalRows, 2);
    EXPECT_EQ(run.Status().SourceDescription, QStringLiteral("From Fake: rows"));
    EXPECT_EQ(run.Status().TargetDescription, QStringLiteral("To Fake: table"));
}

TEST(GridDataConverter, WriterReceivesTheFilteredValue)
{
    TRun run(1, 1);
    // The mark is put in front of what FilteredValue returns, so cell "r1c0" must arrive as
    // "f:r1c0". The bare "r1c0" would mean the writer was given the unfiltered value.
    run.Reader.FilteredMark = QStringLiteral("f:");
    run.Execute();
    EXPECT_EQ(run.Writer.Written, (QList<QStringList>{{"f:r1c0"}}));
}

// ---------------------------------------------------------------------------
// Error limit

struct ErrorLimitCase
{
    const char *name;
    // Zero means no limit. Any other value is the number of failures tolerated, so with 2 the
    // third failure is the one that ends the loop.
    int errorsToAllow;
    int rows;
    int failingRows;  // rows 1..failingRows fail on write
    int rowsTried;    // Write calls made
    // False also when the failure that breaks the limit falls on the last row, as there are no
    // rows left to give up.
    bool limitMessage;
};

class ErrorLimit : public ::testing::TestWithParam<ErrorLimitCase>
{
};

TEST_P(ErrorLimit, StopsAfterTheFailureThatBreaksTheLimit)
{
    const ErrorLimitCase &c = GetParam();
    TCallLog log;
    TRun run(c.rows, 1, &log);
    run.Item.ErrorsToAllow = c.errorsToAllow;
    // Row numbers in the fakes start at 1, so failingRows = 3 makes rows 1, 2 and 3 fail.
    for (int r = 1; r <= c.failingRows; ++r)
        run.Writer.FailWrite.insert(r);
    QStringList messages;
    run.Status().OnMessage = [&](TConvertStatus *s) { messages << s->MessageText; };
    TLogCapture capture;

    run.Execute();

    // Only entries equal to "Write" are counted, so "SetValue(0)" doesn't add to it. A refused
    // write is logged as well, which makes this the number of rows tried and not the number
    // stored.
    EXPECT_EQ(log.count(QStringLiteral("Write")), c.rowsTried);
    EXPECT_EQ(run.Status().FailedCount, std::min(c.failingRows, c.rowsTried));
    // The text is compared whole, trailing space included, and must reach the message event, the
    // status and the info log alike.
    const QString text = QStringLiteral("Maxinum error count (%1) exceeded. ").arg(c.errorsToAllow);
    if (c.limitMessage) {
        EXPECT_EQ(messages, QStringList{text});
        EXPECT_EQ(run.Status().MessageText, text);
        EXPECT_EQ(capture.Count(QStringLiteral("[info]\t"), text), 1);
    } else {
        EXPECT_TRUE(messages.isEmpty());
    }
    // Reaching the limit is an ordinary end of the loop: the writer is still finished, and only
    // once.
    EXPECT_EQ(run.Writer.AfterWorkCount, 1);
}

// Each limit is tried on both sides. With 50 allowed and 60 rows, 50 failures let all 60 rows run,
// while 51 failures end the loop at row 51 and rows 52 to 60 are never tried. The lambda turns the
// case name into part of the test name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorLimit,
    ::testing::Values(ErrorLimitCase{"NoLimitRunsEveryRow", 0, 5, 3, 5, false},
                      ErrorLimitCase{"NoLimitEvenWhenAllFail", 0, 60, 60, 60, false},
                      ErrorLimitCase{"TwoAllowedStopsAfterTheThird", 2, 10, 3, 3, true},
                      ErrorLimitCase{"TwoAllowedTwoFailuresRunsOn", 2, 10, 2, 10, false},
                      ErrorLimitCase{"ThirdFailureOnTheLastRowGivesNoMessage", 2, 3, 3, 3, false},
                      ErrorLimitCase{"FiftyAllowedStopsAfterThe51st", 50, 60, 51, 51, true},
                      ErrorLimitCase{"FiftyAllowedFiftyFailuresRunsOn", 50, 60, 50, 60, false},
                      ErrorLimitCase{"OneAllowedOneFailure", 1, 5, 1, 5, false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Counts

TEST(GridDataConverter, UnknownCountConvertsEveryRowAndFixesTheTotal)
{
    TCallLog log;
    TRun run(7, 1, &log);
    run.Reader.CountMode = Count::Unknown;
    int totalAtStart = 0;
    // The total is read inside OnStart because it changes later: -1 while the count is unknown,
    // then 7 once all the rows have been converted without a failure.
    run.Status().OnStart = [&](TConvertStatus *s) { totalAtStart = s->TotalRows; };
    run.Execute();
    EXPECT_EQ(totalAtStart, -1);
    EXPECT_EQ(run.Writer.Written.size(), 7);
    // With no known count the reader is not positioned on the first row; the loop takes the rows
    // from where Open left it.
    EXPECT_FALSE(log.contains(QStringLiteral("GotoIndex(1)")));
    EXPECT_EQ(run.Status().TotalRows, 7);
    EXPECT_EQ(run.Status().ConvertedCount, 7);
}

TEST(GridDataConverter, ACountBelowTheRowsEndsTheLoopAtTheCount)
{
    TRun run(5, 1);
    // The reader holds five rows but reports four. The reported count wins, so the fifth row is
    // never written and the total stays 4.
    run.Reader.CountMode = Count::Short;
    run.Execute();
    EXPECT_EQ(run.Writer.Written.size(), 4);
    EXPECT_EQ(run.Status().TotalRows, 4);
    EXPECT_EQ(run.Status().ConvertedCount, 4);
}

TEST(GridDataConverter, UnknownCountWithFailuresKeepsTheUnknownTotal)
{
    TRun run(4, 1);
    run.Reader.CountMode = Count::Unknown;
    // Three converted and one failed make four rows seen, yet the total stays -1. An unknown total
    // is replaced by the converted count only when no row failed.
    run.Writer.FailWrite = {2};
    run.Execute();
    EXPECT_EQ(run.Status().TotalRows, -1);
    EXPECT_EQ(run.Status().ConvertedCount, 3);
    EXPECT_EQ(run.Status().FailedCount, 1);
}

TEST(GridDataConverter, ZeroRowsStillStartsAndFinishesTheWriter)
{
    TCallLog log;
    TRun run(0, 2, &log);
    int progress = 0;
    run.Status().OnProgress = [&](TConvertStatus *) { ++progress; };
    run.Execute();
    EXPECT_EQ(run.Writer.BeforeWorkCount, 1);
    EXPECT_EQ(run.Writer.AfterWorkCount, 1);
    EXPECT_EQ(run.Status().ConvertedCount, 0);
    // Progress belongs to records, so an empty source gives none, although the writer is started
    // and finished as usual.
    EXPECT_EQ(progress, 0);
    EXPECT_FALSE(log.contains(QStringLiteral("GotoIndex(1)")));
}

TEST(GridDataConverter, StopEndsTheLoopBeforeTheNextRecordAndKeepsTheTotal)
{
    TRun run(10, 1);
    bool ended = false;
    run.Status().OnProgress = [&](TConvertStatus *s) {
        // Stop is called from inside the progress event of the third record. That record is
        // already written, and the loop notices the stop before it begins the fourth.
        if (s->ConvertedCount == 3)
            run.Converter.Stop();
    };
    run.Status().OnEnd = [&](TConvertStatus *) { ended = true; };
    run.Execute();
    EXPECT_TRUE(run.Converter.IsStopped());
    EXPECT_EQ(run.Writer.Written.size(), 3);
    // A stopped run keeps the known total of 10, so the user can see that 3 of 10 were done.
    EXPECT_EQ(run.Status().TotalRows, 10);
    EXPECT_EQ(run.Writer.AfterWorkCount, 1);
    EXPECT_TRUE(ended);
}

TEST(GridDataConverter, StartClearsAPreviousStop)
{
    TRun run(3, 1);
    // A stop given before Execute is forgotten when the run starts, so all three rows are written.
    // To have an effect, Stop must come while the run is under way.
    run.Converter.Stop();
    run.Execute();
    EXPECT_EQ(run.Writer.Written.size(), 3);
}

// ---------------------------------------------------------------------------
// Failing rows

TEST(GridDataConverter, FailingColumnSkipsTheRestOfTheRowAndFilesTheWholeRow)
{
    TCallLog log;
    TRun run(3, 6, &log);
    // The pair is row, counted from 1, and column, counted from 0: the fourth column of the second
    // row.
    run.Writer.FailSetValue = {{2, 3}};
    TLogCapture capture;
    run.Execute();
    log.removeAll(QStringLiteral("ColumnCount"));
    log.removeAll(QStringLiteral("RowCount"));

    // Row 2: columns 0..3 read and set, nothing after column 3, no Write.
    const int start = log.indexOf(QStringLiteral("BeginRecord"), log.indexOf(QStringLiteral("Write")) + 1);
    // Row 1 ends with the first Write, so start is the BeginRecord of row 2 and next is that of
    // row 3. The third row is needed to give the slice its end.
    const int next = log.indexOf(QStringLiteral("BeginRecord"), start + 1);
    const QStringList row2 = log.mid(start, next - start);
    EXPECT_EQ(row2, (QStringList{"BeginRecord", "FilteredValue(0)", "SetValue(0)", "FilteredValue(1)", "SetValue(1)",
                                 "FilteredValue(2)", "SetValue(2)", "FilteredValue(3)", "SetValue(3)"}));
    // The bad file gets all six values, also r2c4 and r2c5, which were never offered to the
    // writer.
    EXPECT_EQ(run.Item.BadFile.Rows, (QList<QStringList>{{"r2c0", "r2c1", "r2c2", "r2c3", "r2c4", "r2c5"}}));
    EXPECT_EQ(run.Writer.Written.size(), 2);
    EXPECT_EQ(run.Status().FailedCount, 1);
    EXPECT_EQ(capture.Count(QStringLiteral("[debug]\t"), QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(3)")), 1);
    // The notice is the last error.
    EXPECT_EQ(run.Status().LastError,
              QStringLiteral("On record index 4, Please see the Bad File: /tmp/fake_bad.csv."));
}

TEST(GridDataConverter, SetValueErrorTextNamesRowColumnAndValue)
{
    TRun run(2, 5);
    run.Writer.FailSetValue = {{2, 3}};
    QStringList errors;
    run.Status().OnError = [&](TConvertStatus *s) { errors << s->LastError; };
    run.Execute();
    // More errors may follow the first, such as the closing notice about the bad file, so only the
    // first is compared.
    ASSERT_GE(errors.size(), 1);
    // The row in the text counts from 1 and the column from 0. The writer's own message comes
    // last, after a line break.
    EXPECT_EQ(errors.first(), QStringLiteral("Set Value Error, at  Row 2, Col: 3 [D], Value: r2c3\r\nvalue refused"));
}

TEST(GridDataConverter, ReadErrorIsCountedButNotFiled)
{
    TCallLog log;
    TRun run(3, 3, &log);
    run.Reader.FailRead = {{2, 1}};
    QStringList errors;
    run.Status().OnError = [&](TConvertStatus *s) { errors << s->LastError; };
    run.Execute();
    // The list must hold this one error and no more: nothing was filed, so the notice that points
    // to the bad file is not given either.
    EXPECT_EQ(errors, QStringList{"Read Data Error, at:  Row 2\r\ncannot read column 1"});
    EXPECT_TRUE(run.Item.BadFile.Rows.isEmpty());
    EXPECT_EQ(run.Writer.Written.size(), 2);
    EXPECT_EQ(run.Status().FailedCount, 1);
    EXPECT_EQ(run.Status().ConvertedCount, 2);
}

TEST(GridDataConverter, WriteErrorTextListsEveryStoredValueTrimmed)
{
    TRun run(1, 2);
    // The padded value and the accented letter replace the generated cells, to test trimming and
    // the way length is measured.
    run.Reader.Rows = {{QStringLiteral("  ab "), QStringLiteral("é")}};
    run.Writer.FailWrite = {1};
    QStringList errors;
    run.Status().OnError = [&](TConvertStatus *s) { errors << s->LastError; };
    run.Execute();
    ASSERT_GE(errors.size(), 1);
    // Length is taken after trimming, so "  ab " counts 2, and in characters, not UTF-8 bytes, so
    // "é" counts 1.
    EXPECT_EQ(errors.first(), QStringLiteral("Write Data Error, at:  Row 1\r\n"
                                             "Col: 0  Value: ab  Length: 2\r\n"
                                             "Col: 1  Value: é  Length: 1\r\n"
                                             "\r\nrow refused"));
    // Trimming is for the error text alone; the bad file keeps the spaces, so the rejected row can
    // be recovered as it was read.
    EXPECT_EQ(run.Item.BadFile.Rows, (QList<QStringList>{{"  ab ", "é"}}));
}

TEST(GridDataConverter, ManyWriteFailuresCapTheDebugAndErrorLines)
{
    TRun run(25, 1);
    run.Writer.FailWriteAlways = true;
    TLogCapture capture;
    run.Execute();

    EXPECT_EQ(run.Status().FailedCount, 25);
    // Of 25 failures the first 20 get a debug line each, the next one gives a single "Error
    // Count>20" line, and the rest are silent. The search text ends in "Row ", so that closing
    // line isn't counted here.
    EXPECT_EQ(capture.Count(QStringLiteral("[debug]\t"), QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write  Row ")), 20);
    EXPECT_EQ(capture.Count(QStringLiteral("[debug]\t"), QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20")), 1);
    EXPECT_EQ(capture.Count(QStringLiteral("[debug]\t"), QStringLiteral("DataWriter.Write  Row 20: row refused")), 1);
    EXPECT_EQ(capture.Count(QStringLiteral("[debug]\t"), QStringLiteral("DataWriter.Write  Row 21:")), 0);
    EXPECT_EQ(capture.Count(QStringLiteral("[error]\t"), QStringLiteral("row refused")), 5);
    EXPECT_EQ(capture.Count(QStringLiteral("[error]\t"), QStringLiteral("Please see the Bad File: ")), 1);
    // The caps hold for the log only. Every one of the 25 rows is counted as failed and filed.
    EXPECT_EQ(run.Item.BadFile.Rows.size(), 25);
}

TEST(GridDataConverter, RunWithoutRejectsGivesNoNotice)
{
    TRun run(3, 1);
    TLogCapture capture;
    run.Execute();
    EXPECT_EQ(capture.Count(QStringLiteral("[error]\t"), QString()), 0);
    EXPECT_TRUE(run.Status().LastError.isEmpty());
    // The bad file is finished even when no row was rejected.
    EXPECT_EQ(run.Item.BadFile.FinishCount, 1);
}

TEST(GridDataConverter, InitLogsItsStepsAndTheNumericDebugFlag)
{
    TRun run(1, 1);
    TLogCapture capture;
    run.Execute();
    const QStringList lines = capture.Lines();
    const QStringList expected = {
        "[debug]\tTGridDataConverter.Init ConvertItem.Prepare",
        "[debug]\tTGridDataConverter.Init DataReader",
        "[debug]\tTGridDataConverter.Init DataWriter",
        "[debug]\tTGridDataConverter.Init BadFileCreator",
        "[debug]\tTGridDataConverter.SetupNeedDebugOnRecordLevel: -1",
        "[debug]\tTGridDataConverter.Init DataReader.Open",
        "[debug]\tTGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen",
        "[debug]\tTGridDataConverter.Init BadFileCreator.StartCreate",
        "[debug]\tCalcTotalRows: 1",
        "[debug]\tTGridDataConverter.StartConvert DataWriter.BeforeWork",
        "[debug]\tTGridDataConverter.StartConvert DataReader.GotoIndex",
        "[debug]\tTGridDataConverter.StartConvert Done",
        "[debug]\tTGridDataConverter.EndConvert DataWriter.AfterWork",
        "[debug]\tTGridDataConverter.EndConvert Done"};
    // The whole log is compared, so a debug line that is added, dropped or moved in these steps
    // breaks the test and the list must be changed with it.
    EXPECT_EQ(lines, expected);
}

// ---------------------------------------------------------------------------
// Failures of the steps around the loop

TEST(GridDataConverter, FailedStartRaisesAndStillClosesTheReader)
{
    TRun run(3, 1);
    run.Writer.FailBeforeWork = true;
    QStringList errors;
    run.Status().OnError = [&](TConvertStatus *s) { errors << s->LastError; };
    try {
        run.Execute();
        // FAIL leaves the test at once, so the checks after the catch block run only when the
        // exception was raised.
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("cannot start"));
    }
    // No record was begun, so the index in the text is still 1.
    EXPECT_EQ(errors, QStringList{"On record index 1, cannot start"});
    EXPECT_EQ(run.Reader.CloseCount, 1);
    EXPECT_EQ(run.Item.BadFile.FinishCount, 1);
    // A writer that failed to start is not finished, whereas the reader and the bad file, already
    // opened, are closed.
    EXPECT_EQ(run.Writer.AfterWorkCount, 0);
}

TEST(GridDataConverter, FailedColumnCheckRaisesAfterTheReaderOpened)
{
    TRun run(3, 1);
    // This fault falls between opening the reader and starting the writer, so the reader has to be
    // closed again and the writer must stay untouched.
    run.Item.FailAfterOpen = true;
    EXPECT_THROW(run.Execute(), Exception);
    EXPECT_EQ(run.Reader.OpenCount, 1);
    EXPECT_EQ(run.Reader.CloseCount, 1);
    EXPECT_EQ(run.Writer.BeforeWorkCount, 0);
}

TEST(GridDataConverter, FailedFinishFailsTheItemAndStillEndsIt)
{
    TRun run(3, 1);
    run.Writer.FailAfterWork = true;
    bool ended = false;
    run.Status().OnEnd = [&](TConvertStatus *) { ended = true; };
    QStringList errors;
    run.Status().OnError = [&](TConvertStatus *s) { errors << s->LastError; };
    // Execute returns true and raises nothing when only the finish fails. A caller has to ask
    // IsFinishFailed as well, or it would take the item for a success.
    EXPECT_TRUE(run.Execute());
    EXPECT_TRUE(run.Converter.IsFinishFailed());
    EXPECT_EQ(run.Converter.FinishErrorText(), QStringLiteral("commit failed"));
    EXPECT_TRUE(ended);
    // The finish comes after the loop, so the index is 4, one past the three rows.
    EXPECT_EQ(errors, QStringList{"On record index 4, commit failed"});
    EXPECT_EQ(run.Reader.CloseCount, 1);
}

TEST(GridDataConverter, ReadFailureInTheLoopStillFinishesTheWriterOnce)
{
    // The rows written before the failure are committed and the writer's
    // transaction does not stay open into the next item; the item fails.
    TRun run(5, 1);
    // Two rows are written before the reader fails on its way to the third.
    run.Reader.FailNextAtRow = 2;
    try {
        run.Execute();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("connection lost"));
    }
    EXPECT_EQ(run.Writer.Written.size(), 2);
    EXPECT_EQ(run.Writer.AfterWorkCount, 1);
    EXPECT_EQ(run.Reader.CloseCount, 1);
    // A second run of the same converter finishes its own writer once more.
    run.Reader.FailNextAtRow = 0;
    run.Execute();
    // The fake's count runs on over both runs: one finish for the failed run and one for the good
    // one.
    EXPECT_EQ(run.Writer.AfterWorkCount, 2);
}

// The step a failing item was in is named for its log: none before any
// loop ran, else the last one the loop began (asking for the next row
// after a record counts as its Next).
TEST(GridDataConverter, StepNameTellsWhereTheLoopFailed)
{
    TRun run(5, 1);
    EXPECT_EQ(run.Converter.StepName(), QString());
    run.Reader.FailNextAtRow = 2;
    EXPECT_THROW(run.Execute(), Exception);
    EXPECT_EQ(run.Converter.StepName(), QStringLiteral("Next"));
    // Two rows were written but the counter says 1, because a record is counted only after the
    // move to the next one has succeeded. For the same reason it says 2 below, when the progress
    // event of the third record throws.
    EXPECT_EQ(run.Converter.RecordCounter(), 1);

    run.Reader.FailNextAtRow = 0;
    run.Status().OnProgress = [](TConvertStatus *s) {
        if (s->ConvertedCount == 3)
            throw Exception(QStringLiteral("display gone"));
    };
    EXPECT_THROW(run.Execute(), Exception);
    EXPECT_EQ(run.Converter.StepName(), QStringLiteral("DoAfterConvertOneRecord"));
    EXPECT_EQ(run.Converter.RecordCounter(), 2);

    // The throwing handler has to go before the clean run, which then passes all five records and
    // leaves the counter at 5.
    run.Status().OnProgress = nullptr;
    run.Execute();
    EXPECT_EQ(run.Converter.StepName(), QStringLiteral("Next"));
    EXPECT_EQ(run.Converter.RecordCounter(), 5);

    TRun empty(0, 1);
    empty.Execute();
    // With no rows the loop gets no further than asking whether there is one.
    EXPECT_EQ(empty.Converter.StepName(), QStringLiteral("HasNext"));
}

TEST(GridDataConverter, FinishFailureDoesNotLeakIntoTheNextItem)
{
    TRun run(3, 1);
    run.Writer.FailAfterWork = true;
    run.Execute();
    // Without this check the last expectation would also hold if the failure had never been noted.
    ASSERT_TRUE(run.Converter.IsFinishFailed());
    run.Writer.FailAfterWork = false;
    run.Execute();
    EXPECT_FALSE(run.Converter.IsFinishFailed());
}

TEST(GridDataConverter, FailedPrepareNeverTouchesThePreviousItemsObjects)
{
    TRun run(2, 1);
    run.Execute();
    ASSERT_EQ(run.Reader.CloseCount, 1);
    ASSERT_EQ(run.Item.BadFile.FinishCount, 1);

    // The next item frees what the last one used, then fails to prepare.
    auto reader = std::make_unique<TFakeReader>(MakeColumns(1), MakeRows(1, 1));
    run.Item.Reader = reader.get();
    // The new reader is freed while the item prepares, so a converter that had already stored its
    // pointer would use freed memory in its cleanup.
    run.Item.OnPrepare = [&] { reader.reset(); run.Item.Reader = nullptr; };
    run.Item.FailPrepare = true;
    EXPECT_THROW(run.Execute(), Exception);
    // Both counts stay at 1 from the first run. A converter still holding that run's objects would
    // close the reader and finish the bad file a second time.
    EXPECT_EQ(run.Reader.CloseCount, 1);
    EXPECT_EQ(run.Item.BadFile.FinishCount, 1);
}

TEST(GridDataConverter, ItemWithoutWriterFailsWithAClearMessage)
{
    TRun run(2, 1);
    // The missing writer is caught during Init and raised as an ordinary exception with a readable
    // text, before anything is called through the null pointer.
    run.Item.Writer = nullptr;
    try {
        run.Execute();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("TGridDataConverter.Init: the convert item has no data writer"));
    }
}

TEST(ConvertStatus, ElapsedUsesTheTickSource)
{
    TConvertStatus status;
    double now = 1000;
    status.SetTickSource([&] { return now; });
    // The clock reads now by reference, so assigning to it moves time on without waiting: 1250
    // less the start at 1000 gives 250.
    status.Start();
    now = 1250;
    EXPECT_DOUBLE_EQ(status.GetElapsed(), 250);
    status.Finish();
    EXPECT_DOUBLE_EQ(status.EndTick, 1250);
}

} // namespace
