#include "shell/sql/USqlForm.h"

#include "shell/main/UShellUtil.h"
#include "ui_USqlForm.h"

#include "platform/dac/AccessSql.h"
#include "platform/dac/Uni.h"
#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserFailure.h"
#include "convert/UApp.h"
#include "database/UDBDictionary.h"
#include "database/UDBObjectFactory.h"
#include "shell/sql/UDefinedValuesParser.h"
#include "foundation/ULog.h"
#include "shell/sql/UPanDBGrid.h"
#include "platform/gui/USqlHighlighter.h"
#include "shell/sql/USqlMruList.h"
#include "shell/sql/USqlQueryModel.h"
#include "foundation/UStringUtil.h"
#include "foundation/UWholeFile.h"
#include "shell/sql/UTextViewerForm.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

const QString TSqlForm::RunningText =
    QStringLiteral("The SQL is still running in this window; wait until it has finished.");

namespace {

const QString SqlFilter = QStringLiteral("Sql file (*.sql)");
const QString AccessKind = QStringLiteral("Access");

// The number of windows with a run in progress, raised and lowered only by TRunningFlag.
int g_running = 0;

// Marks a run for as long as it is in scope, so that early returns and exceptions also clear the
// window's flag and lower the shared count.
class TRunningFlag
{
public:
    explicit TRunningFlag(bool &flag) : FFlag(flag)
    {
        FFlag = true;
        ++g_running;
    }
    ~TRunningFlag()
    {
        FFlag = false;
        --g_running;
    }
    TRunningFlag(const TRunningFlag &) = delete;
    TRunningFlag &operator=(const TRunningFlag &) = delete;

private:
    bool &FFlag;
};

bool isPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

// The table of a select whose rows stand one for one for the table's rows:
// "select [top n] * | col, col ... from table [where ...] [order by ...]",
// with no second select, join, grouping or alias, and its column list as
// written. An empty table otherwise.
struct TSingleTable
{
    QString Table;
    QString Columns;
};

// Goes over the lexed tokens without blanks and comments, and gives up with an empty result on a
// form it does not know. Refusing too much only costs the user editing and reading by key;
// accepting too much could tie a row of the grid to the wrong table row.
TSingleTable singleTableOf(const QString &sql)
{
    QList<dac::TToken> tokens;
    for (const dac::TToken &t : dac::LexAccessSql(sql))
        if (t.Kind != dac::TTokenKind::Space && t.Kind != dac::TTokenKind::Comment)
            tokens << t;
    auto isWord = [&](int i, const char *word) {
        return i < tokens.size() && tokens[i].Kind == dac::TTokenKind::Word &&
               tokens[i].Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    // These words refuse the statement wherever they stand after the first token, so a subquery in
    // the where clause does too.
    for (int i = 1; i < tokens.size(); ++i)
        if (isWord(i, "select") || isWord(i, "join") || isWord(i, "union") || isWord(i, "group") ||
            isWord(i, "having") || isWord(i, "into") || isWord(i, "pivot") || isWord(i, "transform"))
            return {};
    if (!isWord(0, "select"))
        return {};
    // DISTINCT is let through here; findEditTarget still wants a unique column among the results
    // before it names a target.
    int i = 1;
    if (isWord(i, "distinct") || isWord(i, "distinctrow"))
        ++i;
    if (isWord(i, "top")) {
        if (i + 1 >= tokens.size() || tokens[i + 1].Kind != dac::TTokenKind::Number)
            return {};
        i += 2;
    }
    // The select list: "*" or plain column names.
    const int listStart = i < tokens.size() ? tokens[i].Pos : 0;
    // Items and commas must alternate: a, b passes, while a b, a as b and a trailing comma do not.
    bool expectItem = true;
    for (; i < tokens.size() && !isWord(i, "from"); ++i) {
        const dac::TToken &t = tokens[i];
        if (expectItem) {
            const bool star = t.Kind == dac::TTokenKind::Op && t.Text == QLatin1String("*");
            if (!star && t.Kind != dac::TTokenKind::Name && t.Kind != dac::TTokenKind::Word)
                return {};
            expectItem = false;
        } else if (t.Kind == dac::TTokenKind::Comma) {
            expectItem = true;
        } else {
            return {};
        }
    }
    if (expectItem || !isWord(i, "from") || i + 1 >= tokens.size())
        return {};
    const dac::TToken &table = tokens[i + 1];
    if (table.Kind != dac::TTokenKind::Name && table.Kind != dac::TTokenKind::Word)
        return {};
    // Only a where or an order may follow the table, which shuts out aliases and further tables.
    const int after = i + 2;
    if (after < tokens.size() && !isWord(after, "where") && !isWord(after, "order"))
        return {};
    // The column list is cut from the source text: select top 5 Id, Name from T gives the list Id,
    // Name and the table T.
    return {table.Kind == dac::TTokenKind::Name ? table.Value : table.Text,
            sql.mid(listStart, tokens[i].Pos - listStart).trimmed()};
}

} // namespace

std::unique_ptr<TSqlForm> TSqlForm::Create(TDBObjectFactory *side, QWidget *parent)
{
    auto form = std::make_unique<TSqlForm>(parent);
    form->SetDBObject(side);
    return form;
}

// The parser is given the address of FRunLines, so execute refills that list in place before each
// parse.
TSqlForm::TSqlForm(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::SqlForm>()), FParser(std::make_unique<TDefinedValuesParser>(&FRunLines)),
      FMruList(std::make_unique<TSqlMruList>())
{
    ui->setupUi(this);
    FTextViewer = new TTextViewerForm(this);
    FModel = new TSqlQueryModel(this);
    ui->SqlGrid->setModel(FModel);
    FModel->OnPostError = [this](const QString &message) { qrySqlOnUpdateError(message); };
    FModel->OnReadError = [this](const QString &message) { ShowError(message, this); };
    // The grid keeps the pages it shows; the query keeps only its current row,
    // and its count keeps where the rows lie for the grid's far jumps.
    qrySql.SetUniDirectional(true);
    qrySql.Options().PositionIndex = true;

    ui->edtSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FHighlighter = new TSqlHighlighter(ui->edtSql->document());
    FStatus = new QLabel(ui->SqlStatusBar);
    FStatus->setObjectName(QStringLiteral("lblStatus"));
    ui->SqlStatusBar->addWidget(FStatus, 1);

    ui->actRunSql->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
    // The run keys work while the focus is anywhere inside this window, which needs the actions
    // added to the window itself, as below.
    ui->actRunSql->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    for (QAction *a : {ui->actRunSql, ui->actClear, ui->actPause})
        addAction(a);
    ui->tbClear->setDefaultAction(ui->actClear);
    ui->tbRun->setDefaultAction(ui->actRunSql);
    ui->tbBreak->setDefaultAction(ui->actPause);
    FRecentMenu = new QMenu(ui->tbLoad);
    FRecentMenu->setObjectName(QStringLiteral("pmRecentFiles"));
    ui->tbLoad->setMenu(FRecentMenu);
    connect(FRecentMenu, &QMenu::aboutToShow, this, &TSqlForm::fillRecentMenu);

    ui->SqlGrid->addAction(ui->actFont);
    ui->SqlGrid->addAction(ui->actCopyGrid);
    ui->SqlGrid->addAction(ui->actPasteGrid);
    // Copy and paste keys act only with the focus on the grid itself, so the editor's own keep
    // working.
    ui->actCopyGrid->setShortcutContext(Qt::WidgetShortcut);
    ui->actPasteGrid->setShortcutContext(Qt::WidgetShortcut);

    // Handlers run inside guarded, as an exception must not travel through Qt's signal delivery.
    connect(ui->actRunSql, &QAction::triggered, this, [this] { guarded([this] { actRunSqlExecute(); }); });
    connect(ui->actClear, &QAction::triggered, this, [this] { guarded([this] { actClearExecute(); }); });
    connect(ui->actCopyGrid, &QAction::triggered, this, [this] { guarded([this] { actCopyGridExecute(); }); });
    connect(ui->actPasteGrid, &QAction::triggered, this, [this] { guarded([this] { actPasteGridExecute(); }); });
    connect(ui->actFont, &QAction::triggered, this, [this] { guarded([this] { Font1Click(); }); });
    connect(ui->tbLoad, &QToolButton::clicked, this, [this] { guarded([this] { tbLoadClick(); }); });
    connect(ui->tbSave, &QToolButton::clicked, this, [this] { guarded([this] { tbSaveClick(); }); });
    connect(ui->btnWrap, &QToolButton::toggled, this, [this] { guarded([this] { btnWrapClick(); }); });
    connect(ui->SqlGrid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { guarded([this, index] { SqlGridCellClick(index); }); });
    // The place in this list is the number dbnvgr1Click switches on: 0 first, 1 prior, 2 next, 3
    // last, 4 post.
    int button = 0;
    for (QToolButton *b : {ui->nbFirst, ui->nbPrior, ui->nbNext, ui->nbLast, ui->nbPost}) {
        connect(b, &QToolButton::clicked, this, [this, button] { guarded([this, button] { dbnvgr1Click(button); }); });
        ++button;
    }

    scrSql.SetDataSet(&qrySql);
    scrSql.AfterStatement = [this](TUniScript &, const QString &, int rowsAffected, bool returnedRows) {
        scrSqlAfterExecute(rowsAffected, returnedRows);
    };
    scrSql.OnError = [this](TUniScript &, const Exception &error, const QString &, TErrorAction &action) {
        scrSqlError(error, action);
    };
    showGrid(false);
}

TSqlForm::~TSqlForm()
{
    // The grid lets go of the rows before the query closes.
    FModel->SetQuery(nullptr);
    qrySql.Close();
}

int TSqlForm::RunningCount()
{
    return g_running;
}

void TSqlForm::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        TApp::AppException(e);
    }
}

