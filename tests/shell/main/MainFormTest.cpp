// The main window over two real Access files: logon and logoff, the trees,
// the query windows in the pager, the wizard and session actions, the
// secondary dialogs through the dialog factory, and shut-down.
#include "tests/support/TestSupport.h"
#include "shell/sql/USqlForm.h"
#include "shell/sql/UPanDBGrid.h"
#include "shell/sql/USqlQueryModel.h"
#include "tests/support/AccessFixtures.h"
#include "tests/support/DacRows.h"
#include "MainWindowLogon.h"

#include "tests/support/RecordingDialogs.h"
#include "platform/gui/ShellOpen.h"
#include "platform/system/SystemServices.h"
#include "shell/logon/UAccessLogonForm.h"
#include "shell/main/UDBConvertFormManager.h"
#include "shell/logon/UDBToDBLogonForm.h"
#include "shell/objects/UDBObjectView.h"
#include "wizards/sessions/UCronTable.h"
#include "shell/main/UDialogFactory.h"
#include "shell/dialogs/UStartTaskDlg.h"
#include "shell/main/ULogViewerForm.h"
#include "shell/main/UMainForm.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "shell/main/UWizardLauncher.h"
#include "convert/UConvertTypeOptions.h"
#include "wizards/variants/UConvertWizard.h"
#include "foundation/ULog.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <QTest>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// Without the Text flag Qt leaves line ends alone, so the "\r\n" in the session files below
// reaches the disk as written. The ASSERT needs a function returning void, and on failure it
// leaves this helper only, not the calling test.
void WriteFile(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Each test gets fresh sides, two new files and a window that is built but not shown. Most tests
// drive the actions on that unshown window; those that depend on the first showing call show()
// themselves.
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sides are published before the window is built and outlive it. Tests reach the
        // connections behind the window through these same objects.
        Sides = std::make_unique<TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        Dir = testsupport::freshDir(QStringLiteral("main"));
        // Orders gives the tree and the queries a plain name, the view fills the Views branch, and
        // R&D needs brackets in SQL and carries an ampersand for the Drop Table question.
        // MakeAccessFile disconnects again before the window connects.
        SourceFile = MakeAccessFile(Dir + QStringLiteral("/source.mdb"),
                                    {QStringLiteral("create table Orders (ID long primary key, Name text(50))"),
                                     QStringLiteral("create table [R&D] (ID long)"),
                                     QStringLiteral("create view OrderNames as select Name from Orders")});
        // With no statements the file is created but not connected to, so the target starts as an
        // empty database.
        TargetFile = MakeAccessFile(Dir + QStringLiteral("/target.mdb"));
        Main = std::make_unique<TMainForm>();
    }
    void TearDown() override
    {
        // The window goes first because its child windows may still ask a side for its logon while
        // they are being freed, as ProbeWindow does. A test may have reset Main or Sides already;
        // resetting an empty unique_ptr does nothing.
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    // Searches all descendants of the window by object name. The callers use the result without a
    // null check, so a name passed here has to match an object name in the window.
    QAction *Action(const char *name) { return Find<QAction>(Main.get(), name); }
    QMdiArea *Area() { return Find<QMdiArea>(Main.get(), "mdiClient"); }
    QTabBar *Tabs() { return Main->ChildTabs(); }

    // Logs on to both files through the logon dialog.
    void LogOn()
    {
        LogOnThroughTheDialog(*Main, SourceFile, TargetFile);
        // A failed ASSERT here returns from LogOn only; the test that called it carries on with
        // its next line.
        ASSERT_TRUE(Sides->Source->GetDBLogon()->IsConnected());
        ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    }

    // Shows the window and cancels the logon dialog its first showing offers.
    void ShowAndCancelTheLogon()
    {
        // The callback writes to this local by reference, so it has to run before the function
        // returns. The wait at the end sees to that by running the event loop until the count is
        // 1.
        int offered = 0;
        WhenModal([&](QDialog *dialog) {
            ++offered;
            dialog->reject();
        });
        Main->show();
        // Works whether the dialog is run inside show() or only later from the event loop: in the
        // first case the count is already 1, in the second the wait of up to five seconds lets the
        // dialog open and be rejected.
        EXPECT_TRUE(QTest::qWaitFor([&] { return offered == 1; }, 5000));
    }

    // Gives the first-column texts of the direct children, in tree order and without
    // grandchildren. A null item gives an empty list, so a missing branch fails the comparison
    // instead of crashing.
    static QStringList ChildrenOf(QTreeWidgetItem *item)
    {
        QStringList texts;
        for (int i = 0; item && i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }

    // Members are destroyed in reverse order of declaration, so the window would go before the
    // dialog services, the factory and the sides even without the resets in TearDown. Keep Sides
    // first and Main last.
    std::unique_ptr<TShellSides> Sides;
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
    QString Dir;
    QString SourceFile;
    QString TargetFile;
    TRecordingDialogServices Dialogs;
    std::unique_ptr<TMainForm> Main;
};

// Checked in both states: each must be disabled in a new window and enabled once both sides are
// connected. An action that gains the same rule belongs here so that both tests cover it.
const char *const LoggedOnActions[] = {
    "actLogoff",        "actQuerySource",     "actQueryTarget",         "actOpenSourceSql",
    "actOpenTargetSql", "actOpenTableSession", "actOpenQuerySession",   "actOpenAllTableSession",
    "actOpenSimilarTableSession", "actWizardTable", "actWizardQuery",   "actWizardAllTables",
    "actWizardSimilarTables", "actCreateBatchFile"};

} // namespace

