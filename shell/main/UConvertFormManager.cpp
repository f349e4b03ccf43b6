#include "UConvertFormManager.h"

#include "UDialogFactory.h"
#include "ULogViewerForm.h"
#include "UTarnwick.h"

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
