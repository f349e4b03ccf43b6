// Every window and wizard page of the program as a keyboard and screen-reader
// user meets it: the main window logged on to real Access files, with a query
// window and a data view open; the dialogs of its menus; each of the four copy
// wizards walked from its menu entry through every page, with the dialogs a
// page opens (Create Table and its statement, Map Fields, Save Session and the
// batch file); the report dialog through its road; the file road's pages and
// the viewers. Each test takes the same tour and checks one thing on every
// window it shows.
#include "tests/shell/keyboard/WindowChecks.h"
#include "tests/shell/wizards3/WizardWindow.h"
#include "tests/wizards/sessions/SessionsTestSupport.h"

#include "shell/dialogs/UAboutBoxDialog.h"
#include "shell/dialogs/UStartTaskDlg.h"
#include "shell/update/UHyperLink.h"
#include "platform/gui/UAccessibleGrid.h"
#include "platform/gui/UAccessibleLink.h"
#include "platform/gui/UKeyboardMenus.h"
#include "convert/URecentFileList.h"
#include "shell/logon/UAccessEngineNotifyDlg.h"
#include "shell/reports/UDebugHelper.h"
#include "shell/reports/UExceptionReportDlg.h"
#include "shell/sql/UTextViewerForm.h"
#include "shell/update/UNotifyUpdateDlg.h"
#include "wizards/filedest/UFileViewerForm.h"
#include "wizards/forms/UFileNameEdit.h"
#include "wizards/filedest/USetFileDlg.h"
#include "wizards/sessions/ULogonBatchFileCreateDlg.h"
#include "wizards/sessions/UNewTaskDlg.h"
#include "wizards/sessions/UTextFileViewDlg.h"
#include "wizards/variants/UOpenUrlDlg.h"

#include <QPointer>
#include <QGridLayout>
#include <QMenu>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using shelltest::Find;
using TCheck = QStringList (*)(QWidget *);

