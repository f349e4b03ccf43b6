/*
 * Gives a new dialog the two borrowed logons and the keyword before it is shown; the logons must
 * outlive the dialog, which reads them on Execute.
 */
#include "wizards/sessions/ULogonBatchFileCreator.h"

#include "wizards/sessions/ULogonBatchFileCreateDlg.h"
#include "wizards/sessions/ULogonBatchOptions.h"

std::unique_ptr<TBatchFileCreateDlg> TLogonBatchFileCreator::CreateDialog()
{
    auto dialog = std::make_unique<TLogonBatchFileCreateDlg>();
    dialog->LogonOptions()->SourceLogonOption = FSourceLogonOption;
    dialog->LogonOptions()->TargetLogonOption = FTargetLogonOption;
    dialog->SetKeyword(Keyword);
    return dialog;
}
