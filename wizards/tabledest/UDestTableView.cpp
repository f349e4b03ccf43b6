/*
 * Keeps the table list, the update keys and the load type in step with each other and with the
 * target dictionary. FSchemaName decides which tables and columns are read; choosing a table
 * refills the update keys, and choosing a load type shows or hides them. The Select methods apply
 * a choice made by code, and the change handlers bring the dependent controls up to date before
 * they report to listeners. A table made through the dialog takes the same path: the list is read
 * again, the table selected, the change reported.
 */
#include "wizards/tabledest/UDestTableView.h"

#include "wizards/frame/UControlEvents.h"
#include "platform/rtl/Classes.h"
#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBConvertApp.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "database/UDestTableCreator.h"
#include "wizards/models/UDestTableOptions.h"
#include "wizards/tabledest/UDestTableUIPackage.h"
#include "wizards/sides/UTableDataViewer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace {

// An empty combo box given items selects the first of them; the choice must
// stay the user's (an unnoticed first table or update key would pass the
// page's checks).
void FillWithoutChoice(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    // The getters read the combo box's text, not its index, so an editable box must lose its text
    // too or it would still seem to hold a choice.
    if (combo->isEditable())
        combo->clearEditText();
}

void SelectIgnoringCase(QComboBox *combo, const QString &name)
{
    // An empty name means no choice and is not looked up. Otherwise case is ignored and the first
    // match in list order wins: "ORDERS" selects "orders".
    const int index = name.isEmpty() ? -1 : combo->findText(name, Qt::MatchFixedString);
    combo->setCurrentIndex(index);
    if (index < 0 && combo->isEditable())
        combo->clearEditText();
}

} // namespace

TDestTableView::TDestTableView(TDestTableUIPackage *uiPart)
    : FTableCombo(uiPart->cbbDestTable), FNewTableButton(uiPart->btnNewTable), FRefreshButton(uiPart->btnRefreshTables),
      FLoadTypeCombo(uiPart->cbbLoadType), FUpdateKeyLabel(uiPart->lblUpdateKey), FUpdateKeyCombo(uiPart->cbbUpdateKey),
      FDictionary(&RequireTargetDBSide().RequireDictionary())
{
    HookEvent(FNewTableButton, ClickEvent, [this](QObject *sender) { NewTableClick(sender); });
    HookEvent(FRefreshButton, ClickEvent, [this](QObject *sender) { RefreshTablesClick(sender); });
    HookEvent(FTableCombo, ChangeEvent, [this](QObject *sender) { TableChange(sender); });
    HookEvent(FLoadTypeCombo, ChangeEvent, [this](QObject *sender) { LoadTypeChange(sender); });
    HookEvent(FUpdateKeyCombo, ChangeEvent, [this](QObject *sender) { DoChange(sender); });
    if (uiPart->btnShowTableData)
        HookEvent(uiPart->btnShowTableData, ClickEvent, [this](QObject *sender) { ShowTableData(sender); });
    if (uiPart->btnShowTableCount)
        HookEvent(uiPart->btnShowTableCount, ClickEvent, [this](QObject *sender) { ShowTableCount(sender); });
    AddEvent(FNewTableButton, ClickEvent);
    AddEvent(FRefreshButton, ClickEvent);
    AddEvent(FTableCombo, ChangeEvent);
    AddEvent(FLoadTypeCombo, ChangeEvent);
    AddEvent(FUpdateKeyCombo, ChangeEvent);
    // The dictionary's default schema holds until SetSchema names another, and it must be set
    // before the first table list is read.
    FSchemaName = FDictionary->GetDefaultSchemaName();
    RefreshTableList();
}

TDestTableView::~TDestTableView() = default;

void TDestTableView::SetSourceOptions(TSourceOptions *sourceOptions)
{
    // Kept here because the creator may not exist yet; Creator() hands it over when it makes one,
    // and an existing creator is told at once.
    FSourceOptions = sourceOptions;
    if (FCreator)
        FCreator->SetSourceOptions(sourceOptions);
}

void TDestTableView::RefreshTableList()
{
    FillWithoutChoice(FTableCombo, FDictionary->GetTableNames(FSchemaName)->ToStringList());
}

void TDestTableView::SetSchema(const QString &name)
{
    // The comparison is exact, and an unchanged name does not read the tables again;
    // RefreshTableList does that on demand.
    if (name == FSchemaName)
        return;
    FSchemaName = name;
    // Read before the refill, which clears it. With "orders" chosen, a new schema that has
    // "Orders" keeps the choice, and one without it leaves none.
    const QString table = FTableCombo->currentText();
    RefreshTableList();
    SelectTable(table);
}

QString TDestTableView::GetTableName() const
{
    return FTableCombo->currentText();
}

QString TDestTableView::GetLoadType() const
{
    return FLoadTypeCombo->currentText();
}

QString TDestTableView::GetUpdateKey() const
{
    return FUpdateKeyCombo->currentText();
}

void TDestTableView::SelectTable(const QString &name)
{
    SelectIgnoringCase(FTableCombo, name);
    // This also drops the chosen update key, so a key has to be selected after the table.
    FillUpdateKeys();
}

void TDestTableView::SelectLoadType(const QString &name)
{
    SelectIgnoringCase(FLoadTypeCombo, name);
    ShowUpdateKey();
}