// The checks of what a screen reader is told and of the menu keys find each
// fault on a window made to have it, and the program's own means mend them.
// It runs first: the faulty window must meet Qt's own interfaces and keys,
// before a main window of this process installs the program's for good.
TEST(WindowChecks, FindWhatAScreenReaderAndTheMenuKeysWouldMiss)
{
    // Builds the same window twice. The flag changes just what a form has to supply itself: the
    // accessible names and the link's class. The grid's headers and the menu keys stay as they are
    // in both, because the Install calls between the two windows must mend those.
    const auto makeWindow = [](QDialog &window, bool mended) {
        auto *layout = new QGridLayout(&window);
        // The space after the name is deliberate. The edit has no accessible name of its own, so
        // it takes the label's text and is told as "Name " with the space.
        auto *caption = new QLabel(QStringLiteral("&Name "), &window);
        auto *name = new QLineEdit(&window);
        caption->setBuddy(name);
        auto *grid = new QTableWidget(2, 3, &window);
        grid->setObjectName(QStringLiteral("grdRows"));
        grid->setAccessibleName(QStringLiteral("Rows"));
        // Two traps in one header row: column 1 is hidden but still told by Qt's own interface,
        // and "Last " ends in a space.
        grid->setHorizontalHeaderLabels({QStringLiteral("Shown"), QStringLiteral("Hidden"), QStringLiteral("Last ")});
        grid->setColumnHidden(1, true);
        // Gives the grid a current cell while the focus goes to the edit at the end, so a reader
        // would be told of a focused cell that does not have the focus.
        grid->setCurrentCell(0, 0);
        auto *drop = new QToolButton(&window);
        drop->setObjectName(QStringLiteral("btnDrop"));
        drop->setText(QStringLiteral("..."));
        drop->setAccessibleName(QStringLiteral("Recent"));
        // In this mode a click on the button's face and a click on its arrow are separate, and the
        // menu hangs on the arrow, so the keyboard needs keys of its own for it.
        drop->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(drop);
        menu->addAction(QStringLiteral("&1 first"));
        drop->setMenu(menu);
        auto *tree = new QTreeWidget(&window);
        tree->setObjectName(QStringLiteral("tvItems"));
        tree->setAccessibleName(QStringLiteral("Items"));
        // Qt then merely emits a signal for the context menu, and the connection below opens it.
        // Shift+F10 has to lead to the same signal.
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        auto *popup = new QMenu(tree);
        popup->addAction(QStringLiteral("&Refresh"));
        QObject::connect(tree, &QWidget::customContextMenuRequested, popup,
                         [popup, tree](const QPoint &at) { popup->popup(tree->mapToGlobal(at)); });
        // Both variants take the focus by Tab, but a plain QLabel is announced as static text.
        // THyperLink is the class for which the program installs a link interface.
        QLabel *link = mended ? new THyperLink(&window) : new QLabel(&window);
        link->setObjectName(QStringLiteral("lblLink"));
        link->setText(QStringLiteral("Web page"));
        link->setFocusPolicy(Qt::TabFocus);
        // The two captions have different mnemonics, h and l, yet both read "Help" once the
        // ampersand is gone. Only the accessible name "Form help" tells them apart.
        auto *help = new QPushButton(QStringLiteral("&Help"), &window);
        auto *formHelp = new QPushButton(QStringLiteral("He&lp"), &window);
        if (mended) {
            caption->setAccessibleName(QStringLiteral("Name"));
            name->setAccessibleName(QStringLiteral("Name"));
            formHelp->setAccessibleName(QStringLiteral("Form help"));
        }
        layout->addWidget(caption, 0, 0);
        layout->addWidget(name, 0, 1);
        layout->addWidget(grid, 1, 0, 1, 2);
        layout->addWidget(drop, 2, 0);
        layout->addWidget(tree, 2, 1);
        layout->addWidget(link, 3, 0);
        layout->addWidget(help, 4, 0);
        layout->addWidget(formHelp, 4, 1);
        window.show();
        // Comes after show, so that the focus ends in the edit and not in the grid.
        name->setFocus();
    };

    QDialog faulty;
    makeWindow(faulty, false);
    // The faults are joined into one text and searched for fragments, so the window may have
    // further faults without failing the test. The mended window below is held to an empty list
    // instead.
    const QString told = keyboardtest::AccessibleFaults(&faulty).join(QLatin1Char('|'));
    for (const char *fault : {"is named \"Name \"", "grdRows [QTableWidget] tells the columns \"Shown|Hidden|Last \"",
                              "tells of the hidden header \"Hidden\"", "cell 0,0 is focused, the focus is elsewhere",
                              "lblLink [QLabel] takes the focus but is told as mere text",
                              "two buttons are named \"Help\""})
        EXPECT_TRUE(told.contains(QLatin1String(fault))) << fault << "\n" << told.toStdString();
    const QString keys = keyboardtest::MenuKeyFaults(&faulty).join(QLatin1Char('|'));
    for (const char *fault : {"Shift+F10 opens no menu in tvItems", "Down opens no menu on btnDrop",
                              "F4 opens no menu on btnDrop", "Alt+Down opens no menu on btnDrop"})
        EXPECT_TRUE(keys.contains(QLatin1String(fault))) << fault << "\n" << keys.toStdString();
    // Takes the first window off the screen before the second one, with the same controls, is
    // shown and given the focus.
    faulty.hide();

    // What the main window installs for every window, and a window made
    // with clean names and a link.
    InstallAccessibleGrids();
    InstallAccessibleLinks();
    InstallKeyboardMenus();
    QDialog mended;
    makeWindow(mended, true);
    EXPECT_EQ(keyboardtest::AccessibleFaults(&mended), QStringList());
    EXPECT_EQ(keyboardtest::MenuKeyFaults(&mended), QStringList());
}