// The window is not shown, so no logon dialog is offered and the state seen is the one the
// constructor leaves.
TEST_F(MainWindow, StartsNotLoggedOnWithOnlyLogonAndExit)
{
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("Tarnwick"));
    EXPECT_EQ(MainForm(), Main.get());
    EXPECT_TRUE(Action("actLogon")->isEnabled());
    EXPECT_TRUE(Action("actExit")->isEnabled());
    for (const char *name : LoggedOnActions)
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    for (const char *name : {"btnWizard", "btnQuery", "btnSession", "btnTaskList"})
        EXPECT_FALSE(Find<QToolButton>(Main.get(), name)->isEnabled()) << name;
    EXPECT_EQ(Find<QToolButton>(Main.get(), "btnWizard")->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(testsupport::shownText(Action("actAbout")->text()), QStringLiteral("About Tarnwick"));
    // isHidden() tells whether the bar itself was hidden. isVisible() would be false here for
    // every child, because the window around it has not been shown.
    EXPECT_TRUE(Tabs()->isHidden());
}

// Minimising and restoring shows the window a second time, which must not count as another first
// showing.
TEST_F(MainWindow, FirstShowOffersTheLogonOnceEvenAfterARestore)
{
    ShowAndCancelTheLogon();
    // The bare program name is the caption before any logon. The "Not Logged On" form is expected
    // only after a logoff, in the logoff test below.
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("Tarnwick"));
    EXPECT_FALSE(Action("actLogoff")->isEnabled());
    Main->showMinimized();
    Main->showNormal();
    // Several rounds of events give a second offer that was merely posted the chance to open
    // before the check for a modal window.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(Main->DialogFactory()->StartTaskShown()) << "not both sides connected";
}

TEST_F(MainWindow, BothSidesConnectedAtFirstShowOfferTheStartDialogInstead)
{
    // Each side is connected through its own form's button while the logon dialog stays closed, so
    // both connections exist before the window is first shown.
    for (TDBLogonForm *form : {Main->LogonForm()->SourceLogonForm(), Main->LogonForm()->TargetLogonForm()}) {
        Find<QLineEdit>(form, "edtAccessFile")->setText(form == Main->LogonForm()->SourceLogonForm() ? SourceFile : TargetFile);
        Find<QPushButton>(form, "btnConnect")->click();
    }
    // Two flags tell the failures apart: answered stays false when no dialog came at all,
    // startDialog when a dialog came but of another class.
    bool answered = false, startDialog = false;
    // Polled by a timer: the dialog runs its own loop inside the window's.
    QTimer poll;
    // The timer is declared after the flags its handler writes, so it is destroyed before them and
    // cannot fire into dead locals.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is rejected, so that a further tick cannot answer a second
        // dialog and overwrite startDialog.
        poll.stop();
        startDialog = dynamic_cast<TStartTaskDlg *>(dialog) != nullptr;
        dialog->reject();
        answered = true;
    });
    poll.start(10);
    Main->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    EXPECT_TRUE(Main->DialogFactory()->StartTaskShown());
    EXPECT_TRUE(startDialog) << "the start dialog, not the logon, is offered";
}

TEST_F(MainWindow, LogonFillsTheTreesAndNamesBothSidesInTheCaption)
{
    LogOn();
    // The caption joins both sides with two blanks before "Target", as in "Tarnwick -- Source
    // Access: <source path>  Target Access: <target path>".
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("Tarnwick -- Source Access: ") + SourceFile +
                                       QStringLiteral("  Target Access: ") + TargetFile);
    for (const char *name : LoggedOnActions)
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_FALSE(Action("actLogon")->isEnabled());
    auto *source = Find<QTreeWidget>(Main.get(), "tvSourceDB");
    // An ASSERT, because the next line takes item 0 and the checks after it follow that pointer.
    ASSERT_EQ(source->topLevelItemCount(), 1);
    QTreeWidgetItem *root = source->topLevelItem(0);
    // The order matters to the other tests too: they take child(0) of the root as the Tables
    // branch. Here child(0) must hold Orders and child(1) the view OrderNames.
    EXPECT_EQ(ChildrenOf(root), QStringList({QStringLiteral("Tables"), QStringLiteral("Views")}));
    EXPECT_TRUE(ChildrenOf(root->child(0)).contains(QStringLiteral("Orders")));
    EXPECT_TRUE(ChildrenOf(root->child(1)).contains(QStringLiteral("OrderNames")));
    // The target file has no tables of its own, yet its tree still gets a root node.
    EXPECT_EQ(Find<QTreeWidget>(Main.get(), "tvTargetDB")->topLevelItemCount(), 1);
}

