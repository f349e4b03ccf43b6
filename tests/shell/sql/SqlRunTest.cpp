// Runs of the SQL window on a real database: the query road with its grid and
// status, the script road with its counts, errors, substitution variables,
// the selection, and the refusals while a run goes on.
#include "SqlWindowFixture.h"

#include "database/UDBObjectFactory.h"
#include "shell/sql/UPanDBGrid.h"
#include "shell/sql/USqlForm.h"
#include "shell/sql/USqlQueryModel.h"
#include "platform/dac/Uni.h"
#include "tests/support/EventWatch.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace sqlwindow;

namespace {

// Runs texts in the SQL window and judges each run by what it leaves: a grid for a query, lines in
// the info box for a script or an error, and the tables as Rows reads them. A test queues its
// answers in Dialogs, makes a window and calls Run, then reads the results. Whatever must happen
// during a run is set up beforehand as a timer, a signal handler or an event watch. The info text
// is split here with empty lines kept, so a blank separator counts as a line and an empty text
// still has a first one.
QStringList infoLines(const QString &info)
{
    return info.split(QLatin1Char('\n'));
}

// "n.nnn seconds. " with the program's number format.
const QRegularExpression SecondsLine(QStringLiteral("^\\d+(\\.\\d+)?(E-\\d+)? seconds\\. $"));

// Adds nothing to the fixture; it gives these tests a suite name and serves as the base of the
// live cases below.
class SqlRun : public SqlWindowTest
{
};

TEST_F(SqlRun, ASelectFillsTheGridAndTheStatusCountsRecordsAndSeconds)
{
    // Leading blanks and capitals must not hide that this is a query; it has to take the road that
    // fills the grid.
    auto form = NewWindow(QStringLiteral("  SELECT [Name] from [Orders] order by [ID]"));
    Run(*form);
    ASSERT_TRUE(GridShown(*form));
    auto *grid = Child<TPanDBGrid>(*form, "SqlGrid");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(2, 0).data().toString(), QStringLiteral("Plum"));
    // The time differs from run to run, so it is matched by pattern. A very short one may be
    // written with an exponent such as E-5, which the pattern allows.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^3 record\\(s\\)  \\d+(\\.\\d+)?(E-\\d+)? second\\(s\\)$"))
                    .match(form->StatusText())
                    .hasMatch())
        << (form->StatusText()).toStdString();
}

TEST_F(SqlRun, AScriptOfThreeStatementsCountsTheRowsEachChanged)
{
    // The last statement has no semicolon and must run all the same.
    auto form = NewWindow(QStringLiteral("update [Orders] set [Price] = 1;\n"
                                         "create table [New] ([a] LONG);\n"
                                         "delete from [Order Details] where [OrderID] = 1"));
    Run(*form);
    ASSERT_FALSE(GridShown(*form));
    const QStringList lines = infoLines(Info(*form));
    ASSERT_EQ(lines.size(), 2) << (Info(*form)).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("5 Affected"));  // 3 updated, CREATE adds 0, 2 deleted
    EXPECT_TRUE(SecondsLine.match(lines[1]).hasMatch()) << (lines[1]).toStdString();
    EXPECT_FALSE(InfoIsRed(*form));
    // Two of the three detail records belonged to order 1, so one is left.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from [Order Details]")), QStringList{QStringLiteral("1")});
}

TEST_F(SqlRun, AFailingStatementStopsTheScriptInRed)
{
    auto form = NewWindow(QStringLiteral("update [Orders] set [Price] = 2;\n"
                                         "insert into [Nowhere] values (1);\n"
                                         "delete from [Orders]"));
    Run(*form);
    const QStringList lines = infoLines(Info(*form));
    // The four lines are the error, a blank one, the count and the time. The count still reports
    // the 3 rows of the statement that succeeded before the failure.
    ASSERT_EQ(lines.size(), 4) << (Info(*form)).toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Nowhere"))) << (lines[0]).toStdString();
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("3 Affected"));
    EXPECT_TRUE(SecondsLine.match(lines[3]).hasMatch()) << (lines[3]).toStdString();
    EXPECT_TRUE(InfoIsRed(*form));
    // All three orders are still there, so the delete after the failing statement was not reached.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from [Orders]")), QStringList{QStringLiteral("3")});
}

