/*
 * Runs the grid's target-table column: a pick list per row, a button in the rows column that shows
 * the table's data, and the matching of source names to tables. The pick choices belong to the
 * whole column and end up with the "to be created" mark after the existing tables, which is the
 * fallback whenever a name is not found. InitColumns sets this up before rows are matched, loaded
 * or saved. A row's destination lives in its cell until SaveRows copies it to the model.
 */
#include "wizards/itemmap/UTableItemMapDestColumnView.h"

#include "wizards/itemmap/UItemMapGrid.h"
#include "platform/rtl/Classes.h"
#include "platform/gui/DialogServices.h"
#include "database/UDBConvertApp.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "wizards/itemmap/UGridCells.h"
#include "database/UTableCreator.h"
#include "wizards/sides/UTableDataViewer.h"

#include <QTableWidget>

#include <algorithm>

namespace {

// The name without the part after its last "." (as for a file name); table
// names are cut by hand, since a file-name helper would also take folders.
QString WithoutExtension(const QString &name)
{
    // Only the last dot counts: "orders.csv" has it at 6 and gives "orders", while "a.b.csv" gives
    // "a.b". A name without a dot comes back whole.
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return dot < 0 ? name : name.left(dot);
}
} // namespace

TTableItemMapDestColumnView::TTableItemMapDestColumnView(TItemMapUIPackage *package)
    : TItemMapDestColumnView(package), FGridGuard(Grid()), FDelegate(std::make_unique<TPickListDelegate>())
{
}

TTableItemMapDestColumnView::~TTableItemMapDestColumnView()
{
    // The view does not own the grid, and Qt does not take ownership of a column delegate, so the
    // grid has to let go of FDelegate before it is destroyed with this view. The comparison leaves
    // alone a delegate that something else has put on the column since.
    FRowsButtons.reset();
    if (FGridGuard && FGridGuard->itemDelegateForColumn(TItemMapGrid::DestColumn) == FDelegate.get())
        FGridGuard->setItemDelegateForColumn(TItemMapGrid::DestColumn, nullptr);
}

void TTableItemMapDestColumnView::InitColumns()
{
    Grid()->setItemDelegateForColumn(TItemMapGrid::DestColumn, FDelegate.get());
    FRowsButtons = std::make_unique<TGridButtonColumn>(Grid(), TItemMapGrid::RowsColumn,
                                                                  [this](int row) { ShowDestTableData(row); });
    // Without a target there may be no creator, and CleanTableName then returns names unchanged.
    if (TDBSide *target = TargetDBSide())
        FTableCreator = CreateTableCreatorForKind(target->DBType);
    FillDestChoices();
    // Comes after the choices are filled, since matching returns at once while there are none.
    MatchDestItems();
}

void TTableItemMapDestColumnView::FillDestChoices()
{
    QStringList tables;
    TDBSide *target = TargetDBSide();
    // The page is made before the target is chosen; its tables come with
    // the target (the destination set's change).
    if (target && target->Dictionary && target->IsConnected())
        tables = target->Dictionary->GetTableNames(QString())->ToStringList();
    SetDestChoices(tables);
}

void TTableItemMapDestColumnView::SetDestChoices(const QStringList &tables)
{
    // The mark goes last, after a copy of the tables, so the list is never empty and the fallback
    // lookups have something to find even with no tables.
    gridcells::SetPickChoices(Grid(), TItemMapGrid::DestColumn, QStringList(tables) << TItemMapItem::ToBeCreated());
}

QStringList TTableItemMapDestColumnView::DestChoices() const
{
    return gridcells::PickChoices(Grid(), TItemMapGrid::DestColumn);
}