// Walks through the program once per test with a single check. Tour stores the check, Visit runs
// it on each window and collects names and faults, and the test looks at Faults at the end. One
// bad window thus does not hide the faults of the ones after it.
class EveryWindow : public wizardwindow::WizardWindow
{
protected:
    // The windows the tour shows, in its order; a missing one fails the test.
    static QStringList ExpectedWindows()
    {
        // The order is compared too. A window opened from a page stands between that page and the
        // next, as CreateTableDlg and SqlMessageForm do after SetTableDlg. A wizard page's entry
        // is the wizard's name, a slash and the page's object name, so renaming the object changes
        // the entry.
        return {"Logon/Source", "Logon/Target", "StartTaskDlg", "MainWindow", "MainWindow+SqlWindow",
                "MainWindow+DataView", "TabRenameDlg", "DBInfoDlg", "AboutBox", "LogViewerForm", "TaskListForm",
                "NewTaskDlg", "TableToTable/OpenTableDlg", "TableToTable/SetTableDlg", "CreateTableDlg",
                "SqlMessageForm", "TableToTable/PreviewSummaryDlg", "TableToTable/OutputDlg", "SessionSaveDlg",
                "LogonBatchFileCreateDlg", "QueryToTable/OpenQueryDlg", "QueryToTable/SetTableDlg",
                "QueryToTable/PreviewSummaryDlg", "QueryToTable/OutputDlg", "TablesToTables/SelectSourceDBSchemaDlg",
                "TablesToTables/SelectDestDBSchemaDlg", "TablesToTables/ItemMapDlg", "MapFieldsDlg",
                "TablesToTables/SimpleSummaryDlg", "TablesToTables/OutputAllDlg",
                "SimilarToOne/SelectSourceDBSchemaDlg", "SimilarToOne/SetTableDlg", "SimilarToOne/PreviewSummaryDlg",
                "SimilarToOne/OutputAllDlg", "ExceptionReportDlg", "NotifyUpdateDlg", "AccessEngineNotifyDlg",
                "FileRoad/OpenUrlDlg", "FileRoad/SetFileDlg", "FileRoad/SetFolderDlg", "FileViewerForm",
                "TextViewerForm", "TextFileViewDlg"};
    }

    // As the fixture of the window tests, but the logon through the dialog
    // is part of the tour.
    void SetUp() override
    {
        Sides = std::make_unique<shelltest::TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        ShellTablesInit();
        Dir = testsupport::freshDir(QStringLiteral("keyboard"));
        // Two separate files, one for each side; LogonDialog types their paths into the two logon
        // forms.
        SourceFile = shelltest::MakeAccessFile(Dir + QStringLiteral("/source.mdb"), SourceStatements());
        TargetFile = shelltest::MakeAccessFile(Dir + QStringLiteral("/target.mdb"), TargetStatements());
        // One recent session of each kind, for the start dialog's menus.
        for (int kind = 0; kind < 4; ++kind)
            TRecentFileList(TStartTaskDlg::SessionsKey(kind)).Add(Session(QStringLiteral("recent%1.uld").arg(kind)));
        // Made after the recent sessions are stored, and not shown yet. MainWindow shows it once
        // the logon is done, because that is when the start dialog is offered.
        Main = std::make_unique<TMainForm>();
    }

    // The steps build on each other: the logon gives both sides their connection, and the menus
    // and wizards after it work on those tables.
    void Tour(TCheck check)
    {
        Check = check;
        LogonDialog();
        // A failed ASSERT leaves just this method. The test body goes on and still reports the
        // faults collected so far.
        ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
        MainWindow();
        MenuDialogs();
        TableToTable();
        QueryToTable();
        TablesToTables();
        SimilarToOne();
        OtherWindows();
        // Without this a window that failed to open, or a step that returned early, could pass
        // simply because nothing was checked.
        EXPECT_EQ(Visited, ExpectedWindows());
    }

    void Visit(const QString &where, QWidget *window)
    {
        // Noted before the check runs, so the window counts as visited whatever the check finds. A
        // fault then reads like "AboutBox: ..." in the report.
        Visited << where;
        for (const QString &fault : Check(window))
            Faults << where + QStringLiteral(": ") + fault;
    }

