// The session executor over the real record loop and fake session parts:
// item results, the totals block, stopping, skipped items, failing items and
// writers, and the "recent." copy of GUI runs.
#include "SessionModels.h"
#include "tests/support/TestSupport.h"
#include "convert/UApp.h"
#include "convert/UBatchOutputer.h"
#include "convert/UConvertMiscOptions.h"
#include "convert/UConvertOutputer.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionCmdHandler.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertStatus.h"
#include "convert/UConvertTypeOptions.h"
#include "foundation/USystemUtil.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Keeps the executor's text and the record loop's events in one list, so a test can check their
// order against each other. Events start with "<", which is how Said tells them from text.
class RecordingOutputer : public TConvertOutputer
{
public:
    QStringList Lines;

    void Output(const QString &text) override
    {
        Lines << text;
        // The base class still gets the text, so recording adds to its handling and does not
        // replace it.
        TConvertOutputer::Output(text);
    }
    void OnError(TConvertStatus *status) override { Lines << QStringLiteral("<error> ") + status->LastError; }
    void OnMessage(TConvertStatus *status) override { Lines << QStringLiteral("<message> ") + status->MessageText; }
    void OnStart(TConvertStatus *) override { Lines << QStringLiteral("<start>"); }
    void OnEnd(TConvertStatus *status) override
    {
        Lines << QStringLiteral("<end> ") + QString::number(status->ConvertedCount);
    }
    // Dropped on purpose: otherwise each progress call would become a line, and the exact
    // comparisons of Lines would depend on how often the loop reports.
    void OnProgress(TConvertStatus *) override {}

    // The lines without the record loop's events.
    QStringList Said() const
    {
        QStringList said;
        for (const QString &line : Lines) {
            // Goes by the first character alone, so a message that itself began with "<" would be
            // left out too.
            if (!line.startsWith(QLatin1Char('<')))
                said << line;
        }
        return said;
    }
};

// Writes each call as a word and its value into a single list. The order between different methods
// can then be compared, for example that an item's result comes before its count and target.
class RecordingBatchOutputer : public TBatchOutputer
{
public:
    QStringList Calls;

    void StartItem(const QString &name) override { Calls << QStringLiteral("StartItem ") + name; }
    void SetItemResult(const QString &result) override { Calls << QStringLiteral("Result ") + result; }
    void SetItemConvertedCount(int count) override { Calls << QStringLiteral("Count ") + QString::number(count); }
    void SetItemTarget(const QString &name) override { Calls << QStringLiteral("Target ") + name; }
    void Start() override { Calls << QStringLiteral("Start"); }
    void SetItemCount(int count) override { Calls << QStringLiteral("ItemCount ") + QString::number(count); }
    void ShowTotalRecords(int count) override { Calls << QStringLiteral("Total ") + QString::number(count); }
    void ShowTitle(const QString &text) override { Calls << QStringLiteral("Title ") + text; }
};

// Rows(4, 2) gives {"1", "v1"}, {"2", "bad"}, {"3", "v3"} and {"4", "v4"}. Rows count from 1, so
// the default badAt of 0 marks none.
QList<QStringList> Rows(int n, int badAt = 0)
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QStringList{QString::number(i), i == badAt ? QStringLiteral("bad") : QStringLiteral("v%1").arg(i)};
    return rows;
}

class ExecutorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The AfterRow hooks of earlier tests capture a fixture that is gone by now, so the shared
        // world has to be emptied before anything runs.
        FakeWorld::Get().Reset();
        RegisterFakeParts();
        Factory.Init();
        const QStringList columns{QStringLiteral("Id"), QStringLiteral("Name")};
        // The tables have different sizes so that a total shows which items are in it: Apple 3,
        // Pear 4 and Plum 5 rows. Broken fails as a whole, while Mixed loses only its second row.
        auto &tables = FakeWorld::Get().Tables;
        tables.insert(QStringLiteral("Apple"), FakeTable{columns, Rows(3)});
        tables.insert(QStringLiteral("Pear"), FakeTable{columns, Rows(4)});
        tables.insert(QStringLiteral("Plum"), FakeTable{columns, Rows(5)});
        tables.insert(QStringLiteral("Broken"), FakeTable{columns, Rows(2), true});
        tables.insert(QStringLiteral("Mixed"), FakeTable{columns, Rows(4, 2)});
    }

    void TearDown() override
    {
        // The row that fails in Mixed leaves this file in the home folder. A leftover would let a
        // later check for the file pass without a run having written it.
        for (const QString &name : {QStringLiteral("mixed")})
            QFile::remove(testsupport::homeDir() + QLatin1Char('/') + name + QStringLiteral("_bad.csv"));
    }

    std::unique_ptr<TConvertSession> Session(const QString &convertType, const QStringList &tables)
    {
        auto session = Factory.NewSession(TConvertTypeOptions::CreateFromConvertType(convertType));
        auto *source = static_cast<FakeSourceSet *>(session->SourceSetOptions());
        source->Tables = tables;
        source->ItemSourceOptions()->SetItemName(tables.value(0));
        // The name used when the run has one destination. In runs from table set to table set the
        // tests find the rows under the source table's name instead.
        static_cast<FakeDestOptions *>(session->DestSetOptions()->ItemDestOptions())->Target = QStringLiteral("Stock");
        // Zero does not end an item at its first bad row: Mixed still delivers 3 of its 4 rows
        // with this setting.
        session->MiscOptions()->ErrorsToAllow = 0;
        return session;
    }

    bool Run(TConvertSession &session, bool batch = false)
    {
        // A new executor for each run, so a stop or a failure of the last one is not carried over.
        // It is a member because the hooks call Stop on it during the run and the tests ask
        // AllSucceeded afterwards.
        Executor = std::make_unique<TConvertSessionExecutor>();
        Executor->SetSession(&session);
        Executor->SetOutputer(&Outputer);
        // Without a batch outputer Batch.Calls stays empty, so tests that look at it have to pass
        // true.
        if (batch)
            Executor->SetBatchOutputer(&Batch);
        // True says that the run went through, not that its items succeeded: the tests below
        // expect it with failed and stopped items as well. AllSucceeded gives the other answer.
        return Executor->Execute();
    }

    TestFactory Factory;
    RecordingOutputer Outputer;
    RecordingBatchOutputer Batch;
    std::unique_ptr<TConvertSessionExecutor> Executor;
};

TEST_F(ExecutorTest, OneItemSaysStartTotalAndEndWithoutABlock)
{
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("Apple")});
    EXPECT_TRUE(Run(*session));
    // Compared as a whole, which also shows that a single item gets no "Total ... tables" lines
    // after "End Convert".
    EXPECT_EQ(Outputer.Lines, (QStringList{QStringLiteral("Start Convert"), QStringLiteral("<start>"),
                                           QStringLiteral("<end> 3"), QStringLiteral("Total Convert Records: 3"),
                                           QStringLiteral("End Convert")}));
    EXPECT_EQ(FakeWorld::Get().Written.value(QStringLiteral("Stock")).size(), 3);
    EXPECT_TRUE(Executor->AllSucceeded());
    EXPECT_EQ(FakeWorld::Get().Marked, QStringList{QStringLiteral("DB: fake, Table: Apple")});
}