TEST_F(MainWindow, LogoffThenLogonAgainRefillsWithoutTheStartDialog)
{
    LogOn();
    // An open query window gives the logoff something to close; the checks on the tab bar and the
    // MDI area below would otherwise hold without any work done.
    Action("actQuerySource")->trigger();
    ASSERT_EQ(Tabs()->count(), 1);
    Action("actLogoff")->trigger();
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("Tarnwick -- Not Logged On"));
    EXPECT_FALSE(Sides->Source->GetDBLogon()->IsConnected());
    EXPECT_FALSE(Sides->Target->GetDBLogon()->IsConnected());
    EXPECT_EQ(Tabs()->count(), 0);
    EXPECT_TRUE(Tabs()->isHidden());
    EXPECT_TRUE(Area()->subWindowList().isEmpty());
    EXPECT_EQ(Find<QTreeWidget>(Main.get(), "tvSourceDB")->topLevelItemCount(), 0);
    EXPECT_TRUE(Action("actLogon")->isEnabled());
    EXPECT_FALSE(Action("actQuerySource")->isEnabled());
    // The second logon runs on the same window and the same sides, so it shows that the logoff
    // left both able to connect again and the trees able to refill.
    LogOn();
    EXPECT_EQ(Find<QTreeWidget>(Main.get(), "tvSourceDB")->topLevelItemCount(), 1);
    EXPECT_TRUE(Action("actQuerySource")->isEnabled());
    EXPECT_FALSE(Main->DialogFactory()->StartTaskShown());
}

// Recent Databases lists every file either side connected to in this run:
// on the other tab as soon as it is shown, and on both at the next logon.
TEST_F(MainWindow, AFileConnectedToIsARecentDatabaseOnBothTabsInTheSameRun)
{
    // Copies the names out of the combo box at the moment of the call, so that the lists can be
    // compared after the dialog has closed.
    const auto items = [](TDBLogonForm *form) {
        auto *combo = Find<QComboBox>(form, "cbbRecentDatabases");
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    };
    TDBLogonForm *source = Main->LogonForm()->SourceLogonForm();
    TDBLogonForm *target = Main->LogonForm()->TargetLogonForm();
    // Filled between the source's connect and the target's, when SourceFile can have reached the
    // target's list only through the source side's connection.
    QStringList targetTabAfterSource;
    WhenModal([&](QDialog *dialog) {
        Find<QLineEdit>(source, "edtAccessFile")->setText(SourceFile);
        Find<QPushButton>(source, "btnConnect")->click();
        // Index 1 is the target's tab. The switch has to come before the list is read, since
        // showing the tab is what must bring the new name in.
        Find<QTabWidget>(dialog, "pgcDB")->setCurrentIndex(1);
        targetTabAfterSource = items(target);
        Find<QLineEdit>(target, "edtAccessFile")->setText(TargetFile);
        Find<QPushButton>(target, "btnConnect")->click();
        // "btConnect" is the dialog's own button and closes the logon; "btnConnect" above is the
        // button on each side's form.
        Find<QPushButton>(dialog, "btConnect")->click();
    });
    Action("actLogon")->trigger();
    ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    EXPECT_TRUE(targetTabAfterSource.contains(SourceFile)) << targetTabAfterSource.join(QLatin1Char(',')).toStdString();

    Action("actLogoff")->trigger();
    QList<QStringList> atNextLogon;
    WhenModal([&](QDialog *dialog) {
        atNextLogon << items(source) << items(target);
        dialog->reject();
    });
    Action("actLogon")->trigger();
    // Guards the loop below: had no dialog opened, the list would be empty and the loop would pass
    // without checking anything.
    ASSERT_EQ(atNextLogon.size(), 2);
    for (const QStringList &names : atNextLogon) {
        EXPECT_TRUE(names.contains(SourceFile)) << names.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(names.contains(TargetFile)) << names.join(QLatin1Char(',')).toStdString();
    }
}

