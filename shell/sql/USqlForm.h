// The SQL window: the user edits SQL against one database side and runs the
// selection or the whole text (F8 or F5). A select fills the grid, which
// fetches its rows as it scrolls; any other text runs as a script, statement
// by statement, and reports the affected rows and the time. DEFINE lines and
// "&&name" references are expanded first, "&name" macros are asked for.
//
// The main window opens it as an MDI child (the pager owns and frees it);
// the table destination page shows it modally to run a select (the caller
// owns it). Both make it with TSqlForm::Create.
#pragma once

#include "platform/dac/Uni.h"
#include "platform/dac/UniScript.h"

#include <QWidget>

#include <memory>

namespace Ui {
class SqlForm;
}

class QCloseEvent;
class QEventLoop;
class QLabel;
class QMenu;
class QShowEvent;
class TDBObjectFactory;
class TDefinedValuesParser;
class TSqlHighlighter;
class TSqlMruList;
class TSqlQueryModel;
class TTextViewerForm;

class TSqlForm : public QWidget
{
public:
    // The refusal while a run is going on (a second run, closing, logging off).
    static const QString RunningText;

    // A window on the side (not owned), without parent. An MDI caller hands
    // it to the MDI area, which frees it on close; a modal caller keeps it and
    // calls RunModal.
    static std::unique_ptr<TSqlForm> Create(TDBObjectFactory *side, QWidget *parent = nullptr);

    explicit TSqlForm(QWidget *parent = nullptr);
    ~TSqlForm() override;

    void SetDBObject(TDBObjectFactory *side);
    TDBObjectFactory *DBObject() const { return FSide; }
    // For an Access side, "select * from [Name]" loses the brackets when the
    // name is a plain word (a name with blanks keeps them).
    void SetSqlText(const QString &text);
    QString SqlText() const;
    void LoadSqlFile(const QString &fileName);
    void RunSql();
    // Runs the text, then shows the window modally (not as an MDI child)
    // until it is closed; returns the modal result (mrOk when closed).
    int RunModal();

    // True while a run goes on; RunningCount counts the windows running, for
    // the main window's log-off.
    bool IsRunning() const { return FRunning; }
    static int RunningCount();

    QString StatusText() const;
    TTextViewerForm &TextViewer() const { return *FTextViewer; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The handlers of the window, each catching what it raises for the
    // application-wide handler.
    void actRunSqlExecute();
    void actClearExecute();
    void actCopyGridExecute();
    void actPasteGridExecute();
    void tbLoadClick();
    void tbSaveClick();
    void btnWrapClick();
    void Font1Click();
    void dbnvgr1Click(int button);
    void SqlGridCellClick(const QModelIndex &index);
    void scrSqlAfterExecute(int rowsAffected, bool returnedRows);
    void scrSqlError(const Exception &error, TErrorAction &action);
    void qrySqlOnUpdateError(const QString &message);

    enum class TExecuteResult { Done, Again, Cancelled };
    TExecuteResult execute(const QString &sql, bool &useRecordCount);
    QString runText() const;
    void showGrid(bool grid);
    // Paints the first rows, then counts the select's rows into the grid;
    // false when they cannot be counted.
    bool showCount();
    void setInfoRed(bool red);
    void addInfo(const QString &line);
    void loadFile(const QString &fileName);
    void fillRecentMenu();
    void findEditTarget();
    void guarded(const std::function<void()> &handler);

    std::unique_ptr<Ui::SqlForm> ui;
    int FElapsed = 0;
    int FTotal = 0;
    QStringList FRunLines;
    std::unique_ptr<TDefinedValuesParser> FParser;
    TDBObjectFactory *FSide = nullptr;
    std::unique_ptr<TSqlMruList> FMruList;
    TTextViewerForm *FTextViewer = nullptr;  // a child of the window

    TUniQuery qrySql;
    TUniScript scrSql;
    TSqlQueryModel *FModel = nullptr;  // a child of the window
    TSqlHighlighter *FHighlighter = nullptr;  // a child of the editor's document
    QLabel *FStatus = nullptr;
    QMenu *FRecentMenu = nullptr;
    bool FRunning = false;
    bool FShown = false;
    QEventLoop *FModalLoop = nullptr;
};
