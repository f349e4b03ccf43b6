/*
 * Builds the main window and turns its commands into calls on its helpers: child windows through
 * the form manager, dialogs through the dialog factory, conversions through the wizard launcher.
 * The database work has two sides, source and target, each with an object, a facade, a tree view
 * and a dictionary pointer. The first showing of the window queues FormShow, which asks for the
 * logon; a successful logon enables the commands and binds the trees, and a logoff undoes that.
 * Logging off and closing the window both ask the child windows first, and a refusal stops them.
 */
#include "shell/main/UMainForm.h"
#include "ui_UMainForm.h"

#include "shell/update/UNotifyUpdateDlg.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/UserFailure.h"
#include "platform/rtl/SysUtils.h"
#include "platform/gui/ShellOpen.h"
#include "platform/gui/UAccessibleGrid.h"
#include "platform/gui/UAccessibleLink.h"
#include "platform/gui/UKeyboardMenus.h"
#include "platform/system/SystemServices.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypeOptions.h"
#include "database/UDBConvertApp.h"
#include "shell/main/UDBConvertFormManager.h"
#include "database/UDBDictionary.h"
#include "shell/main/UDBFacade.h"
#include "database/UDBObjectFactory.h"
#include "shell/logon/UDBToDBLogonForm.h"
#include "shell/main/UDialogFactory.h"
#include "shell/objects/UDBObjectView.h"
#include "shell/main/UShellSettings.h"
#include "shell/main/UShellUtil.h"
#include "foundation/USystemUtil.h"
#include "shell/main/UWizardLauncher.h"
#include "shell/main/UWorkspace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

TMainForm *&mainFormSlot()
{
    static TMainForm *form = nullptr;
    return form;
}

// Connects an action to a handler whose error goes to the application-wide
// handler.
template <class F>
void OnTriggered(QAction *action, QObject *context, F handler)
{
    // The handler is copied into the connection, which ends when the context object dies.
    // CallGuarded is needed because Qt does not support exceptions thrown through its signal
    // delivery.
    QObject::connect(action, &QAction::triggered, context, [handler] { CallGuarded(handler); });
}

} // namespace

// Null until the constructor's last line and again once the destructor has begun, so a caller that
// can run at those times must test it.
TMainForm *MainForm()
{
    return mainFormSlot();
}

// What one Open Session command expects: the conversion type the file must hold, and the extension
// and filter of the dialog. The filter is written as label and mask parted by a bar, and
// ChooseFile converts it.
struct TMainForm::TSessionAction
{
    QString ConvertType;
    QString DefaultExt;
    QString Filter;
};