// A child window that reports, when it is freed, whether the source was
// still connected; or one that refuses to close.
class ProbeWindow : public QWidget
{
public:
    // The side is borrowed and must outlive the window, since the destructor asks it for its
    // logon. connectedAtEnd may be null when the test does not want the report.
    ProbeWindow(TDBObjectFactory *side, int *connectedAtEnd, bool refuse)
        : FSide(side), FConnectedAtEnd(connectedAtEnd), FRefuse(refuse)
    {
    }
    ~ProbeWindow() override
    {
        // Leaves 1 for a side still connected and 0 for one already disconnected. The tests start
        // the value at -1, so a window that was not freed at all shows up as a third result.
        if (FConnectedAtEnd)
            *FConnectedAtEnd = FSide->GetDBLogon()->IsConnected() ? 1 : 0;
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Qt delivers the event already accepted, so doing nothing lets the close go ahead;
        // ignoring it makes close() return false and the window stay.
        if (FRefuse)
            event->ignore();
    }

private:
    TDBObjectFactory *FSide;
    int *FConnectedAtEnd;
    bool FRefuse;
};

TEST_F(MainWindow, LogoffFreesTheChildWindowsBeforeTheSidesDisconnect)
{
    LogOn();
    // -1 stands for "not freed yet", which neither outcome of the probe's destructor writes.
    int connectedAtEnd = -1;
    TDBObjectFactory *side = Sides->Source.get();
    ASSERT_NE(Main->FormManager()->Pager()->AddForm(
                  [&] { return std::make_unique<ProbeWindow>(side, &connectedAtEnd, false); }, QStringLiteral("probe")),
              nullptr);
    Action("actLogoff")->trigger();
    // The value was written inside the trigger, while the child was being destroyed. A logoff that
    // disconnected first would have left 0 here, even though the check on the next line would
    // still pass.
    EXPECT_EQ(connectedAtEnd, 1) << "the window was freed while its database was still open";
    EXPECT_FALSE(Sides->Source->GetDBLogon()->IsConnected());
}

// A refused close must leave everything as it was: side connected, tab in place, caption
// unchanged. The child is deleted directly at the end because a delete sends no close event that
// the probe could refuse again.
TEST_F(MainWindow, AChildThatRefusesToCloseStopsTheLogoff)
{
    LogOn();
    TDBObjectFactory *side = Sides->Source.get();
    Main->FormManager()->Pager()->AddForm([&] { return std::make_unique<ProbeWindow>(side, nullptr, true); },
                                          QStringLiteral("busy"));
    Action("actLogoff")->trigger();
    EXPECT_TRUE(Sides->Source->GetDBLogon()->IsConnected());
    EXPECT_EQ(Tabs()->count(), 1);
    EXPECT_NE(Main->windowTitle(), QStringLiteral("Tarnwick -- Not Logged On"));
    // Let it go so the fixture can end.
    for (QMdiSubWindow *child : Area()->subWindowList())
        delete child;
}

// Two windows on the same side share one title, so a tab has to find its window by something other
// than its text.
TEST_F(MainWindow, QueryWindowsOpenMaximisedWithOneTabEach)
{
    LogOn();
    Action("actQuerySource")->trigger();
    Action("actQuerySource")->trigger();
    Action("actQueryTarget")->trigger();
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_FALSE(Tabs()->isHidden());
    EXPECT_EQ(Main->FormManager()->Pager()->TabTitle(0), QStringLiteral("Source Access: Query"));
    EXPECT_EQ(Main->FormManager()->Pager()->TabTitle(1), QStringLiteral("Source Access: Query"));
    EXPECT_EQ(Main->FormManager()->Pager()->TabTitle(2), QStringLiteral("Target Access: Query"));
    // The window opened last is the current one: three windows, so index 2.
    EXPECT_EQ(Tabs()->currentIndex(), 2);
    EXPECT_TRUE(Area()->activeSubWindow()->isMaximized());
    // Two tabs of one title still bring their own windows.
    Tabs()->setCurrentIndex(0);
    EXPECT_EQ(Area()->activeSubWindow(), Main->FormManager()->Pager()->ChildOfTab(0));
    Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Area()->activeSubWindow(), Main->FormManager()->Pager()->ChildOfTab(1));
    // Without this the two activation checks above would also pass if both tabs led to one and the
    // same window.
    EXPECT_NE(Main->FormManager()->Pager()->ChildOfTab(0), Main->FormManager()->Pager()->ChildOfTab(1));
}