void TSqlForm::SetDBObject(TDBObjectFactory *side)
{
    FSide = side;
    TUniConnection *connection = side ? side->GetConnection() : nullptr;
    FModel->SetQuery(nullptr);
    qrySql.Close();
    qrySql.SetConnection(connection);
    scrSql.SetConnection(connection);
    qrySql.SpecificOptions().SetValues(QStringLiteral("FetchAll"), QStringLiteral("False"));
    // Fixed-length texts keep their trailing blanks; edits of an Access side
    // are written at once (no cached updates).
    qrySql.Options().TrimFixedChar = false;
}

void TSqlForm::SetSqlText(const QString &text)
{
    QString sql = text;
    static const QString prefix = QStringLiteral("select * from [");
    if (FSide && FSide->GetDBType() == AccessKind && sql.startsWith(prefix)) {
        // The prefix ends in the bracket, so open is its place (14). The text select * from
        // [Orders] where Id=1 becomes select * from Orders where Id=1; an empty or unclosed name
        // stays as it is.
        const int open = int(prefix.size()) - 1;
        const int close = int(sql.indexOf(QLatin1Char(']'), open));
        // Only a plain word loses its brackets: "[Order Details]" needs them.
        if (close > open && isPlainName(sql.mid(open + 1, close - open - 1)))
            sql = sql.left(open) + sql.mid(open + 1, close - open - 1) + sql.mid(close + 1);
    }
    ui->edtSql->setPlainText(sql);
}

