/*
 * Fills a combo with the tables of one schema, plus its views on request, and reports the chosen
 * name. RefreshTables does the listing from the stored schema name and show-views flag; the
 * constructor calls it once, and SetSchema and SetShowViews call it after storing a new value.
 * ShowTableData uses the same schema name to build its query.
 */
#include "wizards/tablesource/USourceTableView.h"

#include "platform/rtl/Classes.h"
#include "platform/gui/DialogServices.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "wizards/tablesource/USourceTableUIPackage.h"
#include "wizards/sides/UTableDataViewer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

TSourceTableView::TSourceTableView(TSourceTableUIPackage *package)
    : FLabel(package->lblSourceTable), FTableCombo(package->cbbSourceTable),
      FShowDataButton(package->btnShowSourceTableData), FDictionary(&RequireSourceDBSide().RequireDictionary())
{
    // Filling the list must not pick a table on its own.
    FTableCombo->setPlaceholderText(QStringLiteral(" "));
    if (FShowDataButton)
        HookEvent(FShowDataButton, QStringLiteral("OnClick"), [this](QObject *) { ShowTableData(); });
    HookEvent(FTableCombo, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
    // Registers this event for parking while a controller loads, unlike the schema view's events,
    // which stay live.
    AddEvent(FTableCombo, QStringLiteral("OnChange"));
    RefreshTables();
}

TSourceTableView::~TSourceTableView() = default;

void TSourceTableView::RefreshTables()
{
    // Read before the list is cleared, so that the choice can be looked up again in the new one.
    const QString chosen = FTableCombo->currentText();
    // The fallback name is stored, so later refreshes and ShowTableData work with the same schema.
    if (FSchemaName.isEmpty()) {
        FSchemaName = FDictionary->CurrentSchema;
        if (FSchemaName.isEmpty())
            FSchemaName = FDictionary->GetDefaultSchemaName();
    }
    QStringList names;
    if (std::unique_ptr<TStringList> tables = FDictionary->GetTableNames(FSchemaName))
        names << tables->ToStringList();
    if (FShowViews)
        if (std::unique_ptr<TStringList> views = FDictionary->GetViewNames(FSchemaName))
            names << views->ToStringList();
    FTableCombo->clear();
    FTableCombo->addItems(names);
    // A chosen "Orders" is selected again if the new list has it in any letter case; otherwise
    // findText gives -1 and no table stays selected.
    FTableCombo->setCurrentIndex(chosen.isEmpty() ? -1 : FTableCombo->findText(chosen, Qt::MatchFixedString));
}

void TSourceTableView::SetSchema(const QString &name)
{
    // This comparison is case-sensitive: "dbo" after "DBO" lists the tables again.
    if (name == FSchemaName)
        return;
    // An empty name is replaced in RefreshTables by the dictionary's current or default schema.
    FSchemaName = name;
    RefreshTables();
}

void TSourceTableView::SetShowViews(bool value)
{
    if (value == FShowViews)
        return;
    FShowViews = value;
    RefreshTables();
}

QString TSourceTableView::GetTableName() const
{
    return FTableCombo->currentText();
}

void TSourceTableView::SelectTable(const QString &name)
{
    const int index = name.isEmpty() ? -1 : FTableCombo->findText(name, Qt::MatchFixedString);
    FTableCombo->setCurrentIndex(index);
    if (index < 0)
        ShowMessage(QStringLiteral("Source DB Table: \"") + name + QStringLiteral("\" not exists."));
}

void TSourceTableView::ShowTableData()
{
    const QString table = GetTableName();
    if (!FShowDataButton || table.isEmpty())
        return;
    if (TTableDataViewer *viewer = TableDataViewer())
        viewer->ViewSourceTableData(FDictionary->GetSelectAllSql(FSchemaName, table));
}

bool TSourceTableView::Validate()
{
    // Unlike the schema check, this one fails for an empty list too: a table name is required.
    if (FTableCombo->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("choice or input table name"));
        FTableCombo->setFocus();
        return false;
    }
    return true;
}