TEST_F(ExecutorTest, ThreeTablesWithTheSecondFailingInTheEngine)
{
    auto session = Session(QStringLiteral("TableSetToTableSet"),
                           {QStringLiteral("Apple"), QStringLiteral("Broken"), QStringLiteral("Plum")});
    // A failing item neither ends the run nor turns the result false; Plum is still converted
    // after Broken.
    EXPECT_TRUE(Run(*session, true));
    // "Converted" counts the items that were tried, including the failed one: 3 tried, 2
    // succeeded, 1 failed. The records are those of Apple and Plum, 3 + 5 = 8.
    EXPECT_EQ(Outputer.Said(),
              (QStringList{QStringLiteral("Start Convert"), QStringLiteral("Convert Failed"),
                           QStringLiteral("ConvertSessionExecutor.Convert GridDataConverter.Execute Exception"),
                           QStringLiteral("Table not found: Broken"), QStringLiteral("Total Convert Records: 8"),
                           QStringLiteral("End Convert"), QStringLiteral("Total 3 tables"),
                           QStringLiteral("Converted 3 tables"), QStringLiteral("Succeeded 2 tables"),
                           QStringLiteral("Failed (partly) 1 tables"), QStringLiteral("Failed (partly) tables:"),
                           QStringLiteral("DB: fake, Table: Broken")}));
    // The failed item gets a result and a target but no count, unlike the two around it.
    EXPECT_EQ(Batch.Calls,
              (QStringList{QStringLiteral("Start"), QStringLiteral("ItemCount 3"), QStringLiteral("StartItem Apple"),
                           QStringLiteral("Result Success"), QStringLiteral("Count 3"), QStringLiteral("Target Apple"),
                           QStringLiteral("StartItem Broken"), QStringLiteral("Result Failed"),
                           QStringLiteral("Target Broken"), QStringLiteral("StartItem Plum"),
                           QStringLiteral("Result Success"), QStringLiteral("Count 5"), QStringLiteral("Target Plum"),
                           QStringLiteral("Total 8")}));
    EXPECT_FALSE(Executor->AllSucceeded());
    // Only items that succeeded are marked, so Broken is missing between the two.
    EXPECT_EQ(FakeWorld::Get().Marked,
              (QStringList{QStringLiteral("DB: fake, Table: Apple"), QStringLiteral("DB: fake, Table: Plum")}));
}

TEST_F(ExecutorTest, StopDuringTheSecondItemEndsItPartlyAndStartsNoThird)
{
    auto session = Session(QStringLiteral("TableSetToTableSet"),
                           {QStringLiteral("Apple"), QStringLiteral("Pear"), QStringLiteral("Plum")});
    // Runs inside the record loop after a written row. The executor does not exist yet when the
    // hook is set; the lambda reaches it through the fixture at the time of the call, when Run has
    // made it.
    FakeWorld::Get().AfterRow = [this](const QString &target, int rows) {
        if (target == QLatin1String("Pear") && rows == 2)
            Executor->Stop();
    };
    EXPECT_TRUE(Run(*session, true));
    const QStringList said = Outputer.Said();
    EXPECT_TRUE(said.contains(QStringLiteral("Stopped")));
    // Plum was never started and is not counted, so two tables were tried and one of them, Pear,
    // ended partly. The records are Apple's 3 and the 2 Pear had written at the stop.
    EXPECT_TRUE(said.contains(QStringLiteral("Converted 2 tables")));
    EXPECT_TRUE(said.contains(QStringLiteral("Failed (partly) 1 tables")));
    EXPECT_TRUE(said.contains(QStringLiteral("Total Convert Records: 5")));
    EXPECT_TRUE(Batch.Calls.contains(QStringLiteral("Result Partly")));
    // Asks for the entry itself, since an empty list would also fit an item that was started and
    // wrote nothing.
    EXPECT_FALSE(FakeWorld::Get().Written.contains(QStringLiteral("Plum")));
    // The stopped item's writer still finished.
    EXPECT_TRUE(FakeWorld::Get().WriterCalls.contains(QStringLiteral("AfterWork Pear")));
}

TEST_F(ExecutorTest, AStoppedItemWhoseWriterUndidItIsStoppedAndCountsNoRows)
{
    auto session = Session(QStringLiteral("TableSetToTableSet"),
                           {QStringLiteral("Apple"), QStringLiteral("Pear"), QStringLiteral("Plum")});
    // Now the writer takes its rows back on a stop. That turns the result from "Partly" into
    // "Stopped" and the count from 2 into 0.
    FakeWorld::Get().UndoOnStop = true;
    FakeWorld::Get().AfterRow = [this](const QString &target, int rows) {
        if (target == QLatin1String("Pear") && rows == 2)
            Executor->Stop();
    };
    EXPECT_TRUE(Run(*session, true));
    const QStringList said = Outputer.Said();
    // A stop asked for by the user must not be reported as a failure, even though no row of the
    // item is left.
    EXPECT_FALSE(said.contains(QStringLiteral("Convert Failed"))) << said.join('|').toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The rows of Pear were undone."))) << said.join('|').toStdString();
    // Only Apple's three rows arrived.
    EXPECT_TRUE(said.contains(QStringLiteral("Total Convert Records: 3"))) << said.join('|').toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Failed (partly) 1 tables")));
    // The first two calls, "Start" and "ItemCount 3", are cut off. No "StartItem Plum" follows, as
    // the run ends with the stopped item.
    EXPECT_EQ(Batch.Calls.mid(2),
              (QStringList{QStringLiteral("StartItem Apple"), QStringLiteral("Result Success"), QStringLiteral("Count 3"),
                           QStringLiteral("Target Apple"), QStringLiteral("StartItem Pear"),
                           QStringLiteral("Result Stopped"), QStringLiteral("Count 0"), QStringLiteral("Target Pear"),
                           QStringLiteral("Total 3")}));
    EXPECT_FALSE(Executor->AllSucceeded());
    // The undone rows are gone together with their entry, not just left out of the count.
    EXPECT_FALSE(FakeWorld::Get().Written.contains(QStringLiteral("Pear")));
}

