#include "wizards/sessions/UBatchFileCreator.h"

#include "wizards/sessions/UBatchFileCreateDlg.h"

void TBatchFileCreator::Execute()
{
    const std::unique_ptr<TBatchFileCreateDlg> dialog = CreateDialog();
    dialog->Execute();
}

void TBatchFileCreator::ExecuteForSession(const QString &SessionFile)
{
    const std::unique_ptr<TBatchFileCreateDlg> dialog = CreateDialog();
    dialog->SetSessionFile(SessionFile);
    dialog->Execute();
}
