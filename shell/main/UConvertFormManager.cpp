/*
 * Opens the task list through TDialogFactory's static entry and the log viewer from the stack,
 * both over Owner().
 */
#include "shell/main/UConvertFormManager.h"

#include "shell/main/UDialogFactory.h"
#include "shell/main/ULogViewerForm.h"
#include "shell/UTarnwickWindows.h"

void TConvertFormManager::ShowTaskList()
{
    TDialogFactory::ShowTaskList(Owner());
}

void TConvertFormManager::ShowLog()
{
    TLogViewerForm form(Owner());
    form.SetLogText(DebugLogText());
    form.exec();
}
