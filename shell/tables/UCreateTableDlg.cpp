/*
 * Lets the user design a table in two grids, one of columns and one of indexes, and has the bound
 * table creator build its SQL or create it. A design comes in through FillFromFieldList or
 * FillFromTableInfo, is edited in the cells and goes out through GridsToTableInfo, which gives
 * ShowSql and CreateTable a fresh TTableInfo. The cells hold the design itself; FAutoDetectedTypes
 * only remembers the types filled in, so that the type mode can return to them. A creator must be
 * set before the dialog is filled, validated or given a new column, since Creator raises without
 * one.
 */
#include "shell/tables/UCreateTableDlg.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "shell/tables/UComboBoxDelegate.h"
#include "database/UDBDictionary.h"
#include "database/UDBObjectFactory.h"
#include "shell/tables/UShellGuard.h"
#include "platform/gui/USqlHighlighter.h"
#include "shell/tables/USqlMessageForm.h"
#include "database/UTableCreator.h"
#include "database/UTableInfo.h"
#include "ui_UCreateTableDlg.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// These texts are compared as well as shown: ApplyFieldTypeMode tests the mode against Auto
// Detect, and the index kinds are matched exactly, case included, when a structure is read or
// written.
const QString AutoDetect = QStringLiteral("Auto Detect");
const QString Unique = QStringLiteral("UNIQUE");
const QString NonUnique = QStringLiteral("NON_UNIQUE");

// The lists run in parallel, so names needs an entry for each caption. The name goes into the
// header item's user data, apart from the caption the user sees.
void SetHeader(QTableWidget *grid, const QStringList &captions, const QStringList &names)
{
    grid->setColumnCount(int(captions.size()));
    for (int c = 0; c < captions.size(); ++c) {
        auto *item = new QTableWidgetItem(captions[c]);  // owned by the grid
        item->setData(Qt::UserRole, names[c]);
        grid->setHorizontalHeaderItem(c, item);
    }
}

QTableWidgetItem *TextItem(const QString &text)
{
    return new QTableWidgetItem(text);  // handed to the grid at once
}