TEST_F(MainWindow, ViewTableDataNeedsATableOrViewNode)
{
    LogOn();
    auto *tree = Find<QTreeWidget>(Main.get(), "tvSourceDB");
    QTreeWidgetItem *tables = tree->topLevelItem(0)->child(0);
    // The "Tables" branch itself is selected, which names no table. The command must answer with
    // the message and open no window.
    tree->setCurrentItem(tables);
    Action("actSourceViewTableData")->trigger();
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Please select a source table or view."));
    EXPECT_EQ(Tabs()->count(), 0);
    for (int i = 0; i < tables->childCount(); ++i)
        if (tables->child(i)->text(0) == QLatin1String("Orders"))
            tree->setCurrentItem(tables->child(i));
    Action("actSourceViewTableData")->trigger();
    ASSERT_EQ(Tabs()->count(), 1);
    // The tab keeps the bracketed statement the command built, while the editor below shows the
    // name without brackets; the two texts are expected to differ.
    EXPECT_EQ(Main->FormManager()->Pager()->TabTitle(0), QStringLiteral("Source Access: select * from [Orders]"));
    auto *window = dynamic_cast<TSqlForm *>(Main->FormManager()->Pager()->ChildOfTab(0)->widget());
    ASSERT_NE(window, nullptr);
    // A plain name loses its brackets in the editor; the select has run.
    EXPECT_EQ(window->SqlText(), QStringLiteral("select * from Orders"));
    EXPECT_TRUE(window->StatusText().contains(QStringLiteral("record"))) << window->StatusText().toStdString();
    // The other way to have no table: no current node at all, where the source case above had a
    // node of the wrong kind. The message must name the target side.
    Find<QTreeWidget>(Main.get(), "tvTargetDB")->setCurrentItem(nullptr);
    Action("actTargetViewTableData")->trigger();
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Please select a target table or view."));
}

// A whole look at a big table as a user takes it: log on, View Table Data
// on the table, the Last button; the grid shows the file's last rows, read
// through the pages near the end.
TEST_F(MainWindow, ViewTableDataOfABigTableGoesToItsLastRows)
{
    constexpr int rows = 40000;
    {
        // A connection of its own fills the file, and the enclosing block destroys it before the
        // window logs on to the same file.
        const std::unique_ptr<TUniConnection> fill = testsupport::ConnectAccess(SourceFile);
        TUniQuery insert(fill.get());
        insert.SetSQL(QStringLiteral("insert into Orders values (:id, :name)"));
        // One transaction around all the inserts saves a commit for each of the 40000 rows.
        fill->StartTransaction();
        // IDs start at 1 while grid rows start at 0, so row r must show ID r + 1 and "order r +
        // 1". The checks at the end of the test rely on this.
        for (int i = 1; i <= rows; ++i) {
            insert.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
            insert.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("order %1").arg(i));
            insert.Execute();
        }
        fill->Commit();
    }
    LogOn();
    auto *tree = Find<QTreeWidget>(Main.get(), "tvSourceDB");
    QTreeWidgetItem *tables = tree->topLevelItem(0)->child(0);
    for (int i = 0; i < tables->childCount(); ++i)
        if (tables->child(i)->text(0) == QLatin1String("Orders"))
            tree->setCurrentItem(tables->child(i));
    Action("actSourceViewTableData")->trigger();
    ASSERT_EQ(Tabs()->count(), 1);
    auto *window = dynamic_cast<TSqlForm *>(Main->FormManager()->Pager()->ChildOfTab(0)->widget());
    ASSERT_NE(window, nullptr);
    auto *grid = Find<TPanDBGrid>(window, "SqlGrid");
    TSqlQueryModel *model = grid->QueryModel();
    // The model has to know the full count as soon as the window is open, before anything has
    // scrolled to the end.
    ASSERT_EQ(model->rowCount(), rows);
    EXPECT_TRUE(window->StatusText().startsWith(QStringLiteral("%1 record(s)").arg(rows)))
        << window->StatusText().toStdString();

    TUniConnection &source = *Sides->Source->GetConnection();
    // Taken on the window's own source connection after the table is open, so the pages read for
    // opening and counting are left out of the difference.
    const int before = testsupport::PagesRead(source);
    Find<QToolButton>(window, "nbLast")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), rows - 1);
    // Rows 39999, 39998 and 39960 must show the IDs 40000, 39999 and 39961: the last two rows and
    // one a little further up.
    for (int row : {rows - 1, rows - 2, rows - 40}) {
        EXPECT_EQ(model->data(model->index(row, 0), Qt::DisplayRole).toString(), QString::number(row + 1)) << row;
        EXPECT_EQ(model->data(model->index(row, 1), Qt::DisplayRole).toString(), QStringLiteral("order %1").arg(row + 1))
            << row;
    }
    // The difference includes the reads made by the data() calls above as well as those of the
    // click. Walking the table from its start would go far past 20 pages.
    EXPECT_LT(testsupport::PagesRead(source) - before, 20) << "the Last button read the pages before the end";
}