void TDestTableView::SelectUpdateKey(const QString &name)
{
    SelectIgnoringCase(FUpdateKeyCombo, name);
}

void TDestTableView::SelectTableAndNotify(const QString &name)
{
    SelectTable(name);
    if (FTableCombo->currentIndex() >= 0)
        DoChange(FTableCombo);
}

void TDestTableView::FillUpdateKeys()
{
    QStringList keys;
    const QString table = GetTableName();
    if (!table.isEmpty()) {
        // Unique columns lead the list and are not repeated: with "email" unique and the fields
        // "id", "email", "name" the keys are "email", "id", "name". Without a table the list ends
        // up empty.
        keys = FDictionary->GetUniqueColumns(FSchemaName, table)->ToStringList();
        for (const QString &field : FDictionary->GetFieldNames(FSchemaName, table)->ToStringList())
            if (!keys.contains(field))
                keys << field;
    }
    FillWithoutChoice(FUpdateKeyCombo, keys);
}

void TDestTableView::ShowUpdateKey()
{
    // Hiding the box does not clear it, so a key chosen earlier is there again when the load type
    // next needs one.
    const bool visible = TDestTableOptions::NeedsUpdateKey(GetLoadType());
    FUpdateKeyLabel->setVisible(visible);
    FUpdateKeyCombo->setVisible(visible);
}

void TDestTableView::NewTableClick(QObject *)
{
    if (!HasCreateTableCommandMaker()) {
        ShowError(QStringLiteral("The create-table dialog is not available."), Page());
        return;
    }
    bool created = false;
    QString tableName;
    // What goes wrong before or around the dialog (the source's columns
    // cannot be read, the target cannot be reached) is said here: left to
    // the application's handler, the click would seem to do nothing.
    try {
        TDestTableCreator &creator = Creator();
        // The creator outlives the click and the schema may have changed since the last one, so it
        // is set each time.
        creator.DestSchema = FSchemaName;
        created = creator.Execute();
        tableName = creator.GetTableName();
    } catch (const EAbort &) {
        // Caught ahead of the general handler, so an abort ends the click without a message.
        return;
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("A new table could not be made: ") + ExceptionMessage(e), Page());
        return;
    }
    if (!created)
        return;
    // The combo box does not know the new table until the list is read again, so selecting comes
    // second. The report comes last, when listeners can already read the table and its keys.
    RefreshTableList();
    SelectTable(tableName);
    DoChange(FNewTableButton);
}

void TDestTableView::RefreshTablesClick(QObject *)
{
    // The name has to be read before the refill clears it; a table that has since gone leaves the
    // box without a choice.
    const QString table = GetTableName();
    RefreshTableList();
    SelectTable(table);
}

void TDestTableView::ShowTableData(QObject *)
{
    ShowTargetData(false);
}

void TDestTableView::ShowTableCount(QObject *)
{
    ShowTargetData(true);
}

// In the main window's query window, which stays open beside the wizard.
void TDestTableView::ShowTargetData(bool count)
{
    const QString table = GetTableName();
    if (table.isEmpty())
        return;
    TTableDataViewer *viewer = TableDataViewer();
    if (!viewer) {
        ShowMessage(QStringLiteral("No query window is available here."), FTableCombo->window());
        return;
    }
    viewer->ViewTargetTableData(count ? FDictionary->GetCountSql(FSchemaName, table)
                                      : FDictionary->GetSelectAllSql(FSchemaName, table));
}

bool TDestTableView::Validate()
{
    // Trimmed for the check only: a name of blanks is refused, but GetTableName returns the text
    // as it stands.
    if (Trim(GetTableName()).isEmpty())
        return Refuse(QStringLiteral("select table name"), FTableCombo);
    if (Trim(GetLoadType()).isEmpty())
        return Refuse(QStringLiteral("select load type"), FLoadTypeCombo);
    // An empty key is refused only for a load type that needs one, so the hidden box cannot block
    // the page.
    if (TDestTableOptions::NeedsUpdateKey(GetLoadType()) && GetUpdateKey().isEmpty())
        return Refuse(QStringLiteral("select update key"), FUpdateKeyCombo);
    return true;
}

void TDestTableView::TableChange(QObject *sender)
{
    FillUpdateKeys();
    DoChange(sender);
}

void TDestTableView::LoadTypeChange(QObject *sender)
{
    ShowUpdateKey();
    DoChange(sender);
}

TDestTableCreator &TDestTableView::Creator()
{
    if (!FCreator) {
        // The target's dictionary, type and executor and the source's dictionary are taken on the
        // first call and stay with the creator for the life of the view.
        TDBSide &target = RequireTargetDBSide();
        FCreator = std::make_unique<TDestTableCreator>(&target.RequireDictionary(), target.DBType,
                                                       &target.RequireSqlExecutor(),
                                                       &RequireSourceDBSide().RequireDictionary());
        FCreator->SetSourceOptions(FSourceOptions);
    }
    return *FCreator;
}

QWidget *TDestTableView::Page() const
{
    // QWidget::window() gives the top-level window that holds the combo box, which serves as the
    // parent of the messages.
    return FTableCombo->window();
}

// Returns false every time, so a check in Validate can show its message and fail in one statement.
bool TDestTableView::Refuse(const QString &text, QWidget *focus) const
{
    ShowMessage(text, Page());
    focus->setFocus();
    return false;
}
