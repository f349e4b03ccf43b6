// The result grid of the SQL window: how values are shown, the copy modes,
// the text viewer, edits written through the key, and the recent files.
#include "SqlWindowFixture.h"

#include "platform/gui/DialogServices.h"
#include "tests/support/TestSupport.h"
#include "shell/sql/UPanDBGrid.h"
#include "shell/sql/USqlForm.h"
#include "shell/sql/USqlMruList.h"
#include "shell/sql/USqlQueryModel.h"
#include "shell/sql/UTextViewerForm.h"
#include "database/UDBObjectFactory.h"
#include "platform/dac/Uni.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace sqlwindow;

namespace {

// Drives the result grid of the SQL window against the fixture's database. A test calls Open to
// run a statement and get the grid, acts on the grid, its model or the form's actions, and then
// compares three places: what the cells show, what the clipboard holds and what Rows reads from
// the tables. Dialogs stands between the window and the user, so answers are queued before the
// action that asks, and messages are read after it. The window is kept in Form, and a grid pointer
// from Open is good until Form is given another window.
class SqlGrid : public SqlWindowTest
{
protected:
    // Replaces the window in Form, runs the text and returns the grid even when the run failed, so
    // a test that goes on after a failure meets an empty or hidden grid, not a null from here.
    TPanDBGrid *Open(const QString &sql)
    {
        Form = NewWindow(sql);
        Form->RunSql();
        // ASSERT_ macros return void and do not compile in a function with a result, hence
        // EXPECT_; the window's own message is added to tell why no grid appeared.
        EXPECT_TRUE(GridShown(*Form)) << Info(*Form).toStdString();
        return Child<TPanDBGrid>(*Form, "SqlGrid");
    }
    // A Null and an empty text both come back as an empty string, so a test that expects "" cannot
    // tell them apart.
    static QString Cell(TPanDBGrid *grid, int row, int column, int role = Qt::DisplayRole)
    {
        return grid->model()->index(row, column).data(role).toString();
    }
    // visualRect counts from the viewport, not from the grid's outer frame, so the click has to go
    // to the viewport as well. The cell must be scrolled into view for its centre to be hit.
    void Click(TPanDBGrid *grid, int row, int column)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The text the viewer shows when the cell is clicked ("" when none opens).
    QString ViewerTextOnClick(TPanDBGrid *grid, int row, int column)
    {
        // The look at the viewer is queued before the click, because a viewer with a modal loop of
        // its own holds the click until it is closed. The timer then fires inside that loop, takes
        // the text and closes the dialog; queued after the click it would come too late and the
        // test would hang.
        QString shown;
        QTimer::singleShot(0, Form.get(), [&] {
            if (auto *viewer = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                // QPlainTextEdit gives its line breaks back as a bare \n, so a cell holding \r\n
                // reads differently here than through Cell.
                shown = viewer->findChild<QPlainTextEdit *>(QStringLiteral("memLog"))->toPlainText();
                viewer->close();
            }
        });
        Click(grid, row, column);
        // When no viewer opened, the timer is still pending here and has to run now: it finds no
        // modal dialog and leaves shown empty. Left pending, it would fire later with a reference
        // to a local variable that is gone.
        QCoreApplication::processEvents();
        return shown;
    }