QTableWidgetItem *CheckItem(bool checked)
{
    auto *item = new QTableWidgetItem;  // handed to the grid at once
    // The flags leave out Qt::ItemIsEditable, so the cell can be ticked but opens no text editor.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void SetChecked(QTableWidget *grid, int row, int column, bool checked)
{
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString Flag(bool value)
{
    return TTableInfo::FlagText(value);
}

} // namespace

// A cell that was never given an item has a null one in a QTableWidget. It reads as empty text
// here and as unchecked in GridCellChecked, so callers need no test of their own.
QString GridCellText(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

bool GridCellChecked(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item && item->checkState() == Qt::Checked;
}

TCreateTableDlg::TCreateTableDlg(QWidget *parent)
    : QDialog(parent)
    , FUi(std::make_unique<Ui::CreateTableDlg>())
{
    FUi->setupUi(this);
    FMessageForm = new TSqlMessageForm(this);
    FPmChangeView = new QMenu(this);
    FPmChangeView->setObjectName(QStringLiteral("pmChangeView"));
    QAction *viewSql = FPmChangeView->addAction(QStringLiteral("View &SQL"));
    viewSql->setObjectName(QStringLiteral("pmiViewSQL"));
    QAction *viewForm = FPmChangeView->addAction(QStringLiteral("View &Form"));
    viewForm->setObjectName(QStringLiteral("pmiViewForm"));
    FUi->btnChangeView->setMenu(FPmChangeView);
    // The face drops the menu as the arrow does: its key (Alt+V) and Space
    // reach the two views too.
    connect(FUi->btnChangeView, &QToolButton::clicked, FUi->btnChangeView, &QToolButton::showMenu);
    FUi->synSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new TSqlHighlighter(FUi->synSql->document());  // owned by the document
    SetupGrids();

    connect(FUi->OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
    connect(FUi->CancelBtn, &QPushButton::clicked, this, &TCreateTableDlg::CancelBtnClick);
    connect(viewSql, &QAction::triggered, this, [this] { RunGuarded([this] { pmiViewSQLClick(); }); });
    connect(viewForm, &QAction::triggered, this, &TCreateTableDlg::pmiViewFormClick);
    // cellChanged is emitted for items set by code too, not just for the user's edits, which is
    // why the fill methods raise FFilling around their work.
    connect(FUi->grdColumns, &QTableWidget::cellChanged, this, &TCreateTableDlg::grdColumnsAfterEdit);
    connect(FUi->btnInsertColumn, &QToolButton::clicked, this, &TCreateTableDlg::btnInsertColumnClick);
    connect(FUi->btnInsertIndex, &QToolButton::clicked, this, &TCreateTableDlg::btnInsertIndexClick);
    connect(FUi->btnDeleteColumn, &QToolButton::clicked, this, &TCreateTableDlg::btnDeleteColumnClick);
    connect(FUi->btnDeleteIndex, &QToolButton::clicked, this, &TCreateTableDlg::btnDeleteIndexClick);
    connect(FUi->cbbFieldTypeMode, &QComboBox::currentIndexChanged, this,
            &TCreateTableDlg::cbbFieldTypeModeChange);
    ActivatePages();
}

TCreateTableDlg::~TCreateTableDlg() = default;

// The captions must stand in the order of the clm column numbers, since all cell access goes by
// those numbers. Data types get an editable combo, so a type such as one with a length can be
// typed in; index kinds get a fixed list of two.
void TCreateTableDlg::SetupGrids()
{
    QTableWidget *columns = FUi->grdColumns;
    SetHeader(columns,
              {QStringLiteral("Field Name"), QStringLiteral("Data Type"), QStringLiteral("Default "),
               QStringLiteral("Not Null"), QStringLiteral("Primary Key"), QStringLiteral("Auto Increament")},
              {QStringLiteral("clmFieldName"), QStringLiteral("clmDataType"), QStringLiteral("clmDefaultValue"),
               QStringLiteral("clmNotNull"), QStringLiteral("clmPK"), QStringLiteral("clmAutoInc")});
    FTypeDelegate = new TComboBoxDelegate(true, columns);
    columns->setItemDelegateForColumn(clmDataType, FTypeDelegate);
    columns->setColumnWidth(clmFieldName, 180);
    columns->setColumnWidth(clmDataType, 140);
    columns->horizontalHeader()->setStretchLastSection(true);

    QTableWidget *indexes = FUi->grdIndexes;
    SetHeader(indexes, {QStringLiteral("Index Name"), QStringLiteral("Columns"), QStringLiteral("Index Type")},
              {QStringLiteral("clmIndexName"), QStringLiteral("clmColumns"), QStringLiteral("clmIndexType")});
    FIndexTypeDelegate = new TComboBoxDelegate(false, indexes);
    FIndexTypeDelegate->SetItems({Unique, NonUnique});
    indexes->setItemDelegateForColumn(clmIndexType, FIndexTypeDelegate);
    indexes->setColumnWidth(clmIndexName, 180);
    indexes->setColumnWidth(clmColumns, 220);
    indexes->horizontalHeader()->setStretchLastSection(true);
}

void TCreateTableDlg::showEvent(QShowEvent *event)
{
    // Every run starts without a result, so Escape or the close box after an
    // earlier successful run never reports a table created.
    FCreated = false;
    QDialog::showEvent(event);
}

// Besides hiding the row buttons, the flag changes what OK means: OKBtnClick then closes the
// dialog without validating or creating a table.
void TCreateTableDlg::SetViewOnly()
{
    FViewOnly = true;
    FUi->btnInsertColumn->hide();
    FUi->btnDeleteColumn->hide();
    FUi->btnInsertIndex->hide();
    FUi->btnDeleteIndex->hide();
}

// The single way to the creator for the other methods, so a dialog used before SetTableCreator
// raises a readable message instead of following a null pointer.
TTableCreator &TCreateTableDlg::Creator() const
{
    if (!FTableCreator)
        throw Exception(QStringLiteral("The create-table dialog has no table creator."));
    return *FTableCreator;
}

// Fits the form to what the creator supports. Unsupported columns are hidden, not removed, so the
// clm numbers stay valid and GridsToTableInfo still reads their cells. A null creator only clears
// the binding and leaves the form as it was.
void TCreateTableDlg::SetTableCreator(TTableCreator *creator)
{
    FTableCreator = creator;
    if (!creator)
        return;
    FTypeDelegate->SetItems(creator->TypeList());
    QTableWidget *columns = FUi->grdColumns;
    columns->setColumnHidden(clmAutoInc, !creator->SupportsAutoInc());
    columns->setColumnHidden(clmDefaultValue, !creator->SupportsDefaultValue());
    columns->setColumnHidden(clmNotNull, !creator->SupportsNotNull());
    FUi->pcTable->setTabVisible(FUi->pcTable->indexOf(FUi->tsIndexes), creator->SupportsIndexes());
    // Clearing and refilling the combo moves its current index. Without the blocker that would run
    // ApplyFieldTypeMode and overwrite the types already in the grid.
    const QSignalBlocker blocker(FUi->cbbFieldTypeMode);
    FUi->cbbFieldTypeMode->clear();
    FUi->cbbFieldTypeMode->addItem(AutoDetect);
    FUi->cbbFieldTypeMode->addItems(creator->FieldTypeModes());
}

void TCreateTableDlg::SetDictionary(TDBDictionary *dictionary)
{
    const bool schemas = dictionary && dictionary->SupportsSchema();
    FUi->lblSchema->setVisible(schemas);
    FUi->cbbSchema->setVisible(schemas);
    if (!schemas)
        return;
    FUi->cbbSchema->clear();
    FUi->cbbSchema->addItems(dictionary->GetSchemaNames()->ToStringList());
    // The schema list has to be filled before this call, which finds the name among the entries.
    // The dictionary's current schema wins, and its default one serves when that is empty.
    SelectSchema(dictionary->CurrentSchema.isEmpty() ? dictionary->GetDefaultSchemaName()
                                                     : dictionary->CurrentSchema);
}

void TCreateTableDlg::SetTableName(const QString &name)
{
    FUi->edtTableName->setText(Creator().CleanTableName(name));
}

QString TCreateTableDlg::GetTableName() const
{
    return FUi->edtTableName->text();
}

// A name that is not in the list gives index -1, which leaves no schema selected.
void TCreateTableDlg::SelectSchema(const QString &name)
{
    FUi->cbbSchema->setCurrentIndex(FUi->cbbSchema->findText(name));
}

void TCreateTableDlg::ClearGrids()
{
    FUi->grdColumns->setRowCount(0);
    FUi->grdIndexes->setRowCount(0);
}

// Cleans the name, then numbers it until no row of the grid has it, ignoring case. Only rows
// already in the grid count, so a fill must add each row before it asks for the next name: of two
// source fields that clean to "Customer_Name", the second finds the first one's row and gets a
// numbered name within the creator's length limit.
QString TCreateTableDlg::UniqueFieldName(const QString &name) const
{
    QString result = Creator().CleanFieldName(name);
    const QTableWidget &grid = *FUi->grdColumns;
    const auto taken = [&](const QString &candidate) {
        for (int r = 0; r < grid.rowCount(); ++r)
            if (SameText(GridCellText(grid, r, clmFieldName), candidate))
                return true;
        return false;
    };
    while (taken(result))
        result = MakeNumberedName(result, Creator().MaxFieldNameLength(), 4);
    return result;
}

// Appends the row at the end and gives each of its cells an item. The name is taken as it is, so
// callers pass one that UniqueFieldName has made.
void TCreateTableDlg::AddColumnRow(const QString &name, const QString &type, const QString &defaultValue,
                                   bool notNull, bool primaryKey, bool autoIncrement)
{
    QTableWidget *grid = FUi->grdColumns;
    const int row = grid->rowCount();
    grid->insertRow(row);
    grid->setItem(row, clmFieldName, TextItem(name));
    grid->setItem(row, clmDataType, TextItem(type));
    grid->setItem(row, clmDefaultValue, TextItem(defaultValue));
    grid->setItem(row, clmNotNull, CheckItem(notNull));
    grid->setItem(row, clmPK, CheckItem(primaryKey));
    grid->setItem(row, clmAutoInc, CheckItem(autoIncrement));
}

void TCreateTableDlg::AddIndexRow(const QString &name, const QString &columns, const QString &kind)
{
    QTableWidget *grid = FUi->grdIndexes;
    const int row = grid->rowCount();
    grid->insertRow(row);
    grid->setItem(row, clmIndexName, TextItem(name));
    grid->setItem(row, clmColumns, TextItem(columns));
    grid->setItem(row, clmIndexType, TextItem(kind));
}

void TCreateTableDlg::SelectAutoDetect()
{
    // Showing the mode must not apply it: with the signal let through, a change of index would
    // rewrite the type cells that have just been filled.
    const QSignalBlocker blocker(FUi->cbbFieldTypeMode);
    FUi->cbbFieldTypeMode->setCurrentIndex(FUi->cbbFieldTypeMode->findText(AutoDetect));
}

void TCreateTableDlg::ActivatePages()
{
    // Both pages once, so that both grids are laid out.
    FUi->pcTable->setCurrentWidget(FUi->tsIndexes);
    // The columns page is activated last, so it is the one the user sees.
    FUi->pcTable->setCurrentWidget(FUi->tsColumns);
}

// Rebuilds the column grid from lines of the form name=type. An empty or missing list just leaves
// both grids empty, and the index grid stays empty in any case, as a field list carries no
// indexes.
void TCreateTableDlg::FillFromFieldList()
{
    FFilling = true;
    ClearGrids();
    if (FFieldList && !FFieldList->IsEmpty()) {
        for (int i = 0; i < FFieldList->Count(); ++i) {
            const QString line = FFieldList->Strings(i);
            // A line without the separator is a name as a whole. "City" therefore gives the field
            // City with the creator's default type, as does "City=" with its empty type.
            const bool named = line.contains(FFieldList->NameValueSeparator);
            const QString name = UniqueFieldName(named ? FFieldList->Names(i) : line);
            QString type = named ? FFieldList->ValueFromIndex(i) : QString();
            if (type.isEmpty())
                type = Creator().DefaultFieldType();
            // Kept under the name the grid shows, not the source name, because ApplyFieldTypeMode
            // looks the type up by the text of the name cell.
            FAutoDetectedTypes.SetValues(name, type);
            AddColumnRow(name, type, QString(), false, false, false);
        }
        SelectAutoDetect();
        ActivatePages();
    }
    FFilling = false;
}

// Shows an existing structure in the grids. Columns come before indexes because the index lines
// are translated through the names the columns got. The info's own lists are read by source name,
// while the grid and FAutoDetectedTypes use the cleaned one.
void TCreateTableDlg::FillFromTableInfo(const TTableInfo &info)
{
    FFilling = true;
    SelectSchema(info.Schema);
    SetTableName(info.TableName);
    ClearGrids();
    if (!info.Columns.IsEmpty()) {
        // Source name=grid name: the indexes must name the columns as the
        // grid does once cleaning has changed them ("Customer Name" becomes
        // "Customer_Name"), or their statements would name missing columns.
        TStringList renamed;
        for (const QString &column : info.Columns) {
            const QString name = UniqueFieldName(column);
            renamed.Add(column + QLatin1Char('=') + name);
            QString type = info.Types.Values(column);
            if (type.isEmpty())
                type = Creator().DefaultFieldType();
            FAutoDetectedTypes.SetValues(name, type);
            AddColumnRow(name, type, info.Defaults.Values(column), info.IsNotNull(column),
                         info.IsPrimaryKey(column), info.IsAutoIncrement(column));
        }
        SelectAutoDetect();
        for (int i = 0; i < info.IndexColumns.Count(); ++i) {
            const QString name = info.IndexColumns.Names(i);
            const QString kind = info.IndexKinds.Values(name);
            // For example, "Customer Name, City" splits into "Customer Name" and " City". The
            // first is found in renamed and becomes "Customer_Name"; the second is trimmed before
            // the lookup, and a column that is not found there keeps its trimmed text.
            QStringList columns = info.IndexColumns.ValueFromIndex(i).split(QLatin1Char(','));
            for (QString &column : columns) {
                const int line = renamed.IndexOfName(Trim(column));
                column = line < 0 ? Trim(column) : renamed.ValueFromIndex(line);
            }
            // A kind other than the two known texts shows as an empty cell, which GridsToTableInfo
            // later writes as NON_UNIQUE.
            AddIndexRow(name, Creator().AdjustName(columns.join(QLatin1Char(','))),
                        kind == Unique || kind == NonUnique ? kind : QString());
        }
        ActivatePages();
    }
    FFilling = false;
}

// Rewrites the type of each row, including types entered by hand. Any mode but Auto Detect is
// itself the type to use; Auto Detect goes back to the type remembered for the field name now in
// the row.
void TCreateTableDlg::ApplyFieldTypeMode()
{
    const QString mode = FUi->cbbFieldTypeMode->currentText();
    QTableWidget *grid = FUi->grdColumns;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString type = mode != AutoDetect
                                 ? mode
                                 : FAutoDetectedTypes.Values(GridCellText(*grid, r, clmFieldName));
        // setItem deletes the item it replaces. The change it reports is ignored by
        // grdColumnsAfterEdit, which acts on the Not Null column alone.
        grid->setItem(r, clmDataType, TextItem(type));
    }
}

void TCreateTableDlg::cbbFieldTypeModeChange()
{
    ApplyFieldTypeMode();
}

// Leads the user to the faulty cell and then shows the message. The page is switched first, as the
// grid can take the focus only when its page is showing. A row of -1 means the grid as a whole,
// with no cell to select. The result is false throughout, so Validate can return the call
// directly.
bool TCreateTableDlg::Fail(QTableWidget *grid, int row, int column, const QString &message)
{
    FUi->pcTable->setCurrentWidget(grid == FUi->grdColumns ? FUi->tsColumns : FUi->tsIndexes);
    grid->setFocus();
    if (row >= 0)
        grid->setCurrentCell(row, column);
    ShowMessage(message, this);
    return false;
}

// Checks the table name, then the columns, then the indexes, and stops at the first problem, so
// the user sees one message at a time. Names and types are trimmed as in GridsToTableInfo, so what
// is checked is what gets written.
bool TCreateTableDlg::Validate()
{
    TTableCreator &creator = Creator();
    const QString tableName = Trim(FUi->edtTableName->text());
    QString problem = tableName.isEmpty() ? QStringLiteral("Please input Table Name")
                                          : creator.CheckTableName(tableName);
    if (!problem.isEmpty()) {
        FUi->edtTableName->setFocus();
        ShowMessage(problem, this);
        return false;
    }
    QTableWidget *columns = FUi->grdColumns;
    if (columns->rowCount() == 0)
        return Fail(columns, -1, 0, QStringLiteral("No Field, Please add"));
    for (int r = 0; r < columns->rowCount(); ++r) {
        // Messages count rows from 1, while the grid counts them from 0.
        const QString row = QString::number(r + 1);
        const QString name = Trim(GridCellText(*columns, r, clmFieldName));
        const QString type = Trim(GridCellText(*columns, r, clmDataType));
        if (name.isEmpty())
            return Fail(columns, r, clmFieldName, QStringLiteral("Please input Field Name, Row: ") + row);
        problem = creator.CheckFieldName(name);
        if (!problem.isEmpty())
            return Fail(columns, r, clmFieldName, problem + QStringLiteral(" Row: ") + row);
        if (type.isEmpty())
            return Fail(columns, r, clmDataType, QStringLiteral("Please select Data Type, Row: ") + row);
        if (GridCellChecked(*columns, r, clmPK)) {
            for (const QString &nonKey : creator.NonKeyTypes())
                if (SameText(nonKey, type))
                    return Fail(columns, r, clmPK, QStringLiteral("can not set primary key to data type ") + type);
        }
        // The structure's lists look names up ignoring case, as Access does,
        // so "ID" and "id" are one name and would share their lines.
        for (int j = 0; j < r; ++j)
            if (SameText(Trim(GridCellText(*columns, j, clmFieldName)), name))
                return Fail(columns, r, clmFieldName,
                            QStringLiteral("Duplicate column name \"") + name + QStringLiteral("\" at row ") +
                                QString::number(j + 1) + QStringLiteral(" and row ") + row);
    }
    QTableWidget *indexes = FUi->grdIndexes;
    for (int r = 0; r < indexes->rowCount(); ++r) {
        const QString row = QString::number(r + 1);
        const QString name = Trim(GridCellText(*indexes, r, clmIndexName));
        if (name.isEmpty())
            return Fail(indexes, r, clmIndexName, QStringLiteral("Please input Index Name, Row: ") + row);
        problem = creator.CheckIndexName(name);
        if (!problem.isEmpty())
            return Fail(indexes, r, clmIndexName, problem + QStringLiteral(" Row: ") + row);
        if (Trim(GridCellText(*indexes, r, clmColumns)).isEmpty())
            return Fail(indexes, r, clmColumns, QStringLiteral("Please input Columns, Row: ") + row);
        // Comparing with earlier rows alone meets each pair once and names the earlier row first:
        // with A, B, A the check fails at r = 2 and j = 0 and reports row 1 and row 3.
        for (int j = 0; j < r; ++j)
            if (Trim(GridCellText(*indexes, j, clmIndexName)) == name)
                return Fail(indexes, r, clmIndexName,
                            QStringLiteral("Duplicate index name \"") + name + QStringLiteral("\" at row ") +
                                QString::number(j + 1) + QStringLiteral(" and row ") + row);
    }
    return true;
}

// Expects an empty info, since columns and index lines are appended. The properties are stored in
// lists keyed by the trimmed field name, so names must differ for each row to keep its own;
// Validate ensures that before a table is created, while ShowSql takes the grids as they stand.
void TCreateTableDlg::GridsToTableInfo(TTableInfo &info) const
{
    info.Schema = FUi->cbbSchema->currentText();
    info.TableName = Trim(FUi->edtTableName->text());
    const QTableWidget &columns = *FUi->grdColumns;
    for (int r = 0; r < columns.rowCount(); ++r) {
        const QString name = Trim(GridCellText(columns, r, clmFieldName));
        info.Columns.Add(name);
        info.Types.SetValues(name, Trim(GridCellText(columns, r, clmDataType)));
        info.NotNull.SetValues(name, Flag(GridCellChecked(columns, r, clmNotNull)));
        info.PrimaryKey.SetValues(name, Flag(GridCellChecked(columns, r, clmPK)));
        info.AutoIncrement.SetValues(name, Flag(GridCellChecked(columns, r, clmAutoInc)));
        info.Defaults.SetValues(name, Trim(GridCellText(columns, r, clmDefaultValue)));
    }
    const QTableWidget &indexes = *FUi->grdIndexes;
    for (int r = 0; r < indexes.rowCount(); ++r) {
        const QString name = Trim(GridCellText(indexes, r, clmIndexName));
        info.IndexColumns.Add(name + QLatin1Char('=') + Trim(GridCellText(indexes, r, clmColumns)));
        // Only the exact text UNIQUE makes a unique index; an empty cell counts as NON_UNIQUE.
        info.IndexKinds.SetValues(name, GridCellText(indexes, r, clmIndexType) == Unique ? Unique : NonUnique);
    }
}

// Hands the design to the creator and shows the outcome with its SQL, for a refused table as well
// as a created one. An exception skips the message form and goes on to the caller.
bool TCreateTableDlg::CreateTable()
{
    TTableCreator &creator = Creator();
    TTableInfo info;
    GridsToTableInfo(info);
    bool created = false;
    try {
        created = creator.CreateTable(&info);
    } catch (...) {
        // The info is a local variable, so the creator must let go of it on this path as well as
        // the normal one, or it would keep a pointer to a destroyed object.
        creator.SetTableInfo(nullptr);
        throw;
    }
    creator.SetTableInfo(nullptr);
    FMessageForm->SetMessage(created ? QStringLiteral("Table created.") : QStringLiteral("Table create failed."),
                              false);
    FMessageForm->SetSql(creator.GetSqlText());
    FMessageForm->exec();
    return created;
}

void TCreateTableDlg::ShowSql()
{
    TTableCreator &creator = Creator();
    TTableInfo info;
    GridsToTableInfo(info);
    // The creator holds the address of a local here, so it is detached again both after a failure
    // and after BuildSql. The text is fetched from the creator afterwards, when the info is no
    // longer needed.
    creator.SetTableInfo(&info);
    try {
        creator.BuildSql();
    } catch (...) {
        creator.SetTableInfo(nullptr);
        throw;
    }
    creator.SetTableInfo(nullptr);
    FUi->synSql->setPlainText(creator.GetSqlText());
}

void TCreateTableDlg::OKBtnClick()
{
    if (FViewOnly) {
        accept();
        return;
    }
    // Cleared before the checks, so a failed validation or an exception from CreateTable leaves no
    // table reported. Unless the table was created the dialog stays open, and the user can correct
    // the design and press OK again.
    FCreated = false;
    if (!Validate())
        return;
    FCreated = CreateTable();
    if (FCreated)
        accept();
}

void TCreateTableDlg::CancelBtnClick()
{
    FCreated = false;
    reject();
}

// Builds the SQL anew from the grids each time this view is chosen. The text is for reading: OK
// creates the table from the grids whichever view is showing.
void TCreateTableDlg::pmiViewSQLClick()
{
    FUi->btnChangeView->setText(QStringLiteral("&View SQL"));
    FUi->pnlDesign->hide();
    FUi->pnlSql->show();
    ShowSql();
}

void TCreateTableDlg::pmiViewFormClick()
{
    FUi->btnChangeView->setText(QStringLiteral("&View Form"));
    FUi->pnlDesign->show();
    FUi->pnlSql->hide();
}

// A column that may be null can be neither primary key nor auto-increment, so clearing Not Null
// clears both. The two SetChecked calls come back here through cellChanged and return at once, as
// their column is not clmNotNull.
void TCreateTableDlg::grdColumnsAfterEdit(int row, int column)
{
    if (FFilling || column != clmNotNull || GridCellChecked(*FUi->grdColumns, row, clmNotNull))
        return;
    SetChecked(FUi->grdColumns, row, clmPK, false);
    SetChecked(FUi->grdColumns, row, clmAutoInc, false);
}

int TCreateTableDlg::InsertRow(QTableWidget *grid)
{
    const int selected = grid->currentRow();
    // The new row goes below the current one, or to the top when the grid is empty or has no
    // current row. With three rows and row 1 current it becomes row 2; with row 2 current it
    // becomes row 3, at the end.
    const int at = grid->rowCount() == 0 || selected < 0 ? 0 : qMin(selected, grid->rowCount() - 1) + 1;
    grid->insertRow(at);
    grid->setCurrentCell(at, 0);
    return at;
}

void TCreateTableDlg::btnInsertColumnClick()
{
    QTableWidget *grid = FUi->grdColumns;
    const int row = InsertRow(grid);
    // A new row shows the first type the list offers, as a new index row shows
    // its first kind: the cell, View SQL and OK then all mean the same type.
    grid->setItem(row, clmFieldName, TextItem(QString()));
    grid->setItem(row, clmDataType, TextItem(NewRowType()));
    grid->setItem(row, clmDefaultValue, TextItem(QString()));
    // FFilling is off here, so this reaches grdColumnsAfterEdit; the key and auto-increment cells
    // have no items yet, and SetChecked passes over them.
    grid->setItem(row, clmNotNull, CheckItem(false));
    grid->setItem(row, clmPK, CheckItem(false));
    grid->setItem(row, clmAutoInc, CheckItem(false));
}

QString TCreateTableDlg::NewRowType() const
{
    const QStringList &types = Creator().TypeList();
    // A creator that lists no types still gives the row a type, its default one.
    return types.isEmpty() ? Creator().DefaultFieldType() : types.first();
}

void TCreateTableDlg::btnInsertIndexClick()
{
    QTableWidget *grid = FUi->grdIndexes;
    const int row = InsertRow(grid);
    grid->setItem(row, clmIndexName, TextItem(QString()));
    grid->setItem(row, clmColumns, TextItem(QString()));
    grid->setItem(row, clmIndexType, TextItem(Unique));
}

// An empty grid is left without a word; the message appears only when there are rows but none is
// current.
void TCreateTableDlg::DeleteRow(QTableWidget *grid, const QString &message)
{
    if (grid->rowCount() == 0)
        return;
    const int row = grid->currentRow();
    if (row < 0) {
        ShowMessage(message, this);
        return;
    }
    grid->removeRow(qMin(row, grid->rowCount() - 1));
}

void TCreateTableDlg::btnDeleteColumnClick()
{
    DeleteRow(FUi->grdColumns, QStringLiteral("Please select the COLUMN you want to delete."));
}

void TCreateTableDlg::btnDeleteIndexClick()
{
    DeleteRow(FUi->grdIndexes, QStringLiteral("Please select the INDEX you want to delete."));
}
