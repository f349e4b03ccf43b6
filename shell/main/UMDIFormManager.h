// The form manager of an MDI main window: its operations go to a pager over
// the window's MDI client and tab strip.
#pragma once

#include "shell/main/UFormManager.h"
#include "shell/main/UMDIPager.h"

#include <memory>

class QMdiArea;
class QTabBar;
class QWidget;

class TMDIFormManager : public TFormManager
{
public:
    TMDIFormManager(QWidget *owner, QMdiArea *area, QTabBar *pages);
    ~TMDIFormManager() override;

    void ActivatePage(int index) override { FPager->ActivatePage(index); }
    int PageCount() const override { return FPager->PageCount(); }
    bool CloseAll() override;

    TMDIPager *Pager() const { return FPager.get(); }
    QWidget *Owner() const { return FOwner; }

private:
    QWidget *FOwner;  // not owned
    std::unique_ptr<TMDIPager> FPager;
};