    // A member of the derived class is destroyed before the base fixture's members, so the window
    // goes before the things it was built on.
    std::unique_ptr<TSqlForm> Form;
};

TEST_F(SqlGrid, EveryColumnKindIsShownAsAccessShowsIt)
{
    TPanDBGrid *grid = Open(QStringLiteral("select * from [Orders] order by [ID]"));
    ASSERT_EQ(grid->model()->columnCount(), 7);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toInt(), 1);  // the record number
    EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("Apple"));
    // A Yes/No value is shown as a check box, so its state is asked for by role. It has no useful
    // text on screen, which is why copying takes the word True through CopyRole below.
    EXPECT_EQ(grid->model()->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(grid->model()->index(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(Cell(grid, 0, 2, TSqlQueryModel::CopyRole), QStringLiteral("True"));
    // The price column is shown with grouping and two decimals whatever the stored digits are:
    // 1234.5 becomes 1,234.50 and 1000000 becomes 1,000,000.00.
    EXPECT_EQ(Cell(grid, 0, 3), QStringLiteral("1,234.50"));
    EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("0.25"));
    EXPECT_EQ(Cell(grid, 2, 3), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(Cell(grid, 0, 4), QStringLiteral("3/5/2024 2:30:00 PM"));
    EXPECT_EQ(Cell(grid, 1, 4), QStringLiteral("12/31/2024"));  // a date without time shows no time
    EXPECT_EQ(Cell(grid, 2, 4), QString());                    // Null
    // The model keeps the stored \r\n; the change to \n happens in the viewer's text box.
    EXPECT_EQ(Cell(grid, 0, 5), QStringLiteral("first line\r\nsecond line"));
    // Bytes are shown as two upper-case hexadecimal digits each, without prefix or blanks, and a
    // leading zero byte is kept.
    EXPECT_EQ(Cell(grid, 0, 6), QStringLiteral("00FF10AB"));
}

TEST_F(SqlGrid, ClickingAMemoOrBinaryCellShowsItInTheViewerOthersShowNothing)
{
    TPanDBGrid *grid = Open(QStringLiteral("select [ID], [Notes], [Data] from [Orders] order by [ID]"));
    // Row 0 holds first line\r\nsecond line, and the text box hands it back with \n alone.
    EXPECT_EQ(ViewerTextOnClick(grid, 0, 1), QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(ViewerTextOnClick(grid, 0, 2), QStringLiteral("00FF10AB"));
    // For the counter column no dialog opens, so the helper falls through to its empty result.
    EXPECT_EQ(ViewerTextOnClick(grid, 0, 0), QString());
    EXPECT_EQ(Form->TextViewer().windowTitle(), QStringLiteral("Text"));
}

TEST_F(SqlGrid, CopyModesGiveColumnsWithCrLfAndRowsWithTabs)
{
    TPanDBGrid *grid = Open(QStringLiteral("select [ID], [Name] from [Orders] order by [ID]"));
    auto &select = grid->SelectOptions();
    QAction *copy = Child<QAction>(*Form, "actCopyGrid");

    EXPECT_EQ(select.Mode(), TDBGridSelectOptions::smNone);
    // A known text on the clipboard shows whether the copy with nothing selected leaves it alone
    // or empties it.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));  // nothing selected

    // The current record is put on the second row first, so that the check after the column copy
    // can tell a kept record from one that moved to the top.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // Raising the header's signal directly takes the same path as a click on the header, without
    // working out where the section lies on screen.
    grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(select.Mode(), TDBGridSelectOptions::smColumn);
    EXPECT_EQ(grid->ColumnColor(1), TPanDBGrid::SelectedColor);
    // An invalid colour means the column has no colour of its own, which is how an unselected
    // column is told from a selected one.
    EXPECT_FALSE(grid->ColumnColor(0).isValid());
    copy->trigger();
    // A column copy starts with the column's title and ends each line with \r\n, the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Name\r\nApple\r\nPear\r\nPlum\r\n"));
    EXPECT_EQ(grid->CurrentRow(), 1);  // the current record stays

    grid->verticalHeader()->sectionClicked(2);
    EXPECT_EQ(select.Mode(), TDBGridSelectOptions::smRow);
    // In row mode Row() is the record number counted from 1: section 2 gives 3. In cell mode
    // further down it is the index counted from 0, so a click in the first row gives 0.
    EXPECT_EQ(select.Row(), 3);
    copy->trigger();
    // A row copy carries no titles and no line break at its end, just the values with a tab
    // between them.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("3\tPlum"));

    // A click into a cell replaces the row selection and takes the colour off column 1 as well, so
    // one mode holds at a time.
    Click(grid, 0, 1);
    EXPECT_EQ(select.Mode(), TDBGridSelectOptions::smCell);
    EXPECT_EQ(select.Column(), 1);
    EXPECT_EQ(select.Row(), 0);
    EXPECT_FALSE(grid->ColumnColor(1).isValid());
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Apple"));

    // Copying everything joins both forms: a line of titles, tabs between the values and \r\n
    // after each line.
    select.SelectAll();
    EXPECT_EQ(grid->ColumnColor(0), TPanDBGrid::SelectedColor);
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("ID\tName\r\n1\tApple\r\n2\tPear\r\n3\tPlum\r\n"));
}

TEST_F(SqlGrid, AColumnCopyReadsEveryRowNotOnlyTheFetchedOnes)
{
    FillNumbers(QStringLiteral("Many"), 3000);
    TPanDBGrid *grid = Open(QStringLiteral("select [n] from [Many] order by [n]"));
    EXPECT_LT(grid->QueryModel()->Pages().RowsPassed(), 3000);  // read as the grid shows them
    // The column is selected in code here, and SelectionText returns what a copy would take
    // without going through the clipboard.
    grid->SelectOptions().SelectColumn(0);
    const QStringList lines = grid->SelectOptions().SelectionText().split(QStringLiteral("\r\n"));
    // The title, 3000 values and the empty piece after the last \r\n make 3002. With the title at
    // index 0, the number n stands at index n.
    ASSERT_EQ(lines.size(), 3002);
    EXPECT_EQ(lines[1], QStringLiteral("1"));
    EXPECT_EQ(lines[3000], QStringLiteral("3000"));
    EXPECT_TRUE(Form->StatusText().startsWith(QStringLiteral("3000 record(s)  "))) << (Form->StatusText()).toStdString();
}

TEST_F(SqlGrid, AnEditIsWrittenThroughTheKeyAndReadBack)
{
    // The condition leaves out Plum at 1000000, so the grid has two rows and row 1 is Pear, the
    // record with ID 2. Its new price of 7.5 still meets the condition.
    TPanDBGrid *grid = Open(QStringLiteral("select * from [Orders] where [Price] < 2000 order by [ID]"));
    QAbstractItemModel *model = grid->model();
    ASSERT_TRUE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);  // the counter
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("Quince")));
    EXPECT_TRUE(model->setData(model->index(1, 3), QStringLiteral("7.5")));
    // A check box is edited through CheckStateRole; the two edits before it use the default edit
    // role with the text as typed.
    EXPECT_TRUE(model->setData(model->index(1, 2), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("Quince"));
    // The cell shows 7.50 although 7.5 was typed, so the value went through the column's format
    // after the write. The table itself gives 7.5 below.
    EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("7.50"));
    EXPECT_EQ(Rows(QStringLiteral("select [Name], [Price], [Paid] from [Orders] order by [ID]")),
              (QStringList{QStringLiteral("Apple|1234.5|True"), QStringLiteral("Quince|7.5|True"),
                           QStringLiteral("Plum|1000000|False")}));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

