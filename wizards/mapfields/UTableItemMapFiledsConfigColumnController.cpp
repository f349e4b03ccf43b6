/*
 * Keeps one field-map text per source table name in the destination column options, working from
 * the rows of the item-map grid. For a row, SelectRowItems points the source and destination
 * options at the row's tables, the mapper builds or edits a map from them, and StoreRowFieldMap
 * writes the text back under the source name. SetModel supplies the options and InitUI the view,
 * and rows can be mapped only when both are there. Validate checks the stored texts, not the
 * dialog's grid.
 */
#include "wizards/mapfields/UTableItemMapFiledsConfigColumnController.h"

#include "wizards/itemmap/UItemMapGrid.h"
#include "platform/rtl/Classes.h"
#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UDestSetOptions.h"
#include "wizards/models/UFieldMapText.h"
#include "wizards/mapfields/UFieldsMapper.h"
#include "wizards/itemmap/UGridCells.h"
#include "wizards/mapfields/UItemMapFiledsConfigColumnView.h"
#include "wizards/models/UItemMapItem.h"
#include "wizards/itemmap/UItemMapUIPackage.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "wizards/models/UNToNItemMapOptions.h"
#include "convert/UReferableItems.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USourceSetChoiceOptions.h"
#include "wizards/fieldmap/UTableFieldMapController.h"
#include "wizards/models/UTableItemMapDestColumnOptions.h"

#include <QApplication>
#include <QStyle>
#include <QTableWidget>

TTableItemMapFiledsConfigColumnController::TTableItemMapFiledsConfigColumnController()
    : FFieldMapController(std::make_unique<TTableFieldMapController>()), FMapper(std::make_unique<TFieldsMapper>())
{
    // The mapper borrows this controller, so the controller must outlive it; the member order sees
    // to that, as the mapper is declared later and destroyed first.
    FMapper->BindController(FFieldMapController.get());
}

TTableItemMapFiledsConfigColumnController::~TTableItemMapFiledsConfigColumnController() = default;

void TTableItemMapFiledsConfigColumnController::SetModel(TDataConvertModel *model)
{
    TItemMapFiledsConfigColumnController::SetModel(model);
    FItemMapOptions = TRttiUtil::Cast<TNToNItemMapOptions>(model);
    if (!FItemMapOptions)
        return;
    if (TSourceSetOptions *sourceSet = FItemMapOptions->SourceSetOptions())
        FMapper->SetSourceOptions(sourceSet->ItemSourceOptions());
    if (TDestSetOptions *destSet = FItemMapOptions->DestSetOptions())
        FMapper->SetDestOptions(destSet->ItemDestOptions());
    FDestColumnOptions = TRttiUtil::Cast<TTableItemMapDestColumnOptions>(FItemMapOptions->DestColumnOptions());
    // The mapper gets the list itself and not a copy, so a map stored by StoreRowFieldMap is what
    // its next PrepareMap finds.
    FMapper->SetFieldsMaps(&FDestColumnOptions->FieldsMaps());
}

TItemMapFiledsConfigColumnView *TTableItemMapFiledsConfigColumnController::FieldsView() const
{
    return TRttiUtil::Cast<TItemMapFiledsConfigColumnView>(GetView());
}

void TTableItemMapFiledsConfigColumnController::InitUI()
{
    auto *package = TRttiUtil::Cast<TItemMapUIPackage>(GetUIPackage());
    auto view = std::make_unique<TItemMapFiledsConfigColumnView>(package->grdTables);
    view->FieldsCallback = [this](int row) { ConfigRowFields(row); };
    SetView(std::move(view));
    // Comes last because it reads the grid through the view that SetView has just installed.
    Refresh();
}

bool TTableItemMapFiledsConfigColumnController::HasOwnTable(int row) const
{
    // An empty destination and the to-be-created choice both mean that there is no existing table
    // to map to.
    const QString dest = FieldsView()->GetDestItem(row);
    return !dest.isEmpty() && !TItemMapItem::IsToBeCreated(dest);
}

void TTableItemMapFiledsConfigColumnController::SelectRowItems(int row)
{
    TItemMapFiledsConfigColumnView *view = FieldsView();
    auto *sourceSet = TRttiUtil::Cast<TNItemSourceSetOptions>(FItemMapOptions->SourceSetOptions());
    const QString source = view->GetSourceName(row);
    // SelectItem is given a position in the list of chosen tables, not a grid row, so the row's
    // source name is looked up there. An unknown name throws before either side's selection is
    // changed.
    const int position = sourceSet->ChoiceOptions()->IndexOfItem(source);
    if (position < 0)
        throw Exception(QStringLiteral("The source table \"") + source
                        + QStringLiteral("\" is not among the chosen tables."));
    sourceSet->SelectItem(position);
    const QString dest = view->GetDestItem(row);
    FItemMapOptions->DestSetOptions()->SelectItem(TReferableItems{dest, dest});
    // The options read their table anew, so the choices follow them.
    FMapper->SetDestOptions(FItemMapOptions->DestSetOptions()->ItemDestOptions());
}