    // Acts on the next modal dialog of the class once it shows; whatever
    // the act leaves open is closed. A dialog that never came is a fault.
    template <class D>
    void OnModal(const QString &where, const std::function<void()> &open, const std::function<void(D *)> &act)
    {
        // Lives on this stack and is captured by reference, so the timer must be gone before the
        // method returns.
        bool seen = false;
        // Polls from a timer because open may sit in the dialog's own event loop until the dialog
        // closes, and a timer still fires there.
        auto *timer = new QTimer(&Timers);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen, act] {
            // Another modal window, or one not yet visible, leaves the timer running. That allows
            // two of these waits to be nested, each waiting for its own class.
            auto *dialog = dynamic_cast<D *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before acting: act may run an event loop of its own, and another tick would
            // act on the same dialog again.
            timer->stop();
            seen = true;
            // act may close and even delete the dialog. The guarded pointer turns null then, so
            // the code below does not touch a dead object.
            QPointer<QDialog> alive(dialog);
            act(dialog);
            if (alive && alive->isVisible())
                alive->reject();
        });
        timer->start(5);
        open();
        // Reached unseen if open returned at once, as when the dialog is opened later by an event.
        // The wait gives it up to three seconds before its absence is noted as a fault.
        if (!seen)
            (void)QTest::qWaitFor([&seen] { return seen; }, 3000);
        delete timer;
        if (!seen)
            Faults << where + QStringLiteral(": the window did not open");
    }
    template <class D>
    void VisitModal(const QString &where, const std::function<void()> &open)
    {
        OnModal<D>(where, open, [this, where](D *dialog) { Visit(where, dialog); });
    }
    // Finds the action by its object name in the main window, so the tour goes through the same
    // action as the menu without opening the menu.
    void Trigger(const char *action) { Find<QAction>(Main.get(), action)->trigger(); }

    // Shows a window made here, as its opener would, for the visit.
    void VisitShown(const QString &where, QWidget *window)
    {
        // The events are processed so that the window is shown and laid out before the check looks
        // at it. Hiding it afterwards keeps it from standing in front of the next one.
        window->show();
        QApplication::processEvents();
        Visit(where, window);
        window->hide();
    }

    // --- The tour

    void LogonDialog()
    {
        // Both sides are visited within one opening of the dialog, one tab after the other. The
        // name "Logon" itself appears only if the dialog fails to open.
        OnModal<QDialog>(QStringLiteral("Logon"), [this] { Trigger("actLogon"); }, [this](QDialog *dialog) {
            auto *tabs = Find<QTabWidget>(dialog, "pgcDB");
            tabs->setCurrentIndex(0);
            Visit(QStringLiteral("Logon/Source"), dialog);
            tabs->setCurrentIndex(1);
            Visit(QStringLiteral("Logon/Target"), dialog);
            // Filled in after both visits, so the checks meet the tabs as a user first sees them.
            for (TDBLogonForm *form : {Main->LogonForm()->SourceLogonForm(), Main->LogonForm()->TargetLogonForm()}) {
                const bool source = form == Main->LogonForm()->SourceLogonForm();
                Find<QLineEdit>(form, "edtAccessFile")->setText(source ? SourceFile : TargetFile);
                Find<QPushButton>(form, "btnConnect")->click();
            }
            // Not the same button as above: btnConnect belongs to one side's form, btConnect to
            // the dialog. If the dialog stays open, OnModal rejects it and the assertion in Tour
            // looks at the connection.
            Find<QPushButton>(dialog, "btConnect")->click();
        });
    }

    void MainWindow()
    {
        // Shown logged on, the window offers its start dialog.
        VisitModal<QDialog>(QStringLiteral("StartTaskDlg"), [this] { Main->show(); });
        // The start dialog has been closed by now, so this is the main window on its own. The same
        // widget is visited twice more below, under other names, because its contents have
        // changed.
        Visit(QStringLiteral("MainWindow"), Main.get());
        Trigger("actQuerySource");
        QApplication::processEvents();
        Visit(QStringLiteral("MainWindow+SqlWindow"), Main.get());
        auto *tree = Find<QTreeWidget>(Main.get(), "tvSourceDB");
        // An exact match through all levels, since the table's item need not be at the top of the
        // tree.
        const QList<QTreeWidgetItem *> tables = tree->findItems(QStringLiteral("Customers"), Qt::MatchRecursive);
        ASSERT_FALSE(tables.isEmpty());
        // The action that opens the data works on the current item, so the table must be selected
        // first.
        tree->setCurrentItem(tables.first());
        Trigger("actSourceViewTableData");
        QApplication::processEvents();
        Visit(QStringLiteral("MainWindow+DataView"), Main.get());
        // Rename from the context menu of the data view's tab.
        auto *tabs = Find<QTabBar>(Main.get(), "pgcChild");
        ASSERT_GT(tabs->count(), 0);
        // Sends the request a right click on the last tab would send, with a point inside that
        // tab. The menu it opens is closed again, and the rename action is then triggered
        // directly.
        emit tabs->customContextMenuRequested(tabs->tabRect(tabs->count() - 1).center());
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        VisitModal<QDialog>(QStringLiteral("TabRenameDlg"), [this] { Trigger("RenameItem"); });
    }

    void MenuDialogs()
    {
        VisitModal<QDialog>(QStringLiteral("DBInfoDlg"), [this] { Trigger("actDatabaseInformation"); });
        VisitModal<QDialog>(QStringLiteral("AboutBox"), [this] { Trigger("actAbout"); });
        VisitModal<QDialog>(QStringLiteral("LogViewerForm"), [this] { Trigger("actShowLog"); });
        // Declared before the list is opened and alive to the end of the method, so it covers the
        // task list and the new task dialog opened from it.
        sessionstest::FakeCrontab crontab;
        OnModal<QDialog>(QStringLiteral("TaskListForm"), [this] { Trigger("actScheduledTasks"); }, [this](QDialog *list) {
            Visit(QStringLiteral("TaskListForm"), list);
            const QString batch = Session(QStringLiteral("nightly.sh"));
            // Creates an empty file; the temporary QFile closes it at once. It gives the file
            // prompt an existing batch file to be answered with.
            QFile(batch).open(QIODevice::WriteOnly);
            // The answer must be waiting before btnNew is clicked, because the prompt comes up
            // during the click.
            Dialogs.AnswerFile(batch);
            VisitModal<TNewTaskDlg>(QStringLiteral("NewTaskDlg"), [list] { Find<QPushButton>(list, "btnNew")->click(); });
        });
    }

    // Create Table from the target page, its statement shown, then closed.
    void NewTableFromPage(QDialog *host)
    {
        // host is the wizard's window. The page is looked up when the button is clicked, so the
        // page current at that moment is used.
        OnModal<TCreateTableDlg>(QStringLiteral("CreateTableDlg"),
                                 [host] { Find<QAbstractButton>(Page(host), "btnNewTable")->click(); },
                                 [this](TCreateTableDlg *dialog) {
                                     Visit(QStringLiteral("CreateTableDlg"), dialog);
                                     // Set after the visit, so the check sees the dialog as it
                                     // opened. OKBtn needs a table name to bring up the statement;
                                     // OnModal then rejects the statement window and, if still
                                     // open, this dialog.
                                     Find<QLineEdit>(dialog, "edtTableName")->setText(QStringLiteral("Extra"));
                                     VisitModal<TSqlMessageForm>(QStringLiteral("SqlMessageForm"), [dialog] {
                                         Find<QPushButton>(dialog, "OKBtn")->click();
                                     });
                                 });
    }

    // Save Session on the Convert page, and on to the batch-file dialog,
    // which opens once the save dialog has closed.
    void SaveSessionFromPage(QDialog *host)
    {
        // The two waits are nested the other way round from the order of the windows. The wait for
        // the batch dialog starts inside the opener, before the click on btnSaveConfig, and passes
        // over the save dialog because its class differs. When btnBatch has closed the save
        // dialog, that wait is still running and catches the batch dialog.
        OnModal<TSessionSaveDlg>(
            QStringLiteral("SessionSaveDlg"),
            [this, host] {
                VisitModal<TLogonBatchFileCreateDlg>(QStringLiteral("LogonBatchFileCreateDlg"),
                                                     [host] { Click(host, "btnSaveConfig"); });
            },
            [this](TSessionSaveDlg *dialog) {
                Visit(QStringLiteral("SessionSaveDlg"), dialog);
                // The session gets a file name before btnBatch is clicked, since the batch dialog
                // follows from the saved session.
                Find<QLineEdit>(dialog, "edtSessionFile")->setText(Session(QStringLiteral("tour.uld")));
                Find<QPushButton>(dialog, "btnBatch")->click();
            });
    }

    // The name comes from the page but the check gets the whole host, so the wizard's own buttons
    // are checked together with each page.
    void VisitPage(const QString &wizard, QDialog *host) { Visit(wizard + QLatin1Char('/') + Page(host)->objectName(), host); }

    void CloseWizard(QDialog *host)
    {
        // Queued before the click, because the question is asked while the wizard is closing.
        // Answering no lets it close without a save dialog.
        Dialogs.AnswerMessage(mrNo);  // the offer to save the session
        Click(host, "btnClose");
    }

    void TableToTable()
    {
        const QString w = QStringLiteral("TableToTable");
        // Drive opens the wizard by its menu action and calls this with its window. The lambda
        // must end by closing the wizard.
        Drive("actWizardTable", [&](QDialog *host, wizardwindow::TWalk &) {
            Pick(Find<QComboBox>(Page(host), "cbbSourceTable"), QStringLiteral("Customers"));
            VisitPage(w, host);
            Next(host);
            Pick(Find<QComboBox>(Page(host), "cbbDestTable"), QStringLiteral("CUSTOMERS"));
            VisitPage(w, host);
            NewTableFromPage(host);
            // Chosen again after Create Table, so that the next page does not depend on what that
            // dialog left in the box.
            Pick(Find<QComboBox>(Page(host), "cbbDestTable"), QStringLiteral("CUSTOMERS"));
            Next(host);
            VisitPage(w, host);
            Next(host);
            VisitPage(w, host);
            // Saving is toured in this wizard alone; the other three close straight from their
            // last page.
            SaveSessionFromPage(host);
            CloseWizard(host);
        });
    }

    void QueryToTable()
    {
        const QString w = QStringLiteral("QueryToTable");
        Drive("actWizardQuery", [&](QDialog *host, wizardwindow::TWalk &) {
            Find<QPlainTextEdit>(Page(host), "edtSql")->setPlainText(QStringLiteral("select ID, Name from Customers"));
            // Reads the fields of the statement just typed, so the page is visited filled and Next
            // has fields to go on with.
            Click(host, "btnGetFields");
            VisitPage(w, host);
            Next(host);
            Pick(Find<QComboBox>(Page(host), "cbbDestTable"), QStringLiteral("CUSTOMERS"));
            VisitPage(w, host);
            Next(host);
            VisitPage(w, host);
            Next(host);
            VisitPage(w, host);
            CloseWizard(host);
        });
    }

    void TablesToTables()
    {
        const QString w = QStringLiteral("TablesToTables");
        Drive("actWizardAllTables", [&](QDialog *host, wizardwindow::TWalk &) {
            // Two tables, so that the mapping page further on has more than one row.
            Tick(Page(host), {QStringLiteral("Customers"), QStringLiteral("Products")});
            VisitPage(w, host);
            Next(host);
            VisitPage(w, host);
            Next(host);
            VisitPage(w, host);
            auto *grid = Find<QTableWidget>(Page(host), "grdTables");
            // A click in row 0, column 3 opens the field mapping of the first table pair. It is
            // done while the mapping page is current, so MapFieldsDlg comes right after ItemMapDlg
            // in the expected list.
            VisitModal<TMapFieldsDlg>(QStringLiteral("MapFieldsDlg"), [grid] { itemmaptest::ClickCell(grid, 0, 3); });
            Next(host);
            VisitPage(w, host);
            Next(host);
            VisitPage(w, host);
            CloseWizard(host);
        });
    }

    void SimilarToOne()
    {
        const QString w = QStringLiteral("SimilarToOne");
        Drive("actWizardSimilarTables", [&](QDialog *host, wizardwindow::TWalk &) {
            // Two source tables that both go into the one table chosen on the next page, Stock.
            Tick(Page(host), {QStringLiteral("ShopNorth"), QStringLiteral("ShopSouth")});
            VisitPage(w, host);
            Next(host);
            Pick(Find<QComboBox>(Page(host), "cbbDestTable"), QStringLiteral("Stock"));
            VisitPage(w, host);
            Next(host);
            VisitPage(w, host);
            Next(host);
            VisitPage(w, host);
            CloseWizard(host);
        });
    }

    void OtherWindows()
    {
        // The report is opened by its own function and runs modally, so it needs VisitModal. The
        // windows after it are created here and shown without blocking.
        VisitModal<TExceptionReportDlg>(QStringLiteral("ExceptionReportDlg"), [this] {
            ShowExceptionReport(QStringLiteral("Cannot open ") + SourceFile, Main.get());
        });
        TNotifyUpdateDlg update(Main.get());
        // Any version text will do; it gives the window something to show without asking for a
        // real update.
        update.SetUpdate(QStringLiteral("99.0"));
        VisitShown(QStringLiteral("NotifyUpdateDlg"), &update);
        TAccessEngineNotifyDlg engine(Main.get());
        engine.Message = TAccessEngineNotifyDlg::MessageFor(SourceFile);
        VisitShown(QStringLiteral("AccessEngineNotifyDlg"), &engine);

        // The file road's own pages, in the wizard's window.
        TOpenUrlDlg url;
        TSetFileDlg file;
        TSetFolderDlg folder;
        for (TWizardDlg *page : std::initializer_list<TWizardDlg *>{&url, &file, &folder}) {
            TWizardHostDlg host;
            host.AddPage(page);
            host.ShowPage(page);
            VisitShown(QStringLiteral("FileRoad/") + page->objectName(), &host);
            // Takes the page back before the host is destroyed at the end of this pass. The page
            // belongs to this method's stack, so the host must not take it down with itself.
            host.RemovePage(page);
        }

        const QString text = Session(QStringLiteral("shown.txt"));
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("id,name\r\n1,Ada\r\n");
        // Closed before the viewers load the file, so that what was written has reached the disk.
        out.close();
        TFileViewerForm viewer(Main.get());
        viewer.LoadFile(text);
        VisitShown(QStringLiteral("FileViewerForm"), &viewer);
        // Visited without any text loaded, unlike the viewers before and after it.
        TTextViewerForm textViewer(Main.get());
        VisitShown(QStringLiteral("TextViewerForm"), &textViewer);
        TTextFileViewDlg fileView(Main.get());
        fileView.LoadFile(text);
        VisitShown(QStringLiteral("TextFileViewDlg"), &fileView);
    }

    void TearDown() override
    {
        // The tour leaves the main window on the screen, so it is hidden before the base class
        // clears up.
        Main->hide();
        WizardWindow::TearDown();
    }

    std::string Report() const { return Faults.join(QLatin1Char('\n')).toStdString(); }

    // Null until Tour sets it, so Visit must not be called before Tour.
    TCheck Check = nullptr;
    QStringList Visited;
    QStringList Faults;
    // Parent of the polling timers. A timer not deleted in OnModal would go with the fixture at
    // the latest.
    QObject Timers;
};

