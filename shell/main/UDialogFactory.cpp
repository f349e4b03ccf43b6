/*
 * Forwards each request to the function or class that shows the dialog, with FOwner as parent
 * where one is taken. The start dialog also gets a set of callbacks, built by MainFormActions,
 * that lead its links back into the main window's handlers.
 */
#include "shell/main/UDialogFactory.h"

#include "platform/gui/DialogServices.h"
#include "shell/dialogs/UAboutBoxDialog.h"
#include "wizards/sessions/UBatchFileCreator.h"
#include "shell/objects/UDBInfoDlg.h"
#include "shell/main/UMainForm.h"
#include "shell/update/UNotifyUpdateDlg.h"
#include "wizards/sessions/USessionManager.h"
#include "shell/dialogs/UStartTaskDlg.h"
#include "wizards/sessions/UTaskListForm.h"

namespace {

// The start dialog's links run the main window's own handlers.
TStartTaskActions MainFormActions(QWidget *owner)
{
    // An owner that is null or no TMainForm gets the actions back with no handler filled in.
    TStartTaskActions actions;
    auto *main = dynamic_cast<TMainForm *>(owner);
    if (!main)
        return actions;
    // The callbacks hold the bare main window pointer, so they must not be called after it is
    // gone. A type outside these four does nothing.
    actions.RunWizard = [main](const QString &type) {
        if (type == QLatin1String("TableToTable"))
            main->actWizardTableExecute();
        else if (type == QLatin1String("QueryToTable"))
            main->actWizardQueryExecute();
        else if (type == QLatin1String("TableSetToTableSet"))
            main->actWizardAllTablesExecute();
        else if (type == QLatin1String("TableSetToTable"))
            main->actWizardSimilarTablesExecute();
    };
    actions.OpenSession = [main](const QString &type) {
        if (type == QLatin1String("TableToTable"))
            main->actOpenTableSessionExecute();
        else if (type == QLatin1String("QueryToTable"))
            main->actOpenQuerySessionExecute();
        else if (type == QLatin1String("TableSetToTableSet"))
            main->actOpenAllTableSessionExecute();
        else if (type == QLatin1String("TableSetToTable"))
            main->actOpenSimilarTableSessionExecute();
    };
    actions.OpenSessionFile = [main](const QString &type, const QString &file) {
        main->OpenWizardForSession(type, file);
    };
    return actions;
}

} // namespace

void TDialogFactory::ShowAbout()
{
    ::ShowAbout(FOwner);
}

void TDialogFactory::ShowStartTask()
{
    ::ShowStartTask(MainFormActions(FOwner), FOwner);
}

void TDialogFactory::ShowStartTaskOnce()
{
    ::ShowStartTaskOnce(FStartTaskShown, MainFormActions(FOwner), FOwner);
}

void TDialogFactory::ShowUpdateNotify()
{
    TNotifyUpdateDlg::CheckUpdate();
}

void TDialogFactory::ShowDBInfo()
{
    ::ShowDBInfo(FOwner);
}

void TDialogFactory::CreateBatchFile()
{
    ApplicationBatchFileCreator().Execute();
}

// The "::" is essential: without it the call would find this member, whose signature matches, and
// recurse without end.
void TDialogFactory::ShowTaskList(QWidget *owner)
{
    ::ShowTaskList(owner);
}