// The order of construction matters. The popups come before the object views that receive them,
// the two sides before the facades that wrap them, and the form manager before the workspace that
// is given a pointer to it. Handlers that use later members are only connected here; they run when
// a command is triggered.
TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainForm>())
{
    // Every window of the program lives under this one: its grids and links
    // are told to screen readers as the user sees them, and Shift+F10 and
    // the drop-down keys open menus in all of them.
    InstallAccessibleGrids();
    InstallAccessibleLinks();
    InstallKeyboardMenus();
    ui->setupUi(this);
    // An update notice waits for the first logon and start dialogs: opened
    // before them it would lie under them, out of reach.
    TNotifyUpdateDlg::HoldNotices();
    // Marks one hold as outstanding. FormShow clears it and releases the notices; if that never
    // runs, the destructor does the release.
    FHoldingNotices = true;
    pgcChild = new QTabBar(ui->centralWidget);
    pgcChild->setObjectName(QStringLiteral("pgcChild"));
    pgcChild->setExpanding(false);
    pgcChild->setDocumentMode(true);
    pgcChild->setAccessibleName(QStringLiteral("Open windows"));
    ui->layoutClient->insertWidget(0, pgcChild);
    ui->tvSourceDB->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tvTargetDB->setSelectionMode(QAbstractItemView::SingleSelection);
    CreatePopupsAndButtons();
    CreateWindowMenu();
    CreateEditActions();

    // 1. The logon dialog, embedding both sides' logon forms.
    FLogonForm = new TDBToDBLogonForm(this);
    // 2.-4. The dialog factory, the sides and their facades.
    FDialogFactory = std::make_unique<TDialogFactory>(this);
    FSourceDBObject = SourceDBObjectFactory();
    FTargetDBObject = TargetDBObjectFactory();
    FSourceFacade = std::make_unique<TDBFacade>(FSourceDBObject);
    FTargetFacade = std::make_unique<TDBFacade>(FTargetDBObject);
    // 5.-6. The form manager on the tab strip, and the workspace.
    FFormManager = std::make_unique<TDBConvertFormManager>(this, ui->mdiClient, pgcChild);
    FWorkspace = std::make_unique<TWorkspace>(FFormManager.get());
    // 7. The object views, bound at logon.
    FSourceObjectView = std::make_unique<TDBObjectView>(ui->tvSourceDB, ui->lblSourceSchema, ui->cbbSourceSchema,
                                                        pmSourceDBTree);
    FSourceObjectView->SetViewTableDataEvent([this] { actSourceViewTableDataExecute(); });
    FTargetObjectView = std::make_unique<TDBObjectView>(ui->tvTargetDB, ui->lblTargetSchema, ui->cbbTargetSchema,
                                                        pmTargetDBTree);
    FTargetObjectView->SetViewTableDataEvent([this] { actTargetViewTableDataExecute(); });
    // The window opens in the source's tree, not on the tabs above it.
    ui->tvSourceDB->setFocus();
    // 8.
    ui->actAbout->setText(QStringLiteral("&About Tarnwick"));
    setWindowTitle(QStringLiteral("Tarnwick"));

    ConnectActions();
    DisableLoggedOnActions();
    // Set last, so that MainForm() does not hand out a half-built window.
    mainFormSlot() = this;
}

// The child windows are deleted outright, not closed: no close event is sent, so none can refuse
// at this stage. The explicit resets fix the order of the teardown here, whatever order the
// members are declared in.
TMainForm::~TMainForm()
{
    if (FHoldingNotices)
        TNotifyUpdateDlg::ReleaseNotices(false);
    // Cleared only if it still points here, so that a newer form's entry is kept.
    if (mainFormSlot() == this)
        mainFormSlot() = nullptr;
    // The child windows first: they use the sides, the manager and the views.
    for (QMdiSubWindow *child : ui->mdiClient->subWindowList())
        delete child;
    FSourceObjectView.reset();
    FTargetObjectView.reset();
    FDialogFactory.reset();
    FFormManager.reset();
    FWorkspace.reset();
    FSourceFacade.reset();
    FTargetFacade.reset();
    // The logon dialog goes with the window and hands the forms back.
    delete FLogonForm;
    FLogonForm = nullptr;
}

