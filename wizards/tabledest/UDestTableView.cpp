#include "wizards/tabledest/UDestTableView.h"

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

const QString ChangeEvent = QStringLiteral("OnChange");
const QString ClickEvent = QStringLiteral("OnClick");

// An empty combo box given items selects the first of them; the choice must
// stay the user's (an unnoticed first table or update key would pass the
// page's checks).
void FillWithoutChoice(QComboBox *Combo, const QStringList &Items)
{
    Combo->clear();
    Combo->addItems(Items);
    Combo->setCurrentIndex(-1);
    if (Combo->isEditable())
        Combo->clearEditText();
}

void SelectIgnoringCase(QComboBox *Combo, const QString &Name)
{
    const int index = Name.isEmpty() ? -1 : Combo->findText(Name, Qt::MatchFixedString);
    Combo->setCurrentIndex(index);
    if (index < 0 && Combo->isEditable())
        Combo->clearEditText();
}

} // namespace

TDestTableView::TDestTableView(TDestTableUIPackage *UIPart)
    : FTableCombo(UIPart->cbbDestTable), FNewTableButton(UIPart->btnNewTable), FRefreshButton(UIPart->btnRefreshTables),
      FLoadTypeCombo(UIPart->cbbLoadType), FUpdateKeyLabel(UIPart->lblUpdateKey), FUpdateKeyCombo(UIPart->cbbUpdateKey),
      FDictionary(&RequireTargetDBSide().RequireDictionary())
{
    HookEvent(FNewTableButton, ClickEvent, [this](QObject *Sender) { NewTableClick(Sender); });
    HookEvent(FRefreshButton, ClickEvent, [this](QObject *Sender) { RefreshTablesClick(Sender); });
    HookEvent(FTableCombo, ChangeEvent, [this](QObject *Sender) { TableChange(Sender); });
    HookEvent(FLoadTypeCombo, ChangeEvent, [this](QObject *Sender) { LoadTypeChange(Sender); });
    HookEvent(FUpdateKeyCombo, ChangeEvent, [this](QObject *Sender) { DoChange(Sender); });
    if (UIPart->btnShowTableData)
        HookEvent(UIPart->btnShowTableData, ClickEvent, [this](QObject *Sender) { ShowTableData(Sender); });
    if (UIPart->btnShowTableCount)
        HookEvent(UIPart->btnShowTableCount, ClickEvent, [this](QObject *Sender) { ShowTableCount(Sender); });
    AddEvent(FNewTableButton, ClickEvent);
    AddEvent(FRefreshButton, ClickEvent);
    AddEvent(FTableCombo, ChangeEvent);
    AddEvent(FLoadTypeCombo, ChangeEvent);
    AddEvent(FUpdateKeyCombo, ChangeEvent);
    FSchemaName = FDictionary->GetDefaultSchemaName();
    RefreshTableList();
}

TDestTableView::~TDestTableView() = default;

void TDestTableView::SetSourceOptions(TSourceOptions *SourceOptions)
{
    FSourceOptions = SourceOptions;
    if (FCreator)
        FCreator->SetSourceOptions(SourceOptions);
}

void TDestTableView::RefreshTableList()
{
    FillWithoutChoice(FTableCombo, FDictionary->GetTableNames(FSchemaName)->ToStringList());
}

void TDestTableView::SetSchema(const QString &Name)
{
    if (Name == FSchemaName)
        return;
    FSchemaName = Name;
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

void TDestTableView::SelectTable(const QString &Name)
{
    SelectIgnoringCase(FTableCombo, Name);
    FillUpdateKeys();
}

void TDestTableView::SelectLoadType(const QString &Name)
{
    SelectIgnoringCase(FLoadTypeCombo, Name);
    ShowUpdateKey();
}

void TDestTableView::SelectUpdateKey(const QString &Name)
{
    SelectIgnoringCase(FUpdateKeyCombo, Name);
}

void TDestTableView::SelectTableAndNotify(const QString &Name)
{
    SelectTable(Name);
    if (FTableCombo->currentIndex() >= 0)
        DoChange(FTableCombo);
}

void TDestTableView::FillUpdateKeys()
{
    QStringList keys;
    const QString table = GetTableName();
    if (!table.isEmpty()) {
        keys = FDictionary->GetUniqueColumns(FSchemaName, table)->ToStringList();
        for (const QString &field : FDictionary->GetFieldNames(FSchemaName, table)->ToStringList())
            if (!keys.contains(field))
                keys << field;
    }
    FillWithoutChoice(FUpdateKeyCombo, keys);
}

void TDestTableView::ShowUpdateKey()
{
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
        creator.DestSchema = FSchemaName;
        created = creator.Execute();
        tableName = creator.GetTableName();
    } catch (const EAbort &) {
        return;
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("A new table could not be made: ") + ExceptionMessage(e), Page());
        return;
    }
    if (!created)
        return;
    RefreshTableList();
    SelectTable(tableName);
    DoChange(FNewTableButton);
}

void TDestTableView::RefreshTablesClick(QObject *)
{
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
void TDestTableView::ShowTargetData(bool Count)
{
    const QString table = GetTableName();
    if (table.isEmpty())
        return;
    TTableDataViewer *viewer = TableDataViewer();
    if (!viewer) {
        ShowMessage(QStringLiteral("No query window is available here."), FTableCombo->window());
        return;
    }
    viewer->ViewTargetTableData(Count ? FDictionary->GetCountSql(FSchemaName, table)
                                      : FDictionary->GetSelectAllSql(FSchemaName, table));
}

bool TDestTableView::Validate()
{
    if (Trim(GetTableName()).isEmpty())
        return Refuse(QStringLiteral("select table name"), FTableCombo);
    if (Trim(GetLoadType()).isEmpty())
        return Refuse(QStringLiteral("select load type"), FLoadTypeCombo);
    if (TDestTableOptions::NeedsUpdateKey(GetLoadType()) && GetUpdateKey().isEmpty())
        return Refuse(QStringLiteral("select update key"), FUpdateKeyCombo);
    return true;
}

void TDestTableView::TableChange(QObject *Sender)
{
    FillUpdateKeys();
    DoChange(Sender);
}

void TDestTableView::LoadTypeChange(QObject *Sender)
{
    ShowUpdateKey();
    DoChange(Sender);
}

TDestTableCreator &TDestTableView::Creator()
{
    if (!FCreator) {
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
    return FTableCombo->window();
}

bool TDestTableView::Refuse(const QString &Text, QWidget *Focus) const
{
    ShowMessage(Text, Page());
    Focus->setFocus();
    return false;
}