TEST_F(EveryWindow, TabAndShiftTabReachEveryControlAndComeBack)
{
    // The tour's own assertions cover the route; the line after it covers what the check found,
    // with one fault to a line in the message.
    Tour(keyboardtest::TabFaults);
    EXPECT_TRUE(Faults.isEmpty()) << Report();
}

TEST_F(EveryWindow, EveryControlHasANameAndEveryCaptionItsControl)
{
    Tour(keyboardtest::NameFaults);
    EXPECT_TRUE(Faults.isEmpty()) << Report();
}

TEST_F(EveryWindow, EveryCaptionButtonTabAndMenuItemHasAMnemonicOfItsOwn)
{
    Tour(keyboardtest::MnemonicFaults);
    EXPECT_TRUE(Faults.isEmpty()) << Report();
}

TEST_F(EveryWindow, AScreenReaderHearsWhatIsShownUnderCleanNames)
{
    Tour(keyboardtest::AccessibleFaults);
    EXPECT_TRUE(Faults.isEmpty()) << Report();
}

TEST_F(EveryWindow, EveryMenuOpensFromTheKeyboard)
{
    Tour(keyboardtest::MenuKeyFaults);
    EXPECT_TRUE(Faults.isEmpty()) << Report();
}

TEST_F(EveryWindow, EveryFileEditOpensItsChooserFromTheKeyboard)
{
    Tour(keyboardtest::ChooserKeyFaults);
    EXPECT_TRUE(Faults.isEmpty()) << Report();
}