TEST_F(SqlRun, ASelectThatCannotOpenLeavesTheMessageInRedThenNoneAffected)
{
    auto form = NewWindow(QStringLiteral("select [nothing] from [Orders]"));
    Run(*form);
    ASSERT_FALSE(GridShown(*form));
    const QStringList lines = infoLines(Info(*form));
    // Here the count follows the error directly, without the blank line a failing script puts
    // between them.
    ASSERT_EQ(lines.size(), 3) << (Info(*form)).toStdString();
    EXPECT_FALSE(lines[0].isEmpty());
    // The first line has to be the database's message, not the waiting text left over from the
    // start of the run.
    EXPECT_NE(lines[0], QStringLiteral("Executing..."));
    EXPECT_EQ(lines[1], QStringLiteral("0 Affected"));
    EXPECT_TRUE(SecondsLine.match(lines[2]).hasMatch());
    EXPECT_TRUE(InfoIsRed(*form));
}

TEST_F(SqlRun, AQueryHoldingASecondStatementIsRefusedAndNothingRuns)
{
    // The first word makes this a query, and a query may hold one statement. The delete behind it
    // must not slip through.
    auto form = NewWindow(QStringLiteral("select 1; delete from [Orders]"));
    Run(*form);
    EXPECT_FALSE(GridShown(*form));
    EXPECT_EQ(infoLines(Info(*form)).first(), QStringLiteral("Characters found after end of SQL statement."));
    EXPECT_TRUE(InfoIsRed(*form));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from [Orders]")), QStringList{QStringLiteral("3")});
}

TEST_F(SqlRun, ThousandsOfAffectedRowsShowTheRunningCountOnlyAtExactThousands)
{
    FillNumbers(QStringLiteral("Many"), 5000);
    // This turns 1 to 2500 into -1 to -2500 and leaves 2501 to 5000 as they are; the second script
    // relies on that.
    auto form = NewWindow(QStringLiteral("update [Many] set [n] = -[n] where [n] <= 2500"));
    QStringList seen;
    auto *info = Child<QPlainTextEdit>(*form, "memInfo");
    // The info box is overwritten as the run goes on, so each running count is caught as it
    // appears. The blank at the end of the prefix leaves out the plain waiting text, which has no
    // count.
    QObject::connect(info, &QPlainTextEdit::textChanged, info, [&] {
        if (info->toPlainText().startsWith(QStringLiteral("Executing... ")))
            seen << info->toPlainText();
    });
    Run(*form);
    EXPECT_TRUE(seen.isEmpty()) << seen.join(QLatin1Char(',')).toStdString();  // 2500 in one statement
    EXPECT_EQ(infoLines(Info(*form)).first(), QStringLiteral("2500 Affected"));

    // The first delete removes 3001 to 5000, which is 2000 rows and an exact thousand, so the
    // count is shown. The second removes -2001 to -2500, another 500, and the total of 2500 is not
    // a multiple of 1000.
    form->SetSqlText(QStringLiteral("delete from [Many] where [n] > 3000;\n"
                                    "delete from [Many] where [n] < -2000"));
    // The handler stays connected for the second run, so the list must start empty again.
    seen.clear();
    Run(*form);
    EXPECT_EQ(seen, QStringList{QStringLiteral("Executing... 2000 Affected")});
    EXPECT_EQ(infoLines(Info(*form)).first(), QStringLiteral("2500 Affected"));
}

TEST_F(SqlRun, DefineLinesStayInTheEditorButNeverReachTheDatabase)
{
    const QString text = QStringLiteral("DEFINE tbl=Orders\nselect * from &&tbl");
    auto form = NewWindow(text);
    Run(*form);
    // A DEFINE line is no SQL, so a grid here means that it was taken out and &&tbl was replaced
    // by Orders before the text was sent.
    ASSERT_TRUE(GridShown(*form)) << (Info(*form)).toStdString();
    EXPECT_EQ(Child<TPanDBGrid>(*form, "SqlGrid")->model()->rowCount(), 3);
    // The replacement works on a copy: the editor still holds the DEFINE line and the reference.
    EXPECT_EQ(form->SqlText(), text);
}

