/*
 * Builds the source column view on the item-map UI package and initialises it before SetView takes
 * over its ownership.
 */
#include "wizards/itemmap/UTableItemMapSourceColumnController.h"

#include "wizards/itemmap/UItemMapUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/itemmap/UTableItemMapSourceColumnView.h"

void TTableItemMapSourceColumnController::InitUI()
{
    auto *package = TRttiUtil::Cast<TItemMapUIPackage>(GetUIPackage());
    auto view = std::make_unique<TTableItemMapSourceColumnView>(package);
    view->Init();
    SetView(std::move(view));
}
