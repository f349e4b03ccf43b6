/*
 * Runs a new dialog for each call; the session file is set before Execute, which shows the dialog
 * and returns after it closes.
 */
#include "wizards/sessions/UBatchFileCreator.h"

#include "wizards/sessions/UBatchFileCreateDlg.h"

void TBatchFileCreator::Execute()
{
    const std::unique_ptr<TBatchFileCreateDlg> dialog = CreateDialog();
    dialog->Execute();
}

void TBatchFileCreator::ExecuteForSession(const QString &sessionFile)
{
    const std::unique_ptr<TBatchFileCreateDlg> dialog = CreateDialog();
    dialog->SetSessionFile(sessionFile);
    dialog->Execute();
}
