#include "UTableItemMapSourceColumnController.h"

#include "UItemMapUIPackage.h"
#include "URttiUtil.h"
#include "UTableItemMapSourceColumnView.h"

void TTableItemMapSourceColumnController::InitUI()
{
    auto *package = TRttiUtil::Cast<TItemMapUIPackage>(GetUIPackage());
    auto view = std::make_unique<TTableItemMapSourceColumnView>(package);
    view->Init();
    SetView(std::move(view));
}