QString TSqlForm::SqlText() const
{
    return ui->edtSql->toPlainText();
}

// The editor is changed only after the file was opened; a failed open throws and leaves its text
// alone.
void TSqlForm::LoadSqlFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    ui->edtSql->setPlainText(DecodeTextBytes(f.readAll()));
}

void TSqlForm::RunSql()
{
    actRunSqlExecute();
}

int TSqlForm::RunModal()
{
    // The window may have been made as a child, so it is turned into a top-level dialog before it
    // is placed.
    hide();
    setParent(nullptr);
    setWindowFlags(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    if (!isVisible())
        resize(900, 620);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Runs before the window is shown, so showCount paints nothing early here. The call is not
    // guarded: an exception goes to the caller, and the window does not open.
    RunSql();
    QEventLoop loop;
    // The loop lives on this stack; closeEvent ends it through the pointer, which is cleared
    // before the loop is gone.
    FModalLoop = &loop;
    show();
    loop.exec();
    FModalLoop = nullptr;
    return mrOk;
}

QString TSqlForm::StatusText() const
{
    return FStatus->text();
}

void TSqlForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!FShown) {
        FShown = true;
        ui->edtSql->setFocus();
    }
}

void TSqlForm::closeEvent(QCloseEvent *event)
{
    // A close can arrive in the middle of a statement, since events are handled meanwhile; closing
    // then would take the query away from under it.
    if (FRunning) {
        event->ignore();
        ShowMessage(RunningText, this);
        return;
    }
    FModel->SetQuery(nullptr);
    qrySql.Close();
    event->accept();
    if (FModalLoop)
        FModalLoop->quit();
}

// ---------------------------------------------------------------------------
// Running

QString TSqlForm::runText() const
{
    const QTextCursor cursor = ui->edtSql->textCursor();
    QString text = cursor.hasSelection() ? cursor.selectedText() : ui->edtSql->toPlainText();
    // The editor's selection separates lines with the paragraph separator.
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    return text;
}

void TSqlForm::showGrid(bool grid)
{
    ui->pnlGrid->setVisible(grid);
    ui->pnlInfo->setVisible(!grid);
}

