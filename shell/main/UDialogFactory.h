// The main window's way to its secondary dialogs. Each dialog that comes
// with a later part of the program has its entry here; until that part
// exists the entry refuses with a "not available yet" message naming the
// dialog, and the part replaces the entry's body.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class QWidget;

class TDialogFactory : public TObject
{
public:
    explicit TDialogFactory(QWidget *owner = nullptr) : FOwner(owner) {}

    // The About box.
    virtual void ShowAbout();
    // The start dialog, modal.
    virtual void ShowStartTask();
    // The start dialog once per run, when the user has not turned it off.
    virtual void ShowStartTaskOnce();
    bool StartTaskShown() const { return FStartTaskShown; }
    // The manual update check.
    virtual void ShowUpdateNotify();
    // The database information dialog, modal.
    virtual void ShowDBInfo();
    // The batch-file dialog of the application's batch-file creator.
    virtual void CreateBatchFile();

    // The scheduled-task list, modal (the form manager's entry).
    static void ShowTaskList(QWidget *owner);

private:

    QWidget *FOwner;
    bool FStartTaskShown = false;
};
