// The form manager of a conversion program: adds the scheduled-task list and
// the log viewer.
#pragma once

#include "shell/main/UMDIFormManager.h"

class TConvertFormManager : public TMDIFormManager
{
public:
    using TMDIFormManager::TMDIFormManager;

    // The task scheduler's task list, modal.
    void ShowTaskList();
    // The run's debug log in the log viewer, modal.
    void ShowLog();
};
