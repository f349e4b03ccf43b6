/*
 * Fills the schema combo box from the target dictionary and, where the page has one, a grid with
 * the chosen schema's tables. Selecting a schema from code refills the grid, while SchemaChange
 * refills it and then reports the change. The dictionary pointer is taken once, in the
 * constructor.
 */
#include "wizards/tabledest/UDestSchemaView.h"

#include "platform/rtl/Classes.h"
#include "platform/gui/UAppWaitCursor.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "wizards/tabledest/UDestSchemaUIPackage.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

TDestSchemaView::TDestSchemaView(TDestSchemaUIPackage *uiPart)
    : FLabel(uiPart->lblDestSchema), FSchemaCombo(uiPart->cbbDestSchema), FTableGrid(uiPart->grdTableList),
      FDictionary(&RequireTargetDBSide().RequireDictionary())
{
    HookEvent(FSchemaCombo, QStringLiteral("OnChange"), [this](QObject *sender) { SchemaChange(sender); });
    AddEvent(FSchemaCombo, QStringLiteral("OnChange"));
    if (!FDictionary->SupportsSchema()) {
        FSchemaCombo->setVisible(false);
        FLabel->setVisible(false);
    }
    FillSchemas();
    FillTableGrid();
}

TDestSchemaView::~TDestSchemaView() = default;

void TDestSchemaView::FillSchemas()
{
    FSchemaCombo->clear();
    FSchemaCombo->addItems(FDictionary->GetSchemaNames()->ToStringList());
    SelectSchema(FDictionary->GetDefaultSchemaName());
}

void TDestSchemaView::SelectSchema(const QString &name)
{
    // The match ignores case, so "DBO" finds "dbo". With the list "dbo", "sales" the name "hr"
    // gives -1 and falls back to index 0; an empty name gets no such fallback.
    int index = FSchemaCombo->findText(name, Qt::MatchFixedString);
    if (!name.isEmpty() && index < 0 && FSchemaCombo->count() > 0)
        index = 0;
    FSchemaCombo->setCurrentIndex(index);
    FillTableGrid();
}

QString TDestSchemaView::GetSchemaName() const
{
    return FSchemaCombo->currentText();
}

void TDestSchemaView::FillTableGrid()
{
    if (!FTableGrid)
        return;
    const QStringList tables = FDictionary->GetTableNames(GetSchemaName())->ToStringList();
    // Going through zero rows deletes the former cells of every column, not just the names in
    // column 0.
    FTableGrid->setRowCount(0);
    FTableGrid->setRowCount(int(tables.size()));
    for (int row = 0; row < tables.size(); ++row)
        FTableGrid->setItem(row, 0, new QTableWidgetItem(tables.at(row)));
}

void TDestSchemaView::SchemaChange(QObject *sender)
{
    TAppWaitCursor wait;
    FillTableGrid();
    DoChange(sender);
}