// The checks themselves find each fault on a window made to have it.
TEST(WindowChecks, FindTheFaultsAUserWouldMeet)
{
    QDialog window;
    auto *layout = new QGridLayout(&window);
    // Has neither a buddy nor a mnemonic, so the edit beside it has no caption a screen reader
    // could connect with it.
    auto *caption = new QLabel(QStringLiteral("File"), &window);
    auto *file = new QLineEdit(&window);
    file->setObjectName(QStringLiteral("edtFile"));
    // Qt shows such an action as a small button inside the edit. It has an icon but no text, which
    // is why the name check reports a QLineEditIconButton.
    QAction *chooser = file->addAction(window.style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    // The chooser does open when the action is triggered, so what the check reports is the lack of
    // keys and not a chooser that fails.
    QObject::connect(chooser, &QAction::triggered, file, [file] {
        TFileDialogRequest request;
        PromptForFileName(request, file);
    });
    auto *grid = new QTableWidget(2, 2, &window);
    grid->setObjectName(QStringLiteral("grdRows"));
    // A table widget uses Tab to go from cell to cell by default, which keeps the focus inside the
    // grid.
    grid->setCurrentCell(0, 0);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &window);
    // Shares the letter o with "&OK", so Alt+O would be ambiguous.
    auto *other = new QPushButton(QStringLiteral("&Other"), &window);
    auto *plain = new QPushButton(QStringLiteral("Plain"), &window);
    plain->setObjectName(QStringLiteral("btnPlain"));
    layout->addWidget(caption, 0, 0);
    layout->addWidget(file, 0, 1);
    layout->addWidget(grid, 1, 0, 1, 2);
    layout->addWidget(ok, 2, 0);
    layout->addWidget(other, 2, 1);
    layout->addWidget(plain, 3, 0);
    window.show();
    file->setFocus();

    const QString tab = keyboardtest::TabFaults(&window).join(QLatin1Char('|'));
    EXPECT_TRUE(tab.contains(QStringLiteral("Tab stays in grdRows"))) << tab.toStdString();
    const QString names = keyboardtest::NameFaults(&window).join(QLatin1Char('|'));
    EXPECT_TRUE(names.contains(QStringLiteral("label \"File\" is not the buddy of edtFile"))) << names.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("[QLineEditIconButton] has no name"))) << names.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("grdRows [QTableWidget] has no name"))) << names.toStdString();
    const QString keys = keyboardtest::MnemonicFaults(&window).join(QLatin1Char('|'));
    EXPECT_TRUE(keys.contains(QStringLiteral("\"Plain\" has no mnemonic"))) << keys.toStdString();
    EXPECT_TRUE(keys.contains(QStringLiteral("&o both in \"&OK\" and \"&Other\""))) << keys.toStdString();
    // One edit gives three faults: Alt+Down, F4 and a tooltip that does not mention them.
    // GiveChooserKeys below has to mend all three.
    const QString chooserKeys = keyboardtest::ChooserKeyFaults(&window).join(QLatin1Char('|'));
    EXPECT_TRUE(chooserKeys.contains(QStringLiteral("edtFile [QLineEdit]: Alt+Down opens no file dialog")))
        << chooserKeys.toStdString();
    EXPECT_TRUE(chooserKeys.contains(QStringLiteral("edtFile [QLineEdit]: F4 opens no file dialog")))
        << chooserKeys.toStdString();
    EXPECT_TRUE(chooserKeys.contains(QStringLiteral("edtFile [QLineEdit]: the tooltip does not name the keys")))
        << chooserKeys.toStdString();

    // Mended, the same window passes.
    caption->setBuddy(file);
    // The mnemonics become f, o, t and p once the other two buttons are changed as well, so no
    // letter is used twice.
    caption->setText(QStringLiteral("&File"));
    for (QToolButton *button : file->findChildren<QToolButton *>())
        button->setAccessibleName(QStringLiteral("Browse"));
    // Tab now leaves the grid for the next control instead of going to the next cell.
    grid->setTabKeyNavigation(false);
    grid->setAccessibleName(QStringLiteral("Rows"));
    other->setText(QStringLiteral("O&ther"));
    plain->setText(QStringLiteral("&Plain"));
    GiveChooserKeys(file, chooser);
    // Puts the focus back where it was for the first round, whatever the earlier checks did with
    // it.
    file->setFocus();
    // Here the lists must be empty, which also shows that the checks do not report faults on a
    // sound window.
    EXPECT_EQ(keyboardtest::TabFaults(&window), QStringList());
    EXPECT_EQ(keyboardtest::NameFaults(&window), QStringList());
    EXPECT_EQ(keyboardtest::MnemonicFaults(&window), QStringList());
    EXPECT_EQ(keyboardtest::ChooserKeyFaults(&window), QStringList());
}

// The check itself: what counts as a mnemonic.
TEST(Mnemonic, IsTheLetterAfterASingleAmpersand)
{
    using keyboardtest::MnemonicOf;
    // The letter comes back in lower case, so "&All" and "&add" would count as the same key.
    EXPECT_EQ(MnemonicOf(QStringLiteral("Select &All")), QLatin1Char('a'));
    // A double ampersand is a literal one and is skipped as a pair. The single one after it marks
    // the M.
    EXPECT_EQ(MnemonicOf(QStringLiteral("Save && &Make Batch File")), QLatin1Char('m'));
    EXPECT_TRUE(MnemonicOf(QStringLiteral("Save && Make Batch File")).isNull());
    EXPECT_TRUE(MnemonicOf(QStringLiteral("Close")).isNull());
    // No letter follows the ampersand, so there is no mnemonic and nothing may be read past the
    // end.
    EXPECT_TRUE(MnemonicOf(QStringLiteral("Trailing&")).isNull());
}

} // namespace