TEST_F(ExecutorTest, AStoppedManyToOneRunWhoseWriterUndidItCountsNoRowsOfAnyItem)
{
    auto session = Session(QStringLiteral("TableSetToTable"),
                           {QStringLiteral("Apple"), QStringLiteral("Pear"), QStringLiteral("Plum")});
    FakeWorld::Get().UndoOnStop = true;
    // The row number goes on across the items of a shared writer: row 5 is the second row of Pear,
    // after Apple's three.
    FakeWorld::Get().AfterRow = [this](const QString &, int rows) {
        if (rows == 5)
            Executor->Stop();
    };
    EXPECT_TRUE(Run(*session, true));
    // StopWork takes the place of AfterWork, and each writer call appears once for the whole run,
    // not once per item.
    EXPECT_EQ(FakeWorld::Get().WriterCalls,
              (QStringList{QStringLiteral("BeforeWork Stock"), QStringLiteral("StopWork Stock")}));
    const QStringList said = Outputer.Said();
    // Apple's three rows went with the undone writer too.
    EXPECT_TRUE(said.contains(QStringLiteral("Total Convert Records: 0"))) << said.join('|').toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The rows of Stock were undone."))) << said.join('|').toStdString();
    // The item at which the run was stopped gets this result, while the total goes back to 0 for
    // all of them.
    EXPECT_TRUE(Batch.Calls.contains(QStringLiteral("Result Stopped"))) << Batch.Calls.join('|').toStdString();
    EXPECT_TRUE(Batch.Calls.contains(QStringLiteral("Total 0"))) << Batch.Calls.join('|').toStdString();
    EXPECT_FALSE(Executor->AllSucceeded());
}

TEST_F(ExecutorTest, ASkippedItemAfterAPartlyItemCopiesNothingAndSucceeds)
{
    auto session = Session(QStringLiteral("TableSetToTableSet"), {QStringLiteral("Mixed"), QStringLiteral("Apple")});
    // The second item's destination says "Struct Only" once it is selected.
    auto *dest = static_cast<FakeDestOptions *>(session->DestSetOptions()->ItemDestOptions());
    // The destination options are shared by the items, so setting the flag before the run would
    // skip Mixed as well. Setting it while Mixed is being copied leaves that item alone and takes
    // effect for Apple.
    FakeWorld::Get().AfterRow = [dest](const QString &target, int) {
        if (target == QLatin1String("Mixed"))
            dest->StructOnly = true;
    };
    EXPECT_TRUE(Run(*session, true));
    // Apple copies nothing, so it must show its own "Success" and 0. "Partly" or 3 here would be
    // the state of Mixed carried over to the next item.
    EXPECT_EQ(Batch.Calls.mid(2),
              (QStringList{QStringLiteral("StartItem Mixed"), QStringLiteral("Result Partly"), QStringLiteral("Count 3"),
                           QStringLiteral("Target Mixed"), QStringLiteral("StartItem Apple"),
                           QStringLiteral("Result Success"), QStringLiteral("Count 0"), QStringLiteral("Target Apple"),
                           QStringLiteral("Total 3")}));
    EXPECT_TRUE(Outputer.Said().contains(QStringLiteral("Total Convert Records: 3")));
}

