#include "shell/main/UMDIFormManager.h"

TMDIFormManager::TMDIFormManager(QWidget *owner, QMdiArea *area, QTabBar *pages)
    : FOwner(owner), FPager(std::make_unique<TMDIPager>(owner, area, pages))
{
}

TMDIFormManager::~TMDIFormManager() = default;

bool TMDIFormManager::CloseAll()
{
    const bool all = FPager->CloseAll();
    // A closed window is freed at once, so that its statements are finished
    // before anything disconnects the database it ran on.
    FPager->FreeClosedChildren();
    return all;
}