// Decimals show every digit the file holds, and an edit keeps every digit
// typed into the cell.
TEST_F(SqlGrid, DecimalsShowAndTakeEveryDigit)
{
    // The values inserted next fill both columns to the limit: 14 digits before the point and 4
    // after make 18, and 18 before and 10 after make 28. A double holds about 15 to 17 digits, so
    // any step through one would round them and fail the comparison.
    Exec(QStringLiteral("create table [Rates] ([ID] LONG PRIMARY KEY, [R] DECIMAL(18,4), [W] DECIMAL(28,10))"));
    Exec(QStringLiteral("insert into [Rates] values (1, 99999999999999.9999, -999999999999999999.9999999999)"));
    Exec(QStringLiteral("insert into [Rates] values (2, 0.5, 0.0000000001)"));
    TPanDBGrid *grid = Open(QStringLiteral("select * from [Rates] order by [ID]"));
    EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("99999999999999.9999"));
    EXPECT_EQ(Cell(grid, 0, 2), QStringLiteral("-999999999999999999.9999999999"));
    // No zeros are added up to the column's four places, unlike the two fixed decimals of the
    // price column.
    EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("0.5"));
    EXPECT_EQ(Cell(grid, 1, 2), QStringLiteral("0.0000000001"));
    // The copied text must match the shown text digit for digit, since a decimal pasted elsewhere
    // would otherwise lose its end.
    EXPECT_EQ(Cell(grid, 0, 1, TSqlQueryModel::CopyRole), QStringLiteral("99999999999999.9999"));
    QAbstractItemModel *model = grid->model();
    // Again 18 digits, now on the way in: the typed text has to reach the file without passing
    // through a floating-point number.
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("-12345678901234.5678")));
    EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("-12345678901234.5678"));
    EXPECT_EQ(Rows(QStringLiteral("select [R] from [Rates] where [ID] = 2")),
              QStringList{QStringLiteral("-12345678901234.5678")});
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(SqlGrid, PasteWritesTheClipboardIntoTheCurrentCell)
{
    TPanDBGrid *grid = Open(QStringLiteral("select [ID], [Qty] from [Order Details] order by [ID]"));
    // Paste works on the current cell, here the quantity of the third record, so the record with
    // ID 3 is the one to change.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    QApplication::clipboard()->setText(QStringLiteral("42"));
    Child<QAction>(*Form, "actPasteGrid")->trigger();
    // The value is in the table as soon as the action returns; the test neither leaves the row nor
    // saves.
    EXPECT_EQ(Rows(QStringLiteral("select [Qty] from [Order Details] where [ID] = 3")), QStringList{QStringLiteral("42")});
}