// Gives the position of the first choice equal to the name, or -1 when there is none.
int TTableItemMapDestColumnView::IndexOfChoice(const QString &name) const
{
    // Letter case counts as the target's existing-tables test counts it.
    const QStringList choices = DestChoices();
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TTableItemMapDestColumnView::CleanTableName(const QString &name)
{
    return FTableCreator ? FTableCreator->CleanTableName(name) : name;
}

// Gives each row the best target for its source name and checks it. This overwrites picks and
// check marks made before, so saved rows have to be loaded after it, not before.
void TTableItemMapDestColumnView::MatchDestItems()
{
    const QStringList choices = DestChoices();
    if (RowCount() == 0 || choices.isEmpty())
        return;
    TViewEventsParked parked(this);
    for (int row = 0; row < RowCount(); ++row) {
        const QString name = WithoutExtension(GetSourceName(row));
        int index = IndexOfChoice(name);
        // The second try uses the name as the target's creator would write it, so a table made
        // earlier under a cleaned name is found again. The plain name goes first, so an exact
        // table wins over a cleaned one.
        if (index < 0)
            index = IndexOfChoice(CleanTableName(name));
        if (index < 0)
            index = IndexOfChoice(TItemMapItem::ToBeCreated());
        gridcells::SetPickIndex(Grid(), row, TItemMapGrid::DestColumn, index);
        gridcells::SetChecked(Grid(), row, TItemMapGrid::IncludeColumn, true);
    }
}

void TTableItemMapDestColumnView::SetRowDest(int row, const QString &name)
{
    // A name not offered yet is added at the end for the whole column: with two tables and the
    // mark, it gets index 3. A later row with the same name, in any letter case, then finds that
    // entry and adds no second one.
    int index = IndexOfChoice(name);
    if (index < 0) {
        QStringList choices = DestChoices();
        choices << name;
        gridcells::SetPickChoices(Grid(), TItemMapGrid::DestColumn, choices);
        index = int(choices.size()) - 1;
    }
    gridcells::SetPickIndex(Grid(), row, TItemMapGrid::DestColumn, index);
}

QString TTableItemMapDestColumnView::GetDestItem(int row) const
{
    return gridcells::PickText(Grid(), row, TItemMapGrid::DestColumn);
}

// Follows the grid's rows, not the saved items: an item whose source is no longer listed is passed
// over, and the order of the items does not matter. Source names are compared exactly, and the
// first of several equal ones wins.
void TTableItemMapDestColumnView::LoadRows(const TItemMapItemList &items)
{
    for (int row = 0; row < RowCount(); ++row) {
        const QString source = GetSourceName(row);
        const auto item = std::find_if(items.cbegin(), items.cend(),
                                       [&](const TItemMapItem &i) { return i.SourceItemName == source; });
        // A row the session does not know is only unchecked; its destination keeps the pick it
        // had.
        if (item == items.cend()) {
            gridcells::SetChecked(Grid(), row, TItemMapGrid::IncludeColumn, false);
            continue;
        }
        gridcells::SetChecked(Grid(), row, TItemMapGrid::IncludeColumn, item->Include);
        QString dest = item->DestItemName;
        // A table made by an earlier run (or by hand since) is used now.
        if (TItemMapItem::IsToBeCreated(dest) && IndexOfChoice(source) >= 0)
            dest = source;
        // A saved table that the target no longer offers falls back to "to be created".
        int index = IndexOfChoice(dest);
        if (index < 0)
            index = IndexOfChoice(TItemMapItem::ToBeCreated());
        gridcells::SetPickIndex(Grid(), row, TItemMapGrid::DestColumn, index);
    }
}

void TTableItemMapDestColumnView::SaveRows(TItemMapItemList &items) const
{
    // The list is rebuilt from scratch with unchecked rows included, so their destinations are
    // kept too and item n stays the item of row n, as UpdateNewItemNames needs.
    items.clear();
    for (int row = 0; row < RowCount(); ++row)
        items.append(TItemMapItem{IsIncluded(row), GetSourceName(row), GetDestItem(row)});
}

void TTableItemMapDestColumnView::ShowDestTableData(int row)
{
    const QString table = GetDestItem(row);
    // A row with no pick, or with a table still to be created, has no data to show, so the button
    // does nothing and the target is not asked for.
    if (table.isEmpty() || TItemMapItem::IsToBeCreated(table))
        return;
    const QString sql = RequireTargetDBSide().RequireDictionary().GetSelectAllSql(QString(), table);
    ShowTableDataView(TargetDBObjectFactory(), sql);
}

// Stops at the first checked row without a valid pick and moves the focus there; unchecked rows
// may have no destination. The message counts rows from 1, so row 0 is reported as #1. With no row
// checked, the user is asked to select tables instead.
bool TTableItemMapDestColumnView::Validate()
{
    bool anyIncluded = false;
    for (int row = 0; row < RowCount(); ++row) {
        if (!IsIncluded(row))
            continue;
        anyIncluded = true;
        if (gridcells::PickIndex(Grid(), row, TItemMapGrid::DestColumn) < 0
            || gridcells::PickIndex(Grid(), row, TItemMapGrid::DestColumn) >= DestChoices().size()) {
            ShowMessage(QStringLiteral("please config dest table #") + QString::number(row + 1), Grid()->window());
            gridcells::FocusRow(Grid(), row);
            return false;
        }
    }
    if (!anyIncluded) {
        ShowMessage(QStringLiteral("please select tables"), Grid()->window());
        Grid()->setFocus();
        return false;
    }
    return true;
}