void TSqlForm::setInfoRed(bool red)
{
    QPalette p = ui->memInfo->palette();
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::black));
    ui->memInfo->setPalette(p);
}

void TSqlForm::addInfo(const QString &line)
{
    ui->memInfo->appendPlainText(line);
}

void TSqlForm::actRunSqlExecute()
{
    // Events handled during a run can bring a second call here.
    if (FRunning) {
        ShowMessage(RunningText, this);
        return;
    }
    TRunningFlag running(FRunning);
    ui->actRunSql->setEnabled(false);
    struct TEnableRun
    {
        QAction *Action;
        ~TEnableRun() { Action->setEnabled(true); }
    } enableRun{ui->actRunSql};

    FElapsed = 0;
    FTotal = 0;
    QElapsedTimer start;
    start.start();
    FStatus->clear();
    ui->memInfo->setPlainText(QStringLiteral("Executing..."));
    setInfoRed(false);
    const QString sql = runText();
    bool useRecordCount = FSide && FSide->GetDictionary() && FSide->GetDictionary()->CanUseRecordCount(sql);
    TExecuteResult result;
    {
        // The window answers while a statement waits for a lock or runs
        // long (the grid holds no query meanwhile; Run and closing are
        // refused while FRunning).
        const TLiveStatements live;
        // Runs at most twice: execute returns Again only while useRecordCount is true, and sets it
        // to false before doing so.
        do
            result = execute(sql, useRecordCount);
        while (result == TExecuteResult::Again);
    }
    // The first line ("Executing..." or the running count) goes.
    QTextCursor first(ui->memInfo->document());
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // Takes the line break along, so that messages added below it move up to the top.
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    first.removeSelectedText();
    if (result == TExecuteResult::Cancelled) {
        ui->memInfo->clear();
        return;
    }
    // A query left open with columns goes to the grid. Everything else, a failed open included,
    // ends in the message panel with the affected total and the time.
    if (qrySql.Active() && qrySql.FieldCount() > 0) {
        // The model needs the query before findEditTarget can name the key, and the key must be
        // set before any row is read.
        FModel->SetQuery(&qrySql);
        findEditTarget();  // before the first rows are read: they may be read again by key
        FModel->fetchMore(QModelIndex());
        showGrid(true);
        ui->SqlGrid->resizeColumnsToContents();
        // Columns wider than 200 pixels after the fit to contents are cut back to that width.
        for (int c = 0; c < FModel->columnCount(); ++c)
            if (ui->SqlGrid->columnWidth(c) > 200)
                ui->SqlGrid->setColumnWidth(c, 200);
        QString status;
        if (useRecordCount && showCount())
            status = IntToStr(qrySql.RecordCount()) + QStringLiteral(" record(s)  ");
        FStatus->setText(status + FloatToStr(double(start.elapsed()) / 1000.0) + QStringLiteral(" second(s)"));
        return;
    }
    FElapsed = int(start.elapsed());
    showGrid(false);
    addInfo(IntToStr(FTotal) + QStringLiteral(" Affected"));
    addInfo(FloatToStr(double(FElapsed) / 1000.0) + QStringLiteral(" seconds. "));
}

bool TSqlForm::showCount()
{
    // Counting a select takes about as long as reading it through: the first
    // page is painted before, and the grid grows to the count after.
    if (isVisible()) {
        // Pending layout work is done first, so that repaint, which draws at once, shows the grid
        // at its new size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        repaint();
    }
    // RecordCount is asked for with the option on; execute left it off so that opening did not
    // wait for the count.
    qrySql.Options().QueryRecCount = true;
    try {
        int count = 0;
        {
            // The window answers while the count runs; the grid keeps the
            // rows it has until the count is in.
            const TLiveStatements live;
            // The model is held while events run during the count, and the guard releases it at
            // the end of this block, also on an exception, before the count is set.
            FModel->SetHeld(true);
            const auto release = qScopeGuard([this] { FModel->SetHeld(false); });
            count = qrySql.RecordCount();
        }
        FModel->SetRowCount(count);
        return true;
    } catch (const std::exception &) {
        // The rows open but cannot be counted: they are counted as the grid
        // reads them.
        qrySql.Options().QueryRecCount = false;
        return false;
    }
}