// One query whose rows cannot be edited. Name becomes part of the test's name, so it must be
// unique in the list and made of letters and digits.
struct TReadOnlyCase
{
    const char *Name;
    const char *Sql;
};

// Takes Open and the window from SqlGrid and adds the query as a parameter, so each case runs in a
// fixture of its own.
class SqlGridReadOnly : public SqlGrid, public ::testing::WithParamInterface<TReadOnlyCase>
{
};

TEST_P(SqlGridReadOnly, AnEditIsRefusedWithAMessageAndNothingChanges)
{
    // The whole table is read before the attempt, so that a write to any record or column shows up
    // in the comparison at the end.
    const QStringList before = Rows(QStringLiteral("select * from [Orders] order by [ID]"));
    TPanDBGrid *grid = Open(QString::fromUtf8(GetParam().Sql));
    QAbstractItemModel *model = grid->model();
    // Without a first row the two checks that follow would pass on an invalid index and prove
    // nothing.
    ASSERT_GT(model->rowCount(), 0);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    // setData is called although the flags already say no, because code can reach the model
    // without asking the flags. The model has to refuse by itself and tell the user once.
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("Changed")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.LastMessage().startsWith(QStringLiteral("The rows of this query cannot be edited")));
    EXPECT_EQ(Rows(QStringLiteral("select * from [Orders] order by [ID]")), before);
}