void TTableItemMapFiledsConfigColumnController::ConfigRowFields(int row)
{
    // Both sides have to point at the row's tables before the dialog opens, because the mapper
    // works from their options. A cancelled dialog stores nothing, so the earlier map stays as it
    // was.
    SelectRowItems(row);
    if (FMapper->Execute(FieldsView()->GetSourceName(row)))
        StoreRowFieldMap(row);
}

void TTableItemMapFiledsConfigColumnController::StoreRowFieldMap(int row)
{
    // The key is the source name and not the row number, so a map stays with its table when rows
    // change place.
    if (HasOwnTable(row))
        FDestColumnOptions->FieldsMaps().SetValues(FieldsView()->GetSourceName(row), FMapper->GetMapText());
}

void TTableItemMapFiledsConfigColumnController::DefaultRowFieldMap(int row)
{
    // Left before SelectRowItems, so a row without an existing target neither moves the selection
    // nor stores a map.
    if (!HasOwnTable(row))
        return;
    SelectRowItems(row);
    FMapper->SetSourceTableName(FieldsView()->GetSourceName(row));
    // Calls LoadDefaultMap directly, as PrepareMap would bring back a stored map. The dialog is
    // filled but not shown, and its grid is then read back as text.
    FMapper->LoadDefaultMap();
    StoreRowFieldMap(row);
}

void TTableItemMapFiledsConfigColumnController::MarkFieldsCells()
{
    QTableWidget *grid = FieldsView()->Grid();
    const QIcon icon = grid->style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (int row = 0; row < grid->rowCount(); ++row) {
        QTableWidgetItem *cell = gridcells::Cell(grid, row, TItemMapGrid::FieldsColumn);
        // Without the editable flag a double click opens no text editor in the cell, while clicks
        // still reach the view.
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setIcon(icon);
        cell->setToolTip(QStringLiteral("Map Fields"));
        // The icon says nothing to a screen reader, so the cell's purpose is given as accessible
        // text too.
        cell->setData(Qt::AccessibleTextRole, QStringLiteral("Map Fields"));
    }
}

void TTableItemMapFiledsConfigColumnController::Refresh()
{
    // InitUI calls this even when SetModel has brought no options yet, and then there is nothing
    // to map.
    if (!GetView() || !FItemMapOptions)
        return;
    MarkFieldsCells();
    // Replaces the stored maps of rows with an existing target, edited ones included;
    // LoadSessionOptions fills only the missing ones.
    for (int row = 0; row < FieldsView()->RowCount(); ++row)
        DefaultRowFieldMap(row);
}

void TTableItemMapFiledsConfigColumnController::LoadSessionOptions()
{
    MarkFieldsCells();
    TItemMapFiledsConfigColumnView *view = FieldsView();
    // Maps that came with the session are kept. With texts stored for tables A and C and none for
    // B, only B's row gets the default map. A row with an empty destination may pass this test,
    // but DefaultRowFieldMap turns it away.
    for (int row = 0; row < view->RowCount(); ++row)
        if (!TItemMapItem::IsToBeCreated(view->GetDestItem(row))
            && FDestColumnOptions->FieldsMaps().Values(view->GetSourceName(row)).isEmpty())
            DefaultRowFieldMap(row);
}

// The maps are kept in the table map as they are made and edited.
void TTableItemMapFiledsConfigColumnController::SaveSessionOptions() {}

bool TTableItemMapFiledsConfigColumnController::Validate()
{
    TItemMapFiledsConfigColumnView *view = FieldsView();
    const TStringList &maps = FDestColumnOptions->FieldsMaps();
    for (int row = 0; row < view->RowCount(); ++row) {
        // Rows left out of the copy, or whose table is still to be created, need no field map.
        if (!view->IsIncluded(row) || TItemMapItem::IsToBeCreated(view->GetDestItem(row)))
            continue;
        const QString source = view->GetSourceName(row);
        // Rows and fields count from 0 but are shown from 1. For row 2 with source ORDERS, whose
        // first field ID has no destination, the message reads "please config table #3 ORDERS
        // field #1 ID".
        const QString prefix = QStringLiteral("please config table #") + QString::number(row + 1) + QLatin1Char(' ')
                               + source;
        // A table without an entry is reported as a whole, since there is no single field to point
        // at.
        if (maps.IndexOfName(source) < 0) {
            ShowMessage(prefix + QStringLiteral(" fields"), view->Grid()->window());
            view->FocusRow(row);
            return false;
        }
        const QList<TFieldMapRow> fields = TFieldMapText::Parse(maps.Values(source));
        for (int k = 0; k < fields.size(); ++k) {
            const TFieldMapRow &field = fields.at(k);
            // A field that is not included may stay incomplete; an included one needs both names.
            // The first failure ends the check, so the user is shown one problem at a time.
            if (field.Include && (field.SourceField.isEmpty() || field.DestField.isEmpty())) {
                ShowMessage(prefix + QStringLiteral(" field #") + QString::number(k + 1) + QLatin1Char(' ')
                                + field.SourceField,
                            view->Grid()->window());
                view->FocusRow(row);
                return false;
            }
        }
    }
    return true;
}