TEST_F(SqlRun, ATextOfOnlyDefineLinesRunsNothing)
{
    auto form = NewWindow(QStringLiteral("DEFINE a=1\nDEFINE b=2"));
    Run(*form);
    EXPECT_FALSE(InfoIsRed(*form)) << (Info(*form)).toStdString();
    // With no statement left the run still ends in the usual way, with a count of 0 and no error.
    EXPECT_EQ(infoLines(Info(*form)).first(), QStringLiteral("0 Affected"));
}

TEST_F(SqlRun, AnUndefinedDoubleAmpersandReferenceStaysAndAsksNothing)
{
    auto form = NewWindow(QStringLiteral("select * from &&tbl"));
    Run(*form);
    // A double ampersand takes its value from a DEFINE line; without one it is left as written,
    // and no prompt opens. A single ampersand does ask, as the next test shows.
    EXPECT_TRUE(Dialogs.Shown().isEmpty());
    EXPECT_TRUE(InfoIsRed(*form));  // the database sees "&&tbl"
}

TEST_F(SqlRun, AMacroIsAskedForAndItsValueRuns)
{
    // The answer must be queued before the run, since the prompt opens in the middle of it.
    Dialogs.AnswerInput(QStringLiteral("2"));
    auto form = NewWindow(QStringLiteral("delete from [Orders] where [ID] = &id"));
    Run(*form);
    ASSERT_EQ(Dialogs.Shown().size(), 1);
    EXPECT_EQ(Dialogs.Shown()[0].Caption, QStringLiteral("Set Value"));
    // The prompt gives the variable's name without its ampersand.
    EXPECT_EQ(Dialogs.Shown()[0].Text, QStringLiteral("Enter value for \"id\""));
    EXPECT_EQ(infoLines(Info(*form)).first(), QStringLiteral("1 Affected"));
    EXPECT_EQ(Rows(QStringLiteral("select [ID] from [Orders] order by [ID]")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

TEST_F(SqlRun, CancelOnAPromptStopsTheRun)
{
    Dialogs.CancelInput();
    auto form = NewWindow(QStringLiteral("delete from [Orders] where [ID] = &id"));
    Run(*form);
    EXPECT_EQ(Dialogs.Shown().size(), 1);
    // A cancelled run writes neither a count nor a time, which sets it apart from a run that
    // changed 0 rows.
    EXPECT_EQ(Info(*form), QString());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from [Orders]")), QStringList{QStringLiteral("3")});
}

TEST_F(SqlRun, ABlankAnswerIsNeverSubstitutedSilently)
{
    // An empty answer that was confirmed is not a cancel: the run goes on, but the reference stays
    // in the text.
    Dialogs.AnswerInput(QString());
    auto form = NewWindow(QStringLiteral("delete from [Orders] where [ID] = &id"));
    Run(*form);
    EXPECT_TRUE(InfoIsRed(*form)) << (Info(*form)).toStdString();  // "= &id" reached the database as written
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from [Orders]")), QStringList{QStringLiteral("3")});
}

TEST_F(SqlRun, AnAmpersandInQuotesBracketsOrCommentsIsNoVariable)
{
    // Each ampersand before a letter stands where it is plain text: in two quoted texts, in a
    // bracketed name and in a comment. The ones between blanks join texts. The comment ends at the
    // line break, so the from clause still counts.
    auto form = NewWindow(QStringLiteral("select '%&x%' & [Name] & '&y' as [a&b] -- &z\nfrom [Orders] where [ID] = 1"));
    Run(*form);
    EXPECT_TRUE(Dialogs.Shown().isEmpty());
    ASSERT_TRUE(GridShown(*form)) << (Info(*form)).toStdString();
    EXPECT_EQ(Child<TPanDBGrid>(*form, "SqlGrid")->model()->index(0, 0).data().toString(),
              QStringLiteral("%&x%Apple&y"));
}

TEST_F(SqlRun, OnlyTheSelectionRunsWithItsLineBreaks)
{
    // The delete in front is the trap: if the whole text ran instead of the selection, the table
    // would be empty.
    auto form = NewWindow(QStringLiteral("delete from [Orders];\nselect [Name]\nfrom [Orders]\nwhere [ID] = 2"));
    auto *editor = Child<QPlainTextEdit>(*form, "edtSql");
    QTextCursor cursor(editor->document());
    cursor.setPosition(int(form->SqlText().indexOf(QStringLiteral("select"))));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // Qt marks the line breaks of a selected text with U+2029 instead of \n. The assertion makes
    // sure the selection really holds such marks, which the run has to turn back into line breaks.
    ASSERT_TRUE(cursor.selectedText().contains(QChar(0x2029)));
    Run(*form);
    ASSERT_TRUE(GridShown(*form)) << (Info(*form)).toStdString();
    EXPECT_EQ(Child<TPanDBGrid>(*form, "SqlGrid")->model()->index(0, 0).data().toString(), QStringLiteral("Pear"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from [Orders]")), QStringList{QStringLiteral("3")});
}

TEST_F(SqlRun, WhileARunGoesOnASecondRunAndClosingAreRefused)
{
    FillNumbers(QStringLiteral("Many"), 1200);
    // The first statement changes 1000 rows and the second 3, which gives the 1003 at the end.
    auto form = NewWindow(QStringLiteral("delete from [Many] where [n] <= 1000;\nupdate [Orders] set [Price] = 3"));
    // Both start at the opposite of what is expected, so a timer that did not fire during the run
    // fails the test.
    bool closed = true;
    int running = -1;
    // Runs while the script lets pending events through after 1000 rows.
    QTimer::singleShot(0, form.get(), [&] {
        running = TSqlForm::RunningCount();
        // Called from inside the running script: it must come back at once with the refusal and
        // not start a nested run.
        form->RunSql();
        closed = form->close();
    });
    Run(*form);
    EXPECT_EQ(running, 1);
    EXPECT_FALSE(closed);
    // One message for the second run and one for the attempt to close, both with the same text.
    EXPECT_EQ(Dialogs.Messages(), (QStringList{TSqlForm::RunningText, TSqlForm::RunningText}));
    EXPECT_EQ(infoLines(Info(*form)).first(), QStringLiteral("1003 Affected"));
    EXPECT_EQ(TSqlForm::RunningCount(), 0);
    // Once the run is over the same window closes without objection.
    EXPECT_TRUE(form->close());
}

// A statement that waits for another program's lock, or runs long, leaves
// the window live: its events are served all along, and a second Run is
// answered with the window's refusal while the first goes on.
struct TLiveCase
{
    const char *Name;
    bool Locked;      // another connection holds a write of its own meanwhile
    const char *Sql;
    bool Red;         // the run ends with an error
};

// Reuses the SqlRun fixture and takes the statement, the lock and the expected colour from the
// case.
class SqlRunLive : public SqlRun, public ::testing::WithParamInterface<TLiveCase>
{
};

TEST_P(SqlRunLive, TheWindowAnswersWhileTheStatementWaitsOrRuns)
{
    const TLiveCase &c = GetParam();
    // The long statement joins this table with itself three times: 120 * 120 * 120 gives 1,728,000
    // combinations.
    FillNumbers(QStringLiteral("Many"), 120);
    const QStringList before = Rows(QStringLiteral("select [ID], [Price] from [Orders] order by [ID]"));
    if (c.Locked) {
        // Limits the wait for the lock to 1.5 seconds, so the statement gives up with an error
        // while the other connection still holds its transaction.
        Side->GetConnection()->SetBusyTimeout(1500);
        // The transaction stays open during the whole run. Its insert goes to another table, yet
        // it blocks the update of Orders.
        Check->StartTransaction();
        Exec(QStringLiteral("insert into [Plain] values (2, 'other')"));
    }
    auto form = NewWindow(QLatin1String(c.Sql));
    bool asked = false;
    testsupport::TEventWatch watch([&] {
        // The watch is called many times; the flag keeps it to one second run, and the count of 1
        // makes sure that the first is really under way.
        if (!asked && TSqlForm::RunningCount() == 1) {
            asked = true;
            form->RunSql();
        }
    });
    Run(*form);
    // The watch is stopped before its figures are read, so the gaps belong to the run and not to
    // the checks after it.
    watch.Stop();
    if (c.Locked)
        Check->Rollback();

    ASSERT_TRUE(asked) << "the window's events were served during the run";
    EXPECT_EQ(Dialogs.Messages(), QStringList{TSqlForm::RunningText});
    // Served all along: a run that held the events would show one gap as
    // long as itself (the lock is waited for 1.5 s). Half the run is the
    // bound, so that a busy machine's late timer is no fault.
    EXPECT_LT(watch.LargestGap(), watch.Now() / 2) << watch.Services() << " services in " << watch.Now() << " ms";
    EXPECT_EQ(InfoIsRed(*form), c.Red) << Info(*form).toStdString();
    if (c.Locked)
        EXPECT_TRUE(Info(*form).contains(QStringLiteral("locked"))) << Info(*form).toStdString();
    // Neither case may change the orders: the blocked update fails and the long statement just
    // counts.
    EXPECT_EQ(Rows(QStringLiteral("select [ID], [Price] from [Orders] order by [ID]")), before);
    EXPECT_EQ(TSqlForm::RunningCount(), 0);
}

// The locked case ends in red after its wait, the long one ends normally; the two together cover
// waiting and working.
INSTANTIATE_TEST_SUITE_P(
    Waits, SqlRunLive,
    ::testing::Values(TLiveCase{"ForAnotherConnectionsLock", true, "update [Orders] set [Price] = 9", true},
                      // 1.7 million combinations counted in one step.
                      TLiveCase{"ThroughALongStatement", false,
                                "select count(*) from [Many] a, [Many] b, [Many] c where a.[n] + b.[n] > c.[n]",
                                false}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SqlRun, F5RunsOnlyTheWindowThatHasTheFocus)
{
    auto first = NewWindow(QStringLiteral("select [Name] from [Orders]"));
    auto second = NewWindow(QStringLiteral("select [Qty] from [Order Details]"));
    // Both windows have the same shortcut, so the second one is made active before the key is
    // sent.
    second->activateWindow();
    auto *editor = Child<QPlainTextEdit>(*second, "edtSql");
    editor->setFocus();
    // The focus arrives through the event loop, so it is waited for; a key sent earlier could miss
    // the editor.
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_F5);
    QTRY_VERIFY(GridShown(*second));
    EXPECT_EQ(Child<TPanDBGrid>(*second, "SqlGrid")->model()->rowCount(), 3);
    // The first window has a grid as well, but without a run it stays empty and hidden.
    EXPECT_EQ(Child<TPanDBGrid>(*first, "SqlGrid")->model()->rowCount(), 0);
    EXPECT_FALSE(GridShown(*first));
}

TEST_F(SqlRun, TwoWindowsOnTheTwoSidesRunAtOnce)
{
    // The fixture's connection is held here during the test and given back at the end; the windows
    // get theirs as explicit arguments.
    auto sourceSide = std::move(Side);
    const QString targetFile = CreateDatabase(QStringLiteral("target.mdb"),
                                              QStringLiteral("create table [T] ([x] TEXT(5));"
                                                             "insert into [T] values ('t')"));
    auto targetSide = ConnectSide(targetFile);
    auto onSource = NewWindow(QStringLiteral("select [Name] from [Orders] where [ID] = 1"), sourceSide.get());
    auto onTarget = NewWindow(QStringLiteral("select [x] from [T]"), targetSide.get());
    Run(*onSource);
    Run(*onTarget);
    EXPECT_EQ(Child<TPanDBGrid>(*onSource, "SqlGrid")->model()->index(0, 0).data().toString(), QStringLiteral("Apple"));
    EXPECT_EQ(Child<TPanDBGrid>(*onTarget, "SqlGrid")->model()->index(0, 0).data().toString(), QStringLiteral("t"));
    // Both windows are destroyed before the connections change hands or go out of scope, so
    // neither outlives the one it uses.
    onSource.reset();
    onTarget.reset();
    Side = std::move(sourceSide);
}

// A mistyped statement, on the query road and on the script road: the red
// message names the place as typed, never a word of the translation.
struct TMistypedCase
{
    const char *Name;
    const char *Text;
    const char *Message;
};

// Runs each mistyped text in a fresh database, so the prices checked at the end are the ones the
// fixture set.
class SqlMistyped : public SqlWindowTest, public ::testing::WithParamInterface<TMistypedCase>
{
};

TEST_P(SqlMistyped, TheRedMessageNamesTheTextAsTyped)
{
    auto form = NewWindow(QString::fromUtf8(GetParam().Text));
    Run(*form);
    EXPECT_FALSE(GridShown(*form));
    EXPECT_EQ(infoLines(Info(*form)).first(), QString::fromUtf8(GetParam().Message)) << Info(*form).toStdString();
    EXPECT_FALSE(Info(*form).contains(QStringLiteral("tw_"))) << Info(*form).toStdString();
    EXPECT_TRUE(InfoIsRed(*form));
    // A refused text must leave no trace, and the update among the cases would show in these
    // prices.
    EXPECT_EQ(Rows(QStringLiteral("select [Price] from [Orders] order by [ID]")),
              QStringList({QStringLiteral("1234.5"), QStringLiteral("0.25"), QStringLiteral("1000000")}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SqlMistyped,
    ::testing::Values(
        TMistypedCase{"MisspeltSelectAndFrom", "SELEC * FRM [Order Details]", "near \"SELEC\": syntax error"},
        TMistypedCase{"MisspeltWhereAfterAProduct", "select [Price] * 2 from [Orders] WHER [ID] = 1",
                      "near \"[ID]\": syntax error"},
        TMistypedCase{"MisspeltSetOnTheSecondLine", "update [Orders]\nst [Price] = 2",
                      "near \"st\": syntax error (line 2, column 1)"},
        TMistypedCase{"LeftWithOneArgument", "select Left([Name]) from [Orders]",
                      "wrong number of arguments to function Left()"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Text is what the window is given and Editor what it must then show; the two are equal where
// nothing is to change.
struct TSqlTextCase
{
    const char *Name;
    const char *Text;
    const char *Editor;
};

class SqlText : public SqlWindowTest, public ::testing::WithParamInterface<TSqlTextCase>
{
};

TEST_P(SqlText, APlainBracketedTableNameLosesItsBrackets)
{
    auto form = NewWindow(QString::fromUtf8(GetParam().Text));
    EXPECT_EQ(form->SqlText(), QString::fromUtf8(GetParam().Editor));
}

// The brackets go in the first case alone. A name with a blank needs them, and a text in capitals
// or with a list of columns is left as it was given.
INSTANTIATE_TEST_SUITE_P(
    Texts, SqlText,
    ::testing::Values(TSqlTextCase{"Orders", "select * from [Orders]", "select * from Orders"},
                      TSqlTextCase{"OrderDetails", "select * from [Order Details]", "select * from [Order Details]"},
                      TSqlTextCase{"OtherCase", "SELECT * FROM [Orders]", "SELECT * FROM [Orders]"},
                      TSqlTextCase{"NotASelectAll", "select [Name] from [Orders]", "select [Name] from [Orders]"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SqlRun, ForAnotherKindTheTextStaysAsItIs)
{
    // Without a connection even the text that loses its brackets above comes back unchanged.
    auto form = TSqlForm::Create(nullptr);
    form->SetSqlText(QStringLiteral("select * from [Orders]"));
    EXPECT_EQ(form->SqlText(), QStringLiteral("select * from [Orders]"));
}

TEST_F(SqlRun, RunModalRunsTheTextThenShowsTheWindowUntilItIsClosed)
{
    auto form = TSqlForm::Create(Side.get());
    form->SetSqlText(QStringLiteral("select * from [Order Details]"));
    int rowsWhenShown = -1;
    bool modal = false;
    // RunModal does not return until the window is closed, so the checks and the close are queued
    // before it is called.
    QTimer::singleShot(0, form.get(), [&] {
        modal = form->isVisible() && form->isModal() && form->isWindow();
        // The three rows are already there when the timer looks, which shows that the text ran
        // before the window waited for the user.
        rowsWhenShown = Child<TPanDBGrid>(*form, "SqlGrid")->model()->rowCount();
        form->close();
    });
    EXPECT_EQ(form->RunModal(), 1);
    EXPECT_TRUE(modal);
    EXPECT_EQ(rowsWhenShown, 3);
}

} // namespace