TEST_F(MainWindow, TheTreePopupsPutTheObjectCommandsAboveTheWizards)
{
    LogOn();
    auto *popup = Find<QMenu>(Main.get(), "pmSourceDBTree");
    QStringList names;
    for (QAction *action : popup->actions())
        if (!action->isSeparator())
            names << action->objectName();
    // Makes sure that both slices below are complete: positions 0 to 4 for the object commands and
    // 5 to 8 for the wizards. Entries after the ninth are not checked.
    ASSERT_GE(names.size(), 9);
    EXPECT_EQ(names.mid(0, 5), QStringList({QStringLiteral("pmiRefresh"), QStringLiteral("pmiCreateTable"),
                                            QStringLiteral("pmiDropTable"), QStringLiteral("pmiViewTableStruct"),
                                            QStringLiteral("pmiViewTableData")}));
    EXPECT_EQ(names.mid(5, 4), QStringList({QStringLiteral("actWizardTable"), QStringLiteral("actWizardQuery"),
                                            QStringLiteral("actWizardAllTables"),
                                            QStringLiteral("actWizardSimilarTables")}));

    // Drop Table through the popup: the question names the table, the tree
    // is refilled from the database afterwards.
    auto *tree = Find<QTreeWidget>(Main.get(), "tvSourceDB");
    QTreeWidgetItem *tables = tree->topLevelItem(0)->child(0);
    for (int i = 0; i < tables->childCount(); ++i)
        if (tables->child(i)->text(0) == QLatin1String("R&D"))
            tree->setCurrentItem(tables->child(i));
    // Queued beforehand, because the question is asked and answered inside the trigger on the next
    // line.
    Dialogs.AnswerMessage(mrOk);
    Main->SourceObjectView()->DropTableItem()->trigger();
    // The question shows the name as a user knows it, with no SQL brackets and a single ampersand.
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Drop table R&D?"));
    // The branch is looked up again because the refill may have replaced the node that tables
    // points to. Of the two tables in the source file only Orders may be left.
    EXPECT_EQ(ChildrenOf(tree->topLevelItem(0)->child(0)), QStringList({QStringLiteral("Orders")}));
}

TEST_F(MainWindow, OpenSqlFileTitlesTheWindowWithTheFileName)
{
    LogOn();
    const QString sql = Dir + QStringLiteral("/report.sql");
    WriteFile(sql, QStringLiteral("select * from Orders"));
    // The file dialog opens inside the trigger, so its answer has to be ready before it.
    Dialogs.AnswerFile(sql);
    Action("actOpenTargetSql")->trigger();
    ASSERT_EQ(Tabs()->count(), 1);
    // Only the file name goes into the title, not the folder it was picked from.
    EXPECT_EQ(Main->FormManager()->Pager()->TabTitle(0), QStringLiteral("Target Access: report.sql"));
    EXPECT_EQ(Dialogs.Shown().first().FileDialog.Filter, QStringLiteral("Sql File (*.sql)"));
    EXPECT_EQ(Dialogs.Shown().first().FileDialog.DefaultExt, QStringLiteral("sql"));
    auto *window = dynamic_cast<TSqlForm *>(Main->FormManager()->Pager()->ChildOfTab(0)->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SqlText(), QStringLiteral("select * from Orders"));
}

// What the window's wizard actions started: the convert types and files.
class TWizardWatch
{
public:
    // Puts itself in the place of the function that makes the wizards, so an action runs up to the
    // point of starting one and no wizard window opens. The function holds a pointer to this
    // object, so the object must stay where it is while installed.
    TWizardWatch()
    {
        SetConvertWizardMaker([this](std::unique_ptr<TConvertTypeOptions> options) -> std::unique_ptr<TConvertWizard> {
            // The options are handed over by value and freed when the function returns, so the
            // type is copied out here.
            Started << options->ConvertType;
            // Nothing is made: the watch only records what was asked for.
            return nullptr;
        });
    }
    // Takes the function out again, so that a later wizard action cannot call into an object that
    // is gone.
    ~TWizardWatch() { SetConvertWizardMaker(nullptr); }
    QStringList Started;
};

struct TWizardCase
{
    const char *Action;
    const char *ConvertType;
};

class MainWindowWizards : public MainWindow, public ::testing::WithParamInterface<TWizardCase>
{
};

TEST_P(MainWindowWizards, EachWizardActionStartsItsConvertType)
{
    LogOn();
    // Installed after the logon and just before the action, so the list holds only what this
    // action asked for.
    TWizardWatch watch;
    Action(GetParam().Action)->trigger();
    EXPECT_EQ(watch.Started, QStringList({QString::fromLatin1(GetParam().ConvertType)}));
    // The watch gives back no wizard, and the window has to take that quietly, without a message
    // to the user.
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.LastMessage().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Actions, MainWindowWizards,
                         ::testing::Values(TWizardCase{"actWizardTable", "TableToTable"},
                                           TWizardCase{"actWizardQuery", "QueryToTable"},
                                           TWizardCase{"actWizardAllTables", "TableSetToTableSet"},
                                           TWizardCase{"actWizardSimilarTables", "TableSetToTable"}));

// One session file opened through one action. Where FileKind and ActionKind are equal the wizard
// must start; where they differ an error must name both kinds.
struct TSessionCase
{
    const char *Name;
    const char *Action;
    const char *Filter;
    const char *FileName;
    const char *Section;       // empty: no sections, the extension decides
    const char *FileKind;      // the kind the file holds
    const char *ActionKind;
};