// Each query breaks the link from a shown cell to one record in a different way. Alias is the
// treacherous one: the column titled ID holds the name and the one titled Name holds the key, so
// an update built from the titles would look for the wrong record. In Expression the key is
// selected, yet one computed column makes the whole result read-only.
INSTANTIATE_TEST_SUITE_P(
    Queries, SqlGridReadOnly,
    ::testing::Values(
        TReadOnlyCase{"Join", "select [Name], [Qty] from [Orders] inner join [Order Details] on [Orders].[ID] = "
                              "[Order Details].[OrderID]"},
        TReadOnlyCase{"TwoTables", "select [Orders].[Name] from [Orders], [Plain]"},
        TReadOnlyCase{"NoKey", "select * from [Plain]"},
        TReadOnlyCase{"KeyNotSelected", "select [Name] from [Orders]"},
        TReadOnlyCase{"Alias", "select [Name] as [ID], [ID] as [Name] from [Orders]"},
        TReadOnlyCase{"Expression", "select [ID], [Name] & 'x' from [Orders]"},
        TReadOnlyCase{"Grouped", "select [Paid], count(*) from [Orders] group by [Paid]"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SqlGrid, AnUpdateThatWouldNotChangeExactlyOneRowIsRefused)
{
    TPanDBGrid *grid = Open(QStringLiteral("select [ID], [Name] from [Orders] order by [ID]"));
    // The grid has already read ID 2, so the update that follows finds no record with that key and
    // changes 0 rows.
    Exec(QStringLiteral("delete from [Orders] where [ID] = 2"));  // another user removed the row
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(1, 1), QStringLiteral("Ghost")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.LastMessage().contains(QStringLiteral("change 0 rows instead of one"))) << (Dialogs.LastMessage()).toStdString();
    // After the refusal the cell goes back to the value read earlier, even though its record no
    // longer exists.
    EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("Pear"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from [Orders] where [Name] = 'Ghost'")),
              QStringList{QStringLiteral("0")});
}

TEST_F(SqlGrid, AFailedPostIsShownToTheUser)
{
    TPanDBGrid *grid = Open(QStringLiteral("select [ID], [Placed] from [Orders] order by [ID]"));
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("not a date")));
    // Shown is used instead of Messages because it also keeps the kind of the dialog, and a failed
    // write has to appear as an error.
    ASSERT_EQ(Dialogs.Shown().size(), 1);
    EXPECT_EQ(Dialogs.Shown()[0].Type, TMsgDlgType::mtError);
    EXPECT_FALSE(Dialogs.LastMessage().isEmpty());
    // Rows gives the date in its own form, so 2024-03-05 14:30:00 is the value the grid shows as
    // 3/5/2024 2:30:00 PM.
    EXPECT_EQ(Rows(QStringLiteral("select [Placed] from [Orders] where [ID] = 1")),
              QStringList{QStringLiteral("2024-03-05 14:30:00")});
}

// A table's own rule (an Access validation rule) holds for an edit in the
// grid as for every other write: the edit is refused with the rule's words
// and the row keeps its value.
TEST_F(SqlGrid, AnEditThatBreaksTheTablesOwnRuleIsRefused)
{
    // The rule is given a name because the message must quote both the rule and its table. Of the
    // values tried below, -3 breaks it and 8 meets it.
    Exec(QStringLiteral("create table [Ruled] ([ID] LONG PRIMARY KEY, [Qty] LONG, CONSTRAINT [pos] CHECK ([Qty] > 0))"));
    Exec(QStringLiteral("insert into [Ruled] values (1, 5)"));
    TPanDBGrid *grid = Open(QStringLiteral("select [ID], [Qty] from [Ruled]"));
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("-3")));
    ASSERT_EQ(Dialogs.Shown().size(), 1);
    EXPECT_TRUE(Dialogs.LastMessage().contains(QStringLiteral("validation rule 'pos' set for 'Ruled'")))
        << Dialogs.LastMessage().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select [Qty] from [Ruled]")), QStringList{QStringLiteral("5")});
    // A valid value right after the refusal shows that the failed edit leaves the row open to
    // further edits.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("8")));
    EXPECT_EQ(Rows(QStringLiteral("select [Qty] from [Ruled]")), QStringList{QStringLiteral("8")});
}