// Runs the text once. Cancelled means that a prompt was refused and nothing was executed; Again
// asks for another run without a record count; Done covers success and a failed open, whose
// message is already in the panel.
TSqlForm::TExecuteResult TSqlForm::execute(const QString &sql, bool &useRecordCount)
{
    FModel->SetQuery(nullptr);
    qrySql.Close();
    TLog::GetLogger(QStringLiteral("Global"))->Debug(sql);
    TWaitCursor wait(ui->edtSql->viewport());
    setInfoRed(false);
    showGrid(false);

    FRunLines = sql.split(QLatin1Char('\n'));
    FParser->ParseDefines();
    FParser->Substitute();
    scrSql.SetSQL(FParser->ExecutableText());
    for (TScriptMacro &macro : scrSql.Macros()) {
        QString value;
        if (!FParser->PromptValue(macro.Name, value, this))
            return TExecuteResult::Cancelled;
        // A blank answer leaves the reference as written; it never vanishes
        // from the statement.
        macro.Value = value;
    }
    // The kind of statement is decided after the macro values are in, because a value may supply
    // the first word. Text that still starts with a comment is not seen as a select and goes to
    // the script.
    const QString expanded = scrSql.ExpandedSQL();
    const QString t = Trim(expanded).toLower();
    qrySql.Options().QueryRecCount = useRecordCount;
    if (!t.startsWith(QLatin1String("select")) && !t.startsWith(QLatin1String("pragma"))) {
        scrSql.Execute();
        return TExecuteResult::Done;
    }
    qrySql.SetSQL(expanded);
    if (t.startsWith(QLatin1String("pragma")) || expanded.toLower().contains(QLatin1String(" pivot")))
        useRecordCount = false;
    // Counted once the first rows are on the screen (showCount).
    qrySql.Options().QueryRecCount = false;
    try {
        qrySql.Open();
    } catch (const std::exception &e) {
        const QString message = Trim(ExceptionMessage(e));
        // On this message the open is tried once more; a second failure is not caught here and
        // leaves through the caller.
        if (message == QLatin1String("Invalid expression")) {
            qrySql.Open();
            return TExecuteResult::Done;
        }
        // These messages end counting for this run, and the caller starts the text over without
        // it.
        if (useRecordCount && (message.startsWith(QLatin1String("23")) ||
                               message.startsWith(QLatin1String("Cannot access field 'count(*)' as type Integer")))) {
            useRecordCount = false;
            return TExecuteResult::Again;
        }
        addInfo(ExceptionMessage(e));
        setInfoRed(true);
        showGrid(false);
    }
    return TExecuteResult::Done;
}

// Adds up the rows changed by the script's statements. With inserts of one row each the panel is
// renewed at 1000, 2000 and so on; handling events there lets it be painted.
void TSqlForm::scrSqlAfterExecute(int rowsAffected, bool returnedRows)
{
    if (returnedRows || rowsAffected <= 0)
        return;
    FTotal += rowsAffected;
    if (FTotal % 1000 == 0) {
        ui->memInfo->setPlainText(QStringLiteral("Executing... ") + IntToStr(FTotal) + QStringLiteral(" Affected"));
        QCoreApplication::processEvents();
    }
}

void TSqlForm::scrSqlError(const Exception &error, TErrorAction &action)
{
    addInfo(error.Message);
    addInfo(QString());
    setInfoRed(true);
    action = eaAbort;
}

void TSqlForm::qrySqlOnUpdateError(const QString &message)
{
    // The grid hides the message panel, so the refusal is shown in a box.
    ShowError(message, this);
}

// Names the table and key for edits when the select reads one table and shows one of that table's
// unique columns. Every earlier return names no target.
void TSqlForm::findEditTarget()
{
    const TSingleTable single = singleTableOf(qrySql.SQL());
    const QString &table = single.Table;
    if (table.isEmpty() || !FSide || !FSide->GetDictionary())
        return;
    std::unique_ptr<TStringList> keys;
    try {
        keys = FSide->GetDictionary()->GetUniqueColumns(QString(), table);
    } catch (const std::exception &) {
        return;  // not a table of the database (a view, a query): read-only
    }
    // The dictionary's order decides: with unique columns Id and Code and a result of Code, Name,
    // the second key matches at column 0.
    for (int k = 0; keys && k < keys->Count(); ++k)
        for (int c = 0; c < qrySql.FieldCount(); ++c)
            if (qrySql.Fields(c)->FieldName().compare((*keys)[k], Qt::CaseInsensitive) == 0) {
                FModel->SetEditTarget(qrySql.Connection(), table, c, single.Columns);
                return;
            }
}

// ---------------------------------------------------------------------------
// The other handlers