void TMainForm::CreatePopupsAndButtons()
{
    const auto newMenu = [this](const char *name, std::initializer_list<QAction *> actions) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(name));
        for (QAction *action : actions)
            menu->addAction(action);
        return menu;
    };
    // The same four QAction objects go into three menus, so disabling one at logoff greys it in
    // all of them.
    const std::initializer_list<QAction *> wizards = {ui->actWizardTable, ui->actWizardQuery, ui->actWizardAllTables,
                                                      ui->actWizardSimilarTables};
    pmWizard = newMenu("pmWizard", wizards);
    pmSourceDBTree = newMenu("pmSourceDBTree", wizards);
    pmTargetDBTree = newMenu("pmTargetDBTree", wizards);
    pmSession = newMenu("pmSession", {ui->actOpenTableSession, ui->actOpenQuerySession, ui->actOpenAllTableSession,
                                      ui->actOpenSimilarTableSession});
    pmQuery = newMenu("pmQuery", {ui->actQuerySource, ui->actQueryTarget});
    // The trees' own data-view commands.
    addAction(ui->actSourceViewTableData);
    addAction(ui->actTargetViewTableData);

    // Both actions must stand on tlbMain: widgetForAction returns null for an action the toolbar
    // does not hold, and the name would be set through that null.
    ui->tlbMain->widgetForAction(ui->actLogon)->setObjectName(QStringLiteral("btnLogon"));
    ui->tlbMain->widgetForAction(ui->actLogoff)->setObjectName(QStringLiteral("btnLogoff"));
    const auto newButton = [this](const char *name, const QString &text, const QString &hint, QMenu *menu) {
        auto *button = new QToolButton(ui->tlbMain);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(hint);
        button->setAccessibleName(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (menu) {
            button->setMenu(menu);
            // A click on the face drops the menu down, as the arrow does.
            button->setPopupMode(QToolButton::InstantPopup);
        }
        ui->tlbMain->addWidget(button);
        return button;
    };
    btnWizard = newButton("btnWizard", QStringLiteral("Wizard"), QStringLiteral("Wizard"), pmWizard);
    btnQuery = newButton("btnQuery", QStringLiteral("Sql Query"), QStringLiteral("Sql Query"), pmQuery);
    btnSession = newButton("btnSession", QStringLiteral("Session"), QStringLiteral("Open Session File"), pmSession);
    btnTaskList = newButton("btnTaskList", QStringLiteral("Task"), QStringLiteral("Select Task"), nullptr);
    // FDialogFactory is created only after this method has run; reading the member at click time
    // is what makes this valid.
    connect(btnTaskList, &QToolButton::clicked, this, [this] { CallGuarded([this] { FDialogFactory->ShowStartTask(); }); });
    const QStyle *s = style();
    ui->actLogon->setIcon(s->standardIcon(QStyle::SP_DialogYesButton));
    ui->actLogoff->setIcon(s->standardIcon(QStyle::SP_DialogNoButton));
    btnWizard->setIcon(s->standardIcon(QStyle::SP_ArrowRight));
    btnQuery->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnSession->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    btnTaskList->setIcon(s->standardIcon(QStyle::SP_FileDialogListView));
}

void TMainForm::CreateWindowMenu()
{
    // Makes one fixed command and records it in FWindowCommands. An entry put into this menu in
    // another way would be removed by UpdateWindowMenu the next time the menu opens.
    const auto command = [this](const char *name, const QString &text, std::function<void()> handler) {
        QAction *action = ui->Window1->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        OnTriggered(action, this, std::move(handler));
        FWindowCommands << action;
    };
    QMdiArea *area = ui->mdiClient;
    command("actWindowArrange", QStringLiteral("&Arrange"), [this] { ArrangeIcons(); });
    command("actWindowCascade", QStringLiteral("&Cascade"), [area] { area->cascadeSubWindows(); });
    command("actWindowClose", QStringLiteral("C&lose"), [area] {
        if (QMdiSubWindow *child = area->activeSubWindow())
            child->close();
    });
    command("actWindowMinimizeAll", QStringLiteral("&Minimize All"), [area] {
        for (QMdiSubWindow *child : area->subWindowList())
            child->showMinimized();
    });
    command("actWindowTileHorizontally", QStringLiteral("Tile &Horizontally"), [this] { TileWindows(true); });
    command("actWindowTileVertically", QStringLiteral("&Tile Vertically"), [this] { TileWindows(false); });
    connect(ui->Window1, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowMenu);
    // Run once now, so that the commands are already disabled before the menu is first opened.
    UpdateWindowMenu();
}

// Rebuilds the part of the menu that follows the fixed commands: what is not in FWindowCommands is
// taken out, the old separator included, and one entry per open child is added.
void TMainForm::UpdateWindowMenu()
{
    QMenu *menu = ui->Window1;
    // The list of the open children, rebuilt each time.
    for (QAction *action : menu->actions())
        if (!FWindowCommands.contains(action))
            menu->removeAction(action), action->deleteLater();
    const QList<QMdiSubWindow *> children = ui->mdiClient->subWindowList();
    for (QAction *action : FWindowCommands)
        action->setEnabled(!children.isEmpty());
    if (children.isEmpty())
        return;
    menu->addSeparator();
    int number = 0;
    for (QMdiSubWindow *child : children) {
        QString title = child->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The second child, titled "R&D", is listed as "&2 R&&D": its number is the access key.
        // The title is filled in last, so a "%1" within it is not taken for a place marker.
        QAction *action = menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(title));
        action->setCheckable(true);
        action->setChecked(child == ui->mdiClient->activeSubWindow());
        QMdiArea *area = ui->mdiClient;
        connect(action, &QAction::triggered, this, [area, child] { area->setActiveSubWindow(child); });
    }
}