TEST_F(ExecutorTest, AWriterThatCannotFinishFailsTheItem)
{
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("Apple")});
    // All rows reach the writer and only its last step fails, so the failure comes after the
    // record loop has counted three rows.
    FakeWorld::Get().FailAfterWork = true;
    EXPECT_TRUE(Run(*session, true));
    EXPECT_TRUE(Batch.Calls.contains(QStringLiteral("Result Failed")));
    EXPECT_FALSE(Batch.Calls.contains(QStringLiteral("Result Success")));
    // The loop's own count of 3 does not go into the total, because rows of a writer that could
    // not finish do not count as converted.
    EXPECT_TRUE(Outputer.Said().contains(QStringLiteral("Total Convert Records: 0")));
    EXPECT_TRUE(Outputer.Said().contains(QStringLiteral("Convert Failed")));
    EXPECT_TRUE(FakeWorld::Get().Marked.isEmpty());
    EXPECT_FALSE(Executor->AllSucceeded());
    // The record loop still closed the item.
    EXPECT_TRUE(Outputer.Lines.contains(QStringLiteral("<end> 3")));
}

TEST_F(ExecutorTest, AnItemWhoseSelectionFailsIsListedUnderItsOwnIndex)
{
    auto session = Session(QStringLiteral("TableSetToTableSet"),
                           {QStringLiteral("Apple"), QStringLiteral("Pear"), QStringLiteral("Plum")});
    // Indexes count from 0, so this is Pear.
    FakeWorld::Get().FailSelect = {1};
    EXPECT_TRUE(Run(*session));
    const QStringList said = Outputer.Said();
    // The message carries the index and not a table name, since the failure comes from selecting
    // the item.
    EXPECT_TRUE(said.contains(QStringLiteral("ConvertSessionExecutor.Convert ConvertSession.ConfigOne(1) Exception")));
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last(), QStringLiteral("Item on index: 1"));
    // Apple was the last item selected with success. Listing the failure by the item still
    // selected would blame it under this name.
    EXPECT_FALSE(said.contains(QStringLiteral("DB: fake, Table: Apple")));
}

TEST_F(ExecutorTest, TheFileInUseErrorGetsTheHint)
{
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("Locked")});
    // May follow the making of the session, which holds only the table's name; the table itself is
    // looked up when the run opens it.
    FakeWorld::Get().Tables.insert(QStringLiteral("Locked"), FakeTable{{QStringLiteral("Id")}, Rows(1), true});
    // The blank at the end belongs to the text, and the search below compares whole lines.
    FakeWorld::Get().OpenError = QStringLiteral("I/O error 32 ");
    EXPECT_TRUE(Run(*session));
    const QStringList said = Outputer.Said();
    const qsizetype at = said.indexOf(QStringLiteral("I/O error 32 "));
    ASSERT_GE(at, 0);
    EXPECT_EQ(said.value(at + 1), QStringLiteral("Please close data file if it is opened in other application."));
}

TEST_F(ExecutorTest, ManyToOneStartsAndFinishesTheWriterOnceAlsoWhenStopped)
{
    auto session = Session(QStringLiteral("TableSetToTable"),
                           {QStringLiteral("Apple"), QStringLiteral("Pear"), QStringLiteral("Plum")});
    FakeWorld::Get().AfterRow = [this](const QString &, int rows) {
        if (rows == 5)
            Executor->Stop();
    };
    // Without UndoOnStop the stopped writer is finished the normal way, so AfterWork follows
    // BeforeWork and the five rows, 3 of Apple and 2 of Pear, stay.
    EXPECT_TRUE(Run(*session));
    EXPECT_EQ(FakeWorld::Get().WriterCalls,
              (QStringList{QStringLiteral("BeforeWork Stock"), QStringLiteral("AfterWork Stock")}));
    EXPECT_EQ(FakeWorld::Get().Written.value(QStringLiteral("Stock")).size(), 5);
}

TEST_F(ExecutorTest, ManyToOneWithAFailingLastItemStillFinishesTheWriter)
{
    auto session = Session(QStringLiteral("TableSetToTable"), {QStringLiteral("Apple"), QStringLiteral("Broken")});
    EXPECT_TRUE(Run(*session));
    // The last item fails before it can close the shared writer, so the finish must not hang on
    // that item's success. Without it Apple's three rows would be left with an unfinished writer.
    EXPECT_EQ(FakeWorld::Get().WriterCalls,
              (QStringList{QStringLiteral("BeforeWork Stock"), QStringLiteral("AfterWork Stock")}));
    EXPECT_EQ(FakeWorld::Get().Written.value(QStringLiteral("Stock")).size(), 3);
}