class MainWindowSessions : public MainWindow, public ::testing::WithParamInterface<TSessionCase>
{
};

TEST_P(MainWindowSessions, TheFileKindMustBeTheActionsKind)
{
    const TSessionCase &c = GetParam();
    LogOn();
    const QString file = Dir + QLatin1Char('/') + QString::fromLatin1(c.FileName);
    const QString kind = QString::fromLatin1(c.FileKind);
    // The kind is split at its first "To" to fill the two type lines. "TableSetToTable" has it at
    // position 8, so SourceType is "TableSet" and DestType is the text from position 10, "Table".
    if (*c.Section)
        WriteFile(file, QStringLiteral("[%1]\r\nConvertType=%2\r\nSourceType=%3\r\nDestType=%4\r\n")
                            .arg(QString::fromLatin1(c.Section), kind, kind.section(QStringLiteral("To"), 0, 0),
                                 kind.mid(kind.indexOf(QStringLiteral("To")) + 2)));
    else
        WriteFile(file, QStringLiteral("; no sections\r\n"));
    Dialogs.AnswerFile(file);
    TWizardWatch watch;
    Action(c.Action)->trigger();
    ASSERT_FALSE(Dialogs.Shown().isEmpty());
    // The file dialog comes before any message box, so it is the first entry recorded. Its filter
    // belongs to the action and stays the same whatever file is picked.
    EXPECT_EQ(Dialogs.Shown().first().FileDialog.Filter, QString::fromLatin1(c.Filter));
    const QString actionKind = QString::fromLatin1(c.ActionKind);
    if (kind == actionKind) {
        EXPECT_EQ(watch.Started, QStringList({actionKind}));
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.LastMessage().toStdString();
    } else {
        EXPECT_TRUE(watch.Started.isEmpty()) << "no wizard for a file of another kind";
        const QString message = Dialogs.LastMessage();
        // The expected words come from the window's own SessionKindText, so the check is that the
        // file's kind and the action's kind stand in the right places, not how each is worded.
        EXPECT_TRUE(message.contains(QStringLiteral("a ") + TMainForm::SessionKindText(kind) + QStringLiteral(" session")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("not a ") + TMainForm::SessionKindText(actionKind)))
            << message.toStdString();
        EXPECT_EQ(Dialogs.Shown().last().Type, TMsgDlgType::mtError);
    }
}

// Four cases match and three do not. In ExtensionOnly the file plain.ula has no sections, so its
// extension makes it TableSetToTableSet; the action wants TableSetToTable, and the error is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Files, MainWindowSessions,
    ::testing::Values(
        TSessionCase{"TableRight", "actOpenTableSession", "Import Table Session File (*.uld)", "t.uld", "Load",
                     "TableToTable", "TableToTable"},
        TSessionCase{"QueryRight", "actOpenQuerySession", "Import Qeury Session File (*.ulq)", "q.ulq", "Load",
                     "QueryToTable", "QueryToTable"},
        TSessionCase{"AllRight", "actOpenAllTableSession", "Batch Import Tables Session File (*.ula)", "a.ula",
                     "Load", "TableSetToTableSet", "TableSetToTableSet"},
        TSessionCase{"SimilarRight", "actOpenSimilarTableSession", "Import Similar Tables Session File (*.uls)",
                     "s.uls", "Load", "TableSetToTable", "TableSetToTable"},
        // A table session typed into the query session's dialog.
        TSessionCase{"TableInQuery", "actOpenQuerySession", "Import Qeury Session File (*.ulq)", "t.uld", "Load",
                     "TableToTable", "QueryToTable"},
        // Its sections decide, whatever its extension says.
        TSessionCase{"SectionsOverExtension", "actOpenTableSession", "Import Table Session File (*.uld)",
                     "renamed.uld", "Load", "TableSetToTable", "TableToTable"},
        // No sections: the extension decides.
        TSessionCase{"ExtensionOnly", "actOpenSimilarTableSession", "Import Similar Tables Session File (*.uls)",
                     "plain.ula", "", "TableSetToTableSet", "TableSetToTable"}),
    [](const ::testing::TestParamInfo<TSessionCase> &info) { return std::string(info.param.Name); });

