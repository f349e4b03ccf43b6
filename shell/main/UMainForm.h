// The program's MDI main window: the object trees of both databases at the
// left, a tab strip over the SQL windows, the tool bar, the menus and the
// actions that log on and off, start the four copy wizards, reopen saved
// sessions and open SQL windows and the secondary dialogs. The database
// sides belong to the application object; the window borrows them.
#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

namespace Ui {
class MainForm;
}

class QAction;
class QMenu;
class QTabBar;
class QToolButton;
class TDBConvertFormManager;
class TDBDictionary;
class TDBFacade;
class TDBObjectFactory;
class TDBToDBLogonForm;
class TDialogFactory;
class TDBObjectView;
class TWorkspace;

class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // Binds the process-wide sides; raises when they are not made.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    QString SourceDBName() const;
    QString TargetDBName() const;
    void EnableLoggedOnActions();
    void DisableLoggedOnActions();

    // The SQL windows; each returns the window or null when it could not be made.
    QWidget *OpenSourceSqlFile(const QString &fileName);
    QWidget *OpenTargetSqlFile(const QString &fileName);
    QWidget *ViewSourceTableData(const QString &sql);
    QWidget *ViewTargetTableData(const QString &sql);

    // The wizard of the convert type loaded from the session file. A file of
    // another kind (by its sections, else its extension) is refused with a
    // message naming both kinds.
    void OpenWizardForSession(const QString &convertType, const QString &fileName);

    void actLogonExecute();
    void actLogoffExecute();
    void actWizardTableExecute();
    void actWizardQueryExecute();
    void actWizardAllTablesExecute();
    void actWizardSimilarTablesExecute();
    void actOpenTableSessionExecute();
    void actOpenQuerySessionExecute();
    void actOpenAllTableSessionExecute();
    void actOpenSimilarTableSessionExecute();
    void actSourceViewTableDataExecute();
    void actTargetViewTableDataExecute();
    // The first showing: logon when a side is not connected, then the start
    // dialog once when both are.
    void FormShow();

    TDBConvertFormManager *FormManager() const { return FFormManager.get(); }
    TDialogFactory *DialogFactory() const { return FDialogFactory.get(); }
    TDBToDBLogonForm *LogonForm() const { return FLogonForm; }
    TWorkspace *Workspace() const { return FWorkspace.get(); }
    TDBObjectView *SourceObjectView() const { return FSourceObjectView.get(); }
    TDBObjectView *TargetObjectView() const { return FTargetObjectView.get(); }
    QTabBar *ChildTabs() const { return pgcChild; }

    // The kind of a session file: its sections, else its extension; empty
    // when neither tells.
    static QString SessionKindOf(const QString &fileName);
    // "Table To Table" for "TableToTable" and so on.
    static QString SessionKindText(const QString &convertType);

protected:
    // The first showing opens the window in the middle of its screen.
    void CentreOnScreen();
    void showEvent(QShowEvent *event) override;
    // Tab runs through the child windows too (FocusAlongMainWindow).
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct TSessionAction;
    void CreatePopupsAndButtons();
    void CreateWindowMenu();
    void CreateEditActions();
    void ConnectActions();
    void RunWizard(const QString &convertType);
    void OpenSession(const TSessionAction &action);
    QString ChooseFile(const QString &defaultExt, const QString &pipeFilter);
    void ViewTableData(TDBObjectView *view, TDBDictionary *dictionary, const QString &which, bool source);
    void UpdateWindowMenu();
    void TileWindows(bool horizontally);
    void ArrangeIcons();
    QList<QAction *> LoggedOnActions() const;

    std::unique_ptr<Ui::MainForm> ui;
    std::unique_ptr<TDialogFactory> FDialogFactory;
    std::unique_ptr<TDBConvertFormManager> FFormManager;
    std::unique_ptr<TWorkspace> FWorkspace;
    TDBToDBLogonForm *FLogonForm = nullptr;  // a child of this window
    std::unique_ptr<TDBFacade> FSourceFacade;
    std::unique_ptr<TDBFacade> FTargetFacade;
    TDBObjectFactory *FSourceDBObject = nullptr;
    TDBObjectFactory *FTargetDBObject = nullptr;
    TDBDictionary *FSourceDictionary = nullptr;
    TDBDictionary *FTargetDictionary = nullptr;
    std::unique_ptr<TDBObjectView> FSourceObjectView;
    std::unique_ptr<TDBObjectView> FTargetObjectView;

    QTabBar *pgcChild = nullptr;
    QMenu *pmWizard = nullptr;
    QMenu *pmSession = nullptr;
    QMenu *pmQuery = nullptr;
    QMenu *pmSourceDBTree = nullptr;
    QMenu *pmTargetDBTree = nullptr;
    QToolButton *btnWizard = nullptr;
    QToolButton *btnQuery = nullptr;
    QToolButton *btnSession = nullptr;
    QToolButton *btnTaskList = nullptr;
    QList<QAction *> FWindowCommands;
    bool FShown = false;
    // Update notices wait for the first logon and start dialogs.
    bool FHoldingNotices = false;
};

// The main window while it exists (the wizard pages reach its data views
// through it); null otherwise.
TMainForm *MainForm();