TEST_F(ExecutorTest, RowsThatFailAreCountedAndTheItemEndsPartly)
{
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("Mixed")});
    EXPECT_TRUE(Run(*session, true));
    EXPECT_TRUE(Batch.Calls.contains(QStringLiteral("Result Partly")));
    // Three of the four rows, without the one marked "bad".
    EXPECT_TRUE(Batch.Calls.contains(QStringLiteral("Count 3")));
    // The rows that failed are kept in a file named after the table in small letters; TearDown
    // removes it.
    EXPECT_TRUE(QFile::exists(testsupport::homeDir() + QStringLiteral("/mixed_bad.csv")));
    EXPECT_FALSE(Executor->AllSucceeded());
}

// A GUI application whose event loop is the test's body.
class GuiApp : public TApp
{
public:
    // Registers itself as the application for as long as the object lives. The destructor takes it
    // back, so later tests run without a GUI application again.
    explicit GuiApp(std::function<void()> body) : Body(std::move(body)) { SetInstance(this); }
    ~GuiApp() override { ClearInstance(); }
    bool IsCommandLine() const override { return false; }
    void RunGUI() override { Body(); }
    std::function<void()> Body;
};

TEST_F(ExecutorTest, OnlyAGuiRunLeavesTheRecentCopy)
{
    const QString recent = AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("recent.uld");
    // A copy left by an earlier run would fail the first check and make the later one meaningless.
    QFile::remove(recent);
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("Apple")});
    // No application object exists yet, so this run must leave no copy; the same session is then
    // run again inside one.
    EXPECT_TRUE(Run(*session));
    EXPECT_FALSE(QFile::exists(recent));

    QString title;
    // The hook outlives this test unless it is taken back, and it writes to a local variable. That
    // is why it is set to nullptr right after the run.
    TConvertSessionExecutor::SetErrorReportHook([&title](const QString &t) { title = t; });
    // The lambda is only stored here; the conversion starts when app.Run() reaches RunGUI.
    GuiApp app([&] { EXPECT_TRUE(Run(*session)); });
    app.Run();
    TConvertSessionExecutor::SetErrorReportHook(nullptr);
    EXPECT_TRUE(QFile::exists(recent));
    QFile file(recent);
    file.open(QIODevice::ReadOnly);
    EXPECT_TRUE(file.readAll().contains("ConvertType=TableToTable"));
    EXPECT_EQ(title, QStringLiteral("Convert Has Exception."));
    // No ".bak" and no recent-list entry for the copy.
    EXPECT_FALSE(QFile::exists(recent + QStringLiteral(".bak")));
}

TEST_F(ExecutorTest, TheCommandLineHandlerRunsAFileIntoTheLog)
{
    const QString dir = testsupport::freshDir();
    const QString file = dir + QStringLiteral("/run.uld");
    const QString log = dir + QStringLiteral("/run.log");
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("Apple")});
    session->SaveToFile(file);
    // The session goes before the handler starts, so what is run can only come from the saved
    // file.
    session.reset();

    TConvertSessionCmdHandler handler(&Factory);
    EXPECT_TRUE(handler.Run(file, log));
    EXPECT_EQ(handler.TotalConverted(), 3);
    // The handler must not leave the current type options pointing at a session that it has
    // finished with.
    EXPECT_EQ(CurrentConvertTypeOptions(), nullptr);
    QFile out(log);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("] Start Convert\r\n")));
    // The text is cut within the seconds, so a run of up to 9 seconds still matches.
    EXPECT_TRUE(text.contains(QStringLiteral("] 3 records    Elapsed: 00:00:0")));
    EXPECT_TRUE(text.contains(QStringLiteral("] Total Convert Records: 3\r\n")));

    // The same file now meets a table that does not open. The handler throws here, where the
    // executor's Execute returns true and only reports the failed item.
    FakeWorld::Get().Tables[QStringLiteral("Apple")].FailOpen = true;
    EXPECT_THROW(handler.Run(file, log), Exception);
}

} // namespace