void TMainForm::TileWindows(bool horizontally)
{
    QList<QMdiSubWindow *> children;
    for (QMdiSubWindow *child : ui->mdiClient->subWindowList())
        if (!child->isMinimized())
            children << child;
    if (children.isEmpty())
        return;
    // The viewport is what the children are placed in, so its rectangle is already in their
    // coordinates and starts at 0, 0.
    const QRect area = ui->mdiClient->viewport()->rect();
    const int n = int(children.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *child = children.at(i);
        // AddForm opens children maximised; the state is undone first so that the geometry set
        // below is what shows.
        child->showNormal();
        // Horizontally: one above another at full width; vertically: side by side.
        if (horizontally) {
            // Three children in a height of 600 get 200 each, at 0, 200 and 400. The division
            // drops the remainder: a height of 601 leaves one row of pixels free at the bottom.
            const int h = area.height() / n;
            child->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            child->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void TMainForm::ArrangeIcons()
{
    // The minimised windows in a row along the bottom.
    const QRect area = ui->mdiClient->viewport()->rect();
    // The next free left edge: icons of width 160 stand at 0, 160 and 320.
    int x = 0;
    for (QMdiSubWindow *child : ui->mdiClient->subWindowList())
        if (child->isMinimized()) {
            const QSize size = child->size();
            child->move(x, area.height() - size.height());
            x += size.width();
        }
}

void TMainForm::CreateEditActions()
{
    struct TEdit
    {
        const char *Name;
        const char *Text;
        QKeySequence Keys;
        // Written as a full signature, since indexOfMethod looks methods up in that form.
        const char *Slot;
    };
    const TEdit edits[] = {
        {"actEditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), "cut()"},
        {"actEditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "copy()"},
        {"actEditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "paste()"},
        {"actEditSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), "selectAll()"},
        {"actEditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "undo()"},
        {"actEditDelete", "&Delete", QKeySequence(Qt::Key_Delete), "del()"},
    };
    for (const TEdit &edit : edits) {
        auto *action = new QAction(QString::fromLatin1(edit.Text), this);
        action->setObjectName(QString::fromLatin1(edit.Name));
        action->setShortcut(edit.Keys);
        const QByteArray slot(edit.Slot);
        // The focused control's own command, where it has one.
        connect(action, &QAction::triggered, this, [slot] {
            // Looked up when the command is triggered, so one action serves whichever control is
            // being edited.
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                return;
            // The meta-object also lists inherited slots, so a class derived from an editor is
            // found too. invokeMethod wants the bare name, so "cut()" is shortened to "cut".
            if (focus->metaObject()->indexOfMethod(slot.constData()) >= 0) {
                QMetaObject::invokeMethod(focus, slot.left(slot.indexOf('(')).constData());
            } else if (slot == "del()") {
                // Neither editor has a del slot; the cursor removes the selection instead. With
                // nothing selected the text stays as it is.
                if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
                    plain->textCursor().removeSelectedText();
                else if (auto *rich = qobject_cast<QTextEdit *>(focus))
                    rich->textCursor().removeSelectedText();
            }
        });
        addAction(action);
    }
}

// The handlers read the helpers and the provider names when they are triggered, not now, so that
// captions follow the logon in force at that time.
void TMainForm::ConnectActions()
{
    OnTriggered(ui->actLogon, this, [this] { actLogonExecute(); });
    OnTriggered(ui->actLogoff, this, [this] { actLogoffExecute(); });
    OnTriggered(ui->actQuerySource, this, [this] {
        FFormManager->NewSourceQuery(QStringLiteral("Source ") + SourceDBName() + QStringLiteral(":"));
    });
    OnTriggered(ui->actQueryTarget, this, [this] {
        FFormManager->NewTargetQuery(QStringLiteral("Target ") + TargetDBName() + QStringLiteral(":"));
    });
    OnTriggered(ui->actOpenSourceSql, this, [this] {
        const QString file = ChooseFile(QStringLiteral("sql"), QStringLiteral("Sql File (*.sql)|*.sql"));
        if (!file.isEmpty())
            OpenSourceSqlFile(file);
    });
    OnTriggered(ui->actOpenTargetSql, this, [this] {
        const QString file = ChooseFile(QStringLiteral("sql"), QStringLiteral("Sql File (*.sql)|*.sql"));
        if (!file.isEmpty())
            OpenTargetSqlFile(file);
    });
    OnTriggered(ui->actOpenTableSession, this, [this] { actOpenTableSessionExecute(); });
    OnTriggered(ui->actOpenQuerySession, this, [this] { actOpenQuerySessionExecute(); });
    OnTriggered(ui->actOpenAllTableSession, this, [this] { actOpenAllTableSessionExecute(); });
    OnTriggered(ui->actOpenSimilarTableSession, this, [this] { actOpenSimilarTableSessionExecute(); });
    OnTriggered(ui->actWizardTable, this, [this] { actWizardTableExecute(); });
    OnTriggered(ui->actWizardQuery, this, [this] { actWizardQueryExecute(); });
    OnTriggered(ui->actWizardAllTables, this, [this] { actWizardAllTablesExecute(); });
    OnTriggered(ui->actWizardSimilarTables, this, [this] { actWizardSimilarTablesExecute(); });
    OnTriggered(ui->actCreateBatchFile, this, [this] { FDialogFactory->CreateBatchFile(); });
    // Goes through closeEvent, where a child window can still refuse.
    OnTriggered(ui->actExit, this, [this] { close(); });
    OnTriggered(ui->actDatabaseInformation, this, [this] { FDialogFactory->ShowDBInfo(); });
    OnTriggered(ui->actScheduledTasks, this, [this] { FFormManager->ShowTaskList(); });
    OnTriggered(ui->actContent, this, [this] { ShowHelpTopic(QStringLiteral("index.html"), this); });
    OnTriggered(ui->actShowLog, this, [this] { FFormManager->ShowLog(); });
    OnTriggered(ui->actOpenExceptionFile, this, [] { ShellOpen(ExceptionLogFile(QStringLiteral("Tarnwick"))); });
    OnTriggered(ui->actHomepage, this, [this] { OpenInBrowser(HomepageUrl(), QStringLiteral("the home page"), this); });
    OnTriggered(ui->actSupportEmail, this, [this] { OpenMailTo(SupportEmailAddress(), this); });
    OnTriggered(ui->actCheckUpdate, this, [this] { FDialogFactory->ShowUpdateNotify(); });
    OnTriggered(ui->actAbout, this, [this] { FDialogFactory->ShowAbout(); });
    OnTriggered(ui->actSourceViewTableData, this, [this] { actSourceViewTableDataExecute(); });
    OnTriggered(ui->actTargetViewTableData, this, [this] { actTargetViewTableDataExecute(); });
}

// Empty without a dictionary, so a caption built then reads "Source :".
QString TMainForm::SourceDBName() const
{
    return FSourceDBObject && FSourceDBObject->GetDictionary() ? FSourceDBObject->GetDictionary()->GetProviderName()
                                                               : QString();
}

QString TMainForm::TargetDBName() const
{
    return FTargetDBObject && FTargetDBObject->GetDictionary() ? FTargetDBObject->GetDictionary()->GetProviderName()
                                                               : QString();
}

// The commands that need both connections, in one list for enabling and disabling alike; a new one
// belongs here. The two view-table commands are not in it: ViewTableData tests for a dictionary
// itself.
QList<QAction *> TMainForm::LoggedOnActions() const
{
    return {ui->actLogoff,
            ui->actOpenTableSession,
            ui->actOpenQuerySession,
            ui->actOpenAllTableSession,
            ui->actOpenSimilarTableSession,
            ui->actQuerySource,
            ui->actQueryTarget,
            ui->actOpenSourceSql,
            ui->actOpenTargetSql,
            ui->actWizardTable,
            ui->actWizardQuery,
            ui->actWizardAllTables,
            ui->actWizardSimilarTables,
            ui->actCreateBatchFile};
}

void TMainForm::EnableLoggedOnActions()
{
    // Logon is the opposite of the rest: while logged on it is off, so a second logon needs a
    // logoff first.
    ui->actLogon->setEnabled(false);
    for (QAction *action : LoggedOnActions())
        action->setEnabled(true);
    for (QWidget *button : {static_cast<QWidget *>(btnWizard), static_cast<QWidget *>(btnSession),
                            static_cast<QWidget *>(btnTaskList), static_cast<QWidget *>(btnQuery)})
        button->setEnabled(true);
    ui->menuOpenSession->setEnabled(true);
}

void TMainForm::DisableLoggedOnActions()
{
    ui->actLogon->setEnabled(true);
    for (QAction *action : LoggedOnActions())
        action->setEnabled(false);
    for (QWidget *button : {static_cast<QWidget *>(btnWizard), static_cast<QWidget *>(btnSession),
                            static_cast<QWidget *>(btnTaskList), static_cast<QWidget *>(btnQuery)})
        button->setEnabled(false);
    ui->menuOpenSession->setEnabled(false);
}

// Serves the controls outside the child windows, such as the trees; TMDIChildWindow does the same
// for those inside. When the walk finds nothing, Qt's own rule decides.
bool TMainForm::focusNextPrevChild(bool next)
{
    return FocusAlongMainWindow(this, next) || QMainWindow::focusNextPrevChild(next);
}

void TMainForm::CentreOnScreen()
{
    // The window's own screen if it has one, else the primary; with neither, or when the window
    // fills the screen, its place is left alone.
    QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on || isMaximized() || isFullScreen())
        return;
    const QRect area = on->availableGeometry();
    // A window larger than its screen is shrunk to it first, so that its
    // title bar and its edges stay reachable.
    resize(size().boundedTo(area.size()));
    // The frame and not the client area is centred. On a free area of 1920 by 1040 at 0, 0 a frame
    // of 1000 by 700 goes to 460, 170.
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(area.center());
    // What still does not fit (a minimum size above the screen's) starts at
    // the screen's edge, so that the title bar stays on it.
    move(placed.width() > area.width() ? area.left() : placed.left(),
         placed.height() > area.height() ? area.top() : placed.top());
}

void TMainForm::showEvent(QShowEvent *event)
{
    // Done before the base handler and on the first showing only, so that a window the user has
    // moved is not put back to the centre on a restore.
    if (!FShown)
        CentreOnScreen();
    QMainWindow::showEvent(event);
    // Once per run (a restore from minimised shows the window again), and
    // queued: the logon dialog's loop must not run inside the show.
    if (FShown)
        return;
    FShown = true;
    QTimer::singleShot(0, this, [this] { CallGuarded([this] { FormShow(); }); });
}

void TMainForm::FormShow()
{
    // Whatever the dialogs end with, the notices held for them come after.
    struct TRelease
    {
        TMainForm *Form;
        ~TRelease()
        {
            if (Form->FHoldingNotices) {
                // Cleared before the release, so that the destructor of the window does not
                // release the same hold again.
                Form->FHoldingNotices = false;
                TNotifyUpdateDlg::ReleaseNotices();
            }
        }
    } release{this};
    // One side missing is enough to bring up the logon. trigger() runs the handler before it
    // returns, so the test below sees the outcome; errors of the logon are caught by OnTriggered
    // and do not end this method.
    if (!FSourceFacade->IsConnected() || !FTargetFacade->IsConnected())
        ui->actLogon->trigger();
    if (FSourceFacade->IsConnected() && FTargetFacade->IsConnected())
        FDialogFactory->ShowStartTaskOnce();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A child window may refuse (its own question); then the program goes on.
    if (!FFormManager->CloseAll()) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::quit();
}

void TMainForm::actLogonExecute()
{
    // A dialog that was not completed leaves commands, trees and title as they were.
    if (!FLogonForm->Execute())
        return;
    EnableLoggedOnActions();
    // Kept for ViewTableData, which needs the dictionary to write its statement; actLogoffExecute
    // sets both back to null.
    FSourceDictionary = FSourceDBObject->GetDictionary();
    FSourceObjectView->SetDBObject(FSourceDBObject);
    FTargetDictionary = FTargetDBObject->GetDictionary();
    FTargetObjectView->SetDBObject(FTargetDBObject);
    // Ends like "Source A: x  Target B: y", with the provider names A and B and the facades'
    // descriptions x and y.
    setWindowTitle(QStringLiteral("Tarnwick -- Source ") + SourceDBName() + QStringLiteral(": ") +
                   FSourceFacade->GetDescription() + QStringLiteral("  Target ") + TargetDBName() +
                   QStringLiteral(": ") + FTargetFacade->GetDescription());
}

void TMainForm::actLogoffExecute()
{
    // The child windows and their statements go first: nothing may run on a
    // connection being closed.
    if (!FFormManager->CloseAll())
        return;
    if (!FSourceFacade->Logoff())
        return;
    if (!FTargetFacade->Logoff())
        return;
    // Reached only when the children and both sides have agreed to go; until then the commands
    // stay enabled.
    DisableLoggedOnActions();
    FSourceObjectView->Clear();
    FTargetObjectView->Clear();
    FSourceDictionary = nullptr;
    FTargetDictionary = nullptr;
    setWindowTitle(QStringLiteral("Tarnwick -- Not Logged On"));
}

QWidget *TMainForm::OpenSourceSqlFile(const QString &fileName)
{
    return FFormManager->OpenSourceSqlFile(fileName, QStringLiteral("Source ") + SourceDBName() + QStringLiteral(":"));
}

QWidget *TMainForm::OpenTargetSqlFile(const QString &fileName)
{
    return FFormManager->OpenTargetSqlFile(fileName, QStringLiteral("Target ") + TargetDBName() + QStringLiteral(":"));
}

QWidget *TMainForm::ViewSourceTableData(const QString &sql)
{
    return FFormManager->ViewSourceTableData(sql, QStringLiteral("Source ") + SourceDBName() + QStringLiteral(":"));
}

QWidget *TMainForm::ViewTargetTableData(const QString &sql)
{
    return FFormManager->ViewTargetTableData(sql, QStringLiteral("Target ") + TargetDBName() + QStringLiteral(":"));
}

void TMainForm::RunWizard(const QString &convertType)
{
    RunConvertWizard(this, convertType);
    // The wizard may have left another window in front; the main window is brought forward once it
    // returns.
    raise();
    activateWindow();
}

// These names are keys and not display text: the Open Session commands and SessionKindText use the
// same spellings, and a type changed in one place must be changed in all.
void TMainForm::actWizardTableExecute() { RunWizard(QStringLiteral("TableToTable")); }
void TMainForm::actWizardQueryExecute() { RunWizard(QStringLiteral("QueryToTable")); }
void TMainForm::actWizardAllTablesExecute() { RunWizard(QStringLiteral("TableSetToTableSet")); }
void TMainForm::actWizardSimilarTablesExecute() { RunWizard(QStringLiteral("TableSetToTable")); }

QString TMainForm::ChooseFile(const QString &defaultExt, const QString &pipeFilter)
{
    // The one open dialog of the window, set up for each action.
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Open;
    request.DefaultExt = defaultExt;
    request.Filter = QtFileFilter(pipeFilter);
    return PromptForFileName(request, this);
}

// The filter does not bind the user: a file of another kind can still be typed or picked, which is
// why OpenWizardForSession checks the kind of the file itself.
void TMainForm::OpenSession(const TSessionAction &action)
{
    const QString file = ChooseFile(action.DefaultExt, action.Filter);
    if (!file.isEmpty())
        OpenWizardForSession(action.ConvertType, file);
}

void TMainForm::actOpenTableSessionExecute()
{
    OpenSession({QStringLiteral("TableToTable"), QStringLiteral("uld"),
                 QStringLiteral("Import Table Session File (*.uld)|*.uld")});
}

void TMainForm::actOpenQuerySessionExecute()
{
    OpenSession({QStringLiteral("QueryToTable"), QStringLiteral("ulq"),
                 QStringLiteral("Import Qeury Session File (*.ulq)|*.ulq")});
}

void TMainForm::actOpenAllTableSessionExecute()
{
    OpenSession({QStringLiteral("TableSetToTableSet"), QStringLiteral("ula"),
                 QStringLiteral("Batch Import Tables Session File (*.ula)|*.ula")});
}

void TMainForm::actOpenSimilarTableSessionExecute()
{
    OpenSession({QStringLiteral("TableSetToTable"), QStringLiteral("uls"),
                 QStringLiteral("Import Similar Tables Session File (*.uls)|*.uls")});
}

// The contents decide and the extension is only the fallback. A file whose contents name
// TableToTable keeps that kind even when its extension is ulq; the extension counts when no
// options can be read or they name no type. The result is empty when the factory is missing as
// well.
QString TMainForm::SessionKindOf(const QString &fileName)
{
    if (std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::CreateFromSessionFile(fileName))
        if (!options->ConvertType.isEmpty())
            return options->ConvertType;
    if (TConvertSessionObjectFactory *factory = SessionObjectFactory())
        return factory->GetConvertTypeOfExt(ExtractFileExt(fileName));
    return QString();
}

QString TMainForm::SessionKindText(const QString &convertType)
{
    if (convertType == QLatin1String("TableToTable"))
        return QStringLiteral("Table To Table");
    if (convertType == QLatin1String("QueryToTable"))
        return QStringLiteral("Query To Table");
    if (convertType == QLatin1String("TableSetToTableSet"))
        return QStringLiteral("Tables To Tables");
    if (convertType == QLatin1String("TableSetToTable"))
        return QStringLiteral("Similar Tables To 1 Table");
    return convertType;
}

void TMainForm::OpenWizardForSession(const QString &convertType, const QString &fileName)
{
    // Tested first: SessionKindOf falls back to the extension, so a missing file could otherwise
    // pass as a session of the right kind.
    if (!QFileInfo::exists(fileName))
        throw EUserFailure(QStringLiteral("The session file \"") + fileName +
                           QStringLiteral("\" does not exist. It was moved, renamed or deleted: open it where it is "
                                          "now with Open Session, or start its wizard anew."));
    const QString kind = SessionKindOf(fileName);
    if (kind != convertType) {
        // A QueryToTable file opened with the table command is reported as "a Query To Table
        // session, not a Table To Table session"; an empty kind gives "no session of a known
        // kind".
        ShowError(QStringLiteral("The session file \"") + fileName + QStringLiteral("\" is ") +
                      (kind.isEmpty() ? QStringLiteral("no session of a known kind")
                                      : QStringLiteral("a ") + SessionKindText(kind) + QStringLiteral(" session")) +
                      QStringLiteral(", not a ") + SessionKindText(convertType) +
                      QStringLiteral(" session: open it with its own command."),
                  this);
        return;
    }
    RunConvertWizard(this, convertType, fileName);
    raise();
    activateWindow();
}

// Shared by both sides. The text in which only fills the message, while source chooses the call
// that opens the result, so both must agree with the view and dictionary passed in.
void TMainForm::ViewTableData(TDBObjectView *view, TDBDictionary *dictionary, const QString &which, bool source)
{
    const QString table = view->GetSelectedTable();
    // The dictionary is null while logged off; the user then gets the same message as without a
    // selection.
    if (table.isEmpty() || !dictionary) {
        ShowMessage(QStringLiteral("Please select a ") + which + QStringLiteral(" table or view."), this);
        return;
    }
    // The side's own dictionary writes the statement, from the schema and table chosen in its
    // view.
    const QString sql = dictionary->GetSelectAllSql(view->GetSchema(), table);
    if (source)
        ViewSourceTableData(sql);
    else
        ViewTargetTableData(sql);
}

void TMainForm::actSourceViewTableDataExecute()
{
    ViewTableData(FSourceObjectView.get(), FSourceDictionary, QStringLiteral("source"), true);
}

void TMainForm::actTargetViewTableDataExecute()
{
    ViewTableData(FTargetObjectView.get(), FTargetDictionary, QStringLiteral("target"), false);
}