TEST_F(SqlGrid, LoadedAndSavedFilesAreTheRecentFiles)
{
    Form = NewWindow(QStringLiteral("select 1"));
    const QString dir = testsupport::freshDir(QStringLiteral("files"));
    const QString saved = dir + QStringLiteral("/saved.sql");
    // The answer waits in Dialogs for the next file dialog, so it has to be set before the click.
    Dialogs.AnswerFile(saved);
    Child<QToolButton>(*Form, "tbSave")->click();
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Sql File \"") + saved + QStringLiteral("\" Saved"));
    // Saving shows two things in order, the file dialog and then the message, so the dialog is
    // first and the message last. The kind is asserted before the file fields are read.
    ASSERT_EQ(Dialogs.Shown().first().Kind, TRecordingDialogServices::TShown::File);
    EXPECT_EQ(Dialogs.Shown().first().FileDialog.Filter, QStringLiteral("Sql file (*.sql)"));
    EXPECT_EQ(Dialogs.Shown().first().FileDialog.DefaultExt, QStringLiteral("sql"));

    const QString loaded = dir + QStringLiteral("/loaded.sql");
    QFile f(loaded);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("select [Name] from [Orders]\n");
    f.close();
    Dialogs.AnswerFile(loaded);
    Child<QToolButton>(*Form, "tbLoad")->click();
    EXPECT_EQ(Form->SqlText(), QStringLiteral("select [Name] from [Orders]\n"));
    // The newest file comes first. A list object made on the spot sees both entries, so they are
    // stored outside the window.
    EXPECT_EQ(TSqlMruList().Items(), (QStringList{loaded, saved}));

    // The recent-files menu of the load button opens them again.
    Form->SetSqlText(QString());
    QMenu *recent = Child<QMenu>(*Form, "pmRecentFiles");
    // The signal is raised by name so that the window fills the menu as it does before showing it,
    // while no popup opens to hold up the test.
    QMetaObject::invokeMethod(recent, "aboutToShow");
    ASSERT_EQ(recent->actions().size(), 2);
    // The action carries the full path in its data. Index 1 is the older entry, so choosing it
    // also tests the reordering.
    EXPECT_EQ(recent->actions()[1]->data().toString(), saved);
    recent->actions()[1]->trigger();
    // The editor held select 1 without a line break; saving added one, and loading keeps it.
    EXPECT_EQ(Form->SqlText(), QStringLiteral("select 1\n"));
    // Opening a listed file moves it to the front and does not add it twice: loaded, saved becomes
    // saved, loaded.
    EXPECT_EQ(TSqlMruList().Items(), (QStringList{saved, loaded}));
}

// Save replaces the file whole through a temporary file beside it: the file
// keeps its mode, a symbolic link stays and its target gets the text.
TEST_F(SqlGrid, SaveReplacesTheFileWholeKeepingItsModeAndItsLink)
{
    Form = NewWindow(QStringLiteral("select 2"));
    const QString dir = testsupport::freshDir(QStringLiteral("files"));
    const QString real = dir + QStringLiteral("/real.sql");
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("select [old] from [Orders]\n");
    f.close();
    // Rights for the owner alone differ from the usual mode of a new file, so a replacement that
    // forgot to copy the mode would be noticed.
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    const QString link = dir + QStringLiteral("/link.sql");
    ASSERT_TRUE(QFile::link(real, link));
    Dialogs.AnswerFile(link);
    Child<QToolButton>(*Form, "tbSave")->click();
    // The message gives the path the user chose, the link, and not the file behind it.
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Sql File \"") + link + QStringLiteral("\" Saved"));
    // Renaming a temporary file onto the link's own path would turn the link into a plain file;
    // the path must be resolved first.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The file is opened again by name, so this reads the replacement and not the contents written
    // above.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("select 2\n"));
    // The mask leaves out the 0x0700 bits, which Qt sets for the current user and which repeat the
    // owner's rights here. What remains must be 0x6000, read and write for the owner, with nothing
    // for group and others.
    EXPECT_EQ(QFileInfo(real).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    // The two entries are real.sql and link.sql. Hidden files are counted too, because a temporary
    // file may have a name that starts with a dot.
    EXPECT_EQ(QDir(dir).entryList(QDir::Hidden | QDir::Files).size(), 2) << "no temporary file is left";
}

TEST_F(SqlGrid, SavingAnEmptyEditorAsksNothing)
{
    Form = NewWindow(QString());
    // With no text there is nothing to save, so neither a file dialog nor a message may appear.
    Child<QToolButton>(*Form, "tbSave")->click();
    EXPECT_TRUE(Dialogs.Shown().isEmpty());
}

} // namespace
