/*
 * Connects the model's item list and the target schema's tables with the destination column's
 * view, which does the work on the cells. Changes of the source set only match the rows again,
 * while changes of the destination set replace the offered tables first.
 */
#include "wizards/itemmap/UTableItemMapDestColumnController.h"

#include "wizards/itemmap/UItemMapUIPackage.h"
#include "wizards/models/UNItemDestSetOptions.h"
#include "wizards/models/UNToNItemMapOptions.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USchemaContainOptions.h"
#include "wizards/itemmap/UTableItemMapDestColumnView.h"

void TTableItemMapDestColumnController::InitUI()
{
    TRttiUtil::Cast<TItemMapUIPackage>(GetUIPackage());
    TItemMapDestColumnController::InitUI();
}

std::unique_ptr<TItemMapDestColumnView> TTableItemMapDestColumnController::CreateView()
{
    auto view = std::make_unique<TTableItemMapDestColumnView>(TRttiUtil::Cast<TItemMapUIPackage>(GetUIPackage()));
    // Init reaches the virtual InitColumns, which the base constructor could not yet dispatch to
    // this class, so it is called once the view is complete.
    view->Init();
    return view;
}

TTableItemMapDestColumnView *TTableItemMapDestColumnController::TableView() const
{
    return TRttiUtil::Cast<TTableItemMapDestColumnView>(GetView());
}

TSchemaContainOptions *TTableItemMapDestColumnController::Container() const
{
    // Gives null when the destination set is not an N-item one or its container is not a schema;
    // DestSetChanged then offers no tables.
    auto *destSet = TRttiUtil::Cast<TNItemDestSetOptions>(ItemMapOptions()->DestSetOptions());
    return destSet ? TRttiUtil::Cast<TSchemaContainOptions>(destSet->ContainOptions()) : nullptr;
}

void TTableItemMapDestColumnController::LoadSessionOptions()
{
    TableView()->LoadRows(ItemMapOptions()->Items());
}

void TTableItemMapDestColumnController::SaveSessionOptions()
{
    TableView()->SaveRows(ItemMapOptions()->Items());
}

void TTableItemMapDestColumnController::SourceSetChanged()
{
    TableView()->MatchDestItems();
}

void TTableItemMapDestColumnController::DestSetChanged()
{
    TSchemaContainOptions *container = Container();
    // The choices have to be replaced before matching, which looks names up in them. Without a
    // container only the "to be created" choice is left.
    TableView()->SetDestChoices(container ? container->ExistingTables() : QStringList());
    TableView()->MatchDestItems();
}

void TTableItemMapDestColumnController::UpdateNewItemNames()
{
    const TItemMapItemList &items = ItemMapOptions()->Items();
    TTableItemMapDestColumnView *view = TableView();
    // Row and item are paired by position, which holds because SaveRows writes one item per row in
    // row order. The double bound covers a grid and a list of different lengths. Only checked rows
    // still marked "to be created" are renamed, so picks of existing tables stay.
    for (int row = 0; row < view->RowCount() && row < items.size(); ++row)
        if (view->IsIncluded(row) && TItemMapItem::IsToBeCreated(view->GetDestItem(row)))
            view->SetRowDest(row, items.at(row).DestItemName);
}