TEST_F(MainWindow, ScheduledTasksAndCreateBatchFileOpenTheirDialogs)
{
    LogOn();
    // No crontab here: the list says so and still opens.
    SetCrontabProgram(Dir + QStringLiteral("/no-crontab"));
    QStringList shown;
    // Shared by both dialogs, but handed to WhenModal anew for each, since one call answers a
    // single dialog and then removes its timer.
    const auto record = [&](QDialog *dialog) {
        shown << dialog->objectName() + QStringLiteral(" | ") + dialog->windowTitle();
        dialog->reject();
    };
    // Armed before the trigger, which returns only after the dialog has closed; the answer has to
    // come from inside the dialog's own loop.
    WhenModal(record);
    Action("actScheduledTasks")->trigger();
    WhenModal(record);
    Action("actCreateBatchFile")->trigger();
    // Set back before the checks, so that the missing program does not stay in force for the tests
    // that follow.
    SetCrontabProgram(QString());
    EXPECT_EQ(shown, QStringList({QStringLiteral("TaskListForm | Task Scheduler"),
                                  QStringLiteral("LogonBatchFileCreateDlg | Create Batch File")}));
    // One message across both dialogs: the scheduler's about the missing crontab. Creating a batch
    // file must add none.
    EXPECT_EQ(Dialogs.Messages().size(), 1);
}

TEST_F(MainWindow, AboutTheTaskButtonAndDatabaseInformationOpenTheirDialogs)
{
    // The task button is disabled until the logon, and Qt ignores click() on a disabled button, so
    // without this its dialog would not open.
    LogOn();
    QStringList shown;
    WhenModal([&](QDialog *dialog) {
        shown << dialog->objectName() + QStringLiteral(" | ") + dialog->windowTitle();
        dialog->reject();
    });
    Action("actAbout")->trigger();
    WhenModal([&](QDialog *dialog) {
        shown << dialog->objectName() + QStringLiteral(" | ") + dialog->windowTitle();
        dialog->reject();
    });
    Find<QToolButton>(Main.get(), "btnTaskList")->click();
    WhenModal([&](QDialog *dialog) {
        shown << dialog->objectName();
        dialog->reject();
    });
    Action("actDatabaseInformation")->trigger();
    EXPECT_EQ(shown, QStringList({QStringLiteral("AboutBox | About"),
                                  QStringLiteral("StartTaskDlg | Start a task - Tarnwick"),
                                  QStringLiteral("DBInfoDlg")}));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

// No logon comes first: these four commands have to work in a window that is not connected.
TEST_F(MainWindow, HelpMenuOpensThroughTheShell)
{
    QStringList opened;
    // Returning true reports the address as opened. The handler keeps a reference to the local
    // list, so it must be removed before the test ends.
    SetShellHandler([&](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    Action("actContent")->trigger();
    Action("actSupportEmail")->trigger();
    Action("actHomepage")->trigger();
    Action("actOpenExceptionFile")->trigger();
    // Comes before the ASSERT, which may leave the test early and would otherwise leave the
    // handler in place with a dead list.
    SetShellHandler(nullptr);
    ASSERT_EQ(opened.size(), 4);
    EXPECT_TRUE(opened.at(0).endsWith(QStringLiteral("/Help/index.html")));
    EXPECT_TRUE(opened.at(1).startsWith(QStringLiteral("mailto:")));
    EXPECT_TRUE(opened.at(2).startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(opened.at(3).endsWith(QStringLiteral("/Tarnwick/exception.log"))) << opened.at(3).toStdString();
}

TEST_F(MainWindow, ShowLogShowsTheDebugLogInTheViewer)
{
    QString caption;
    WhenModal([&](QDialog *dialog) {
        caption = dialog->windowTitle();
        // Looked for inside the callback, while the dialog is known to exist; only the caption is
        // carried out of it.
        EXPECT_NE(Find<QPlainTextEdit>(dialog, "memLog"), nullptr);
        dialog->accept();
    });
    Action("actShowLog")->trigger();
    // Also the check that a dialog opened at all, since the caption stays empty otherwise.
    EXPECT_EQ(caption, QStringLiteral("Log"));
}

TEST_F(MainWindow, ShutDownWithOpenChildrenFreesTheWindowBeforeTheSides)
{
    LogOn();
    Action("actQuerySource")->trigger();
    Action("actQueryTarget")->trigger();
    int connectedAtEnd = -1;
    TDBObjectFactory *side = Sides->Source.get();
    Main->FormManager()->Pager()->AddForm(
        [&] { return std::make_unique<ProbeWindow>(side, &connectedAtEnd, false); }, QStringLiteral("probe"));
    // Destroys the window directly, with no logoff and no close beforehand, so its destructor
    // alone must free the three children while the sides are still connected.
    Main.reset();
    EXPECT_EQ(connectedAtEnd, 1);
    // The global pointer to the main window must be cleared with it, so that later callers find
    // null and not a destroyed window.
    EXPECT_EQ(MainForm(), nullptr);
    // Ends the sides inside the test, after the window and its query windows are gone; the reset
    // in TearDown then finds nothing left to do.
    Sides.reset();
}

TEST_F(MainWindow, ExitClosesTheWindow)
{
    // The window must really have been on the screen first, or the check that it is no longer
    // visible would hold without the action doing anything.
    ShowAndCancelTheLogon();
    Action("actExit")->trigger();
    EXPECT_FALSE(Main->isVisible());
}