void TSqlForm::actClearExecute()
{
    ui->edtSql->clear();
}

void TSqlForm::actCopyGridExecute()
{
    ui->SqlGrid->setCursor(Qt::WaitCursor);
    struct TRestore
    {
        QWidget *Grid;
        ~TRestore() { Grid->unsetCursor(); }
    } restore{ui->SqlGrid};
    ui->SqlGrid->CopySelection();
}

void TSqlForm::actPasteGridExecute()
{
    // A grid that cannot be edited says so through the model's refusal.
    const QModelIndex index = ui->SqlGrid->currentIndex();
    if (index.isValid())
        FModel->setData(index, QApplication::clipboard()->text());
}

void TSqlForm::loadFile(const QString &fileName)
{
    // Throws if the file cannot be opened, so such a file does not enter the recent list.
    LoadSqlFile(fileName);
    FMruList->AddFile(fileName);
}

void TSqlForm::tbLoadClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Open;
    request.Filter = SqlFilter;
    request.DefaultExt = QStringLiteral("sql");
    const QString file = PromptForFileName(request, this);
    if (!file.isEmpty())
        loadFile(file);
}

void TSqlForm::fillRecentMenu()
{
    FRecentMenu->clear();
    for (const QString &file : FMruList->Items()) {
        QString shown = file;
        // A menu takes a single & as the mark of a shortcut letter, so it is doubled in the copy
        // shown; the real path is captured for loading.
        QAction *a = FRecentMenu->addAction(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(file);
        connect(a, &QAction::triggered, this, [this, file] { guarded([this, file] { loadFile(file); }); });
    }
}

void TSqlForm::tbSaveClick()
{
    if (ui->edtSql->toPlainText().isEmpty())
        return;
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Save;
    request.Filter = SqlFilter;
    request.DefaultExt = QStringLiteral("sql");
    const QString file = PromptForFileName(request, this);
    if (file.isEmpty())
        return;
    QString text = ui->edtSql->toPlainText();
    // The saved text ends in a line feed, while the editor's own text is left unchanged.
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    // Whole or not at all: a failed write leaves the old file as it was. A
    // folder that cannot be written is the user's to put right: a plain
    // message, no report.
    try {
        WriteWholeFile(file, text.toUtf8());
    } catch (const std::exception &e) {
        QString why = ExceptionMessage(e);
        if (!why.endsWith(QLatin1Char('.')))
            why += QLatin1Char('.');
        throw EUserFailure(why + QStringLiteral(" The SQL text was not saved: choose a folder you may write to."));
    }
    FMruList->AddFile(file);
    ShowMessage(QStringLiteral("Sql File \"") + file + QStringLiteral("\" Saved"), this);
}

void TSqlForm::btnWrapClick()
{
    ui->edtSql->setLineWrapMode(ui->btnWrap->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TSqlForm::Font1Click()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, ui->SqlGrid->font(), this);
    if (ok)
        ui->SqlGrid->setFont(font);
}

void TSqlForm::dbnvgr1Click(int button)
{
    const int rows = FModel->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = ui->SqlGrid->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    int row = current.isValid() ? current.row() : 0;
    switch (button) {
    case 0:
        row = 0;
        break;
    case 1:
        row = std::max(row - 1, 0);
        break;
    case 2:
        // On the last row read the next page is fetched first: with 100 rows read and the cursor
        // on row 99, the move goes to 100, or stays on 99 when no more come.
        if (row + 1 >= FModel->rowCount())
            FModel->fetchMore(QModelIndex());
        row = std::min(row + 1, FModel->rowCount() - 1);
        break;
    case 3:
        // The last row is known only once every row is accounted for, so the model is told to
        // fetch all.
        FModel->FetchAll();
        row = FModel->rowCount() - 1;
        break;
    default:
        // Post: an edit still open in the grid is written now.
        ui->SqlGrid->PostEdit();
        return;
    }
    ui->SqlGrid->setCurrentIndex(FModel->index(row, column));
}

// Opens the text viewer for memo and binary cells; a click on a cell of another type, or without a
// field, does nothing here.
void TSqlForm::SqlGridCellClick(const QModelIndex &index)
{
    const TField *field = FModel->Field(index.column());
    if (!field)
        return;
    const TFieldType type = field->DataType();
    // A memo's whole text; bytes as upper-case hex pairs.
    if (IsMemoFieldType(type) || TSqlQueryModel::IsBinaryType(type))
        FTextViewer->ShowText(FModel->data(index, TSqlQueryModel::CopyRole).toString());
}
