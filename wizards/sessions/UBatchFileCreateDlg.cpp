/*
 * Moves text between the dialog's edits and the options object. A concrete dialog calls Keep
 * first, because the other methods follow the pointers it stores; SetKeyword and SetSessionFile
 * then prepare the form, and Apply reads it back when the user confirms.
 */
#include "wizards/sessions/UBatchFileCreateDlg.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/sessions/UBatchOptions.h"
#include "wizards/forms/UFileNameEdit.h"

#include <QLabel>

void TBatchFileCreateDlg::Keep(QLabel *sessionFileLabel, TFileNameEdit *sessionFileEdit, TFileNameEdit *logFileEdit,
                               TFileNameEdit *batchFileEdit, TBatchOptions *options)
{
    FSessionFileLabel = sessionFileLabel;
    FSessionFileEdit = sessionFileEdit;
    FLogFileEdit = logFileEdit;
    FBatchFileEdit = batchFileEdit;
    FOptions = options;
}

void TBatchFileCreateDlg::SetKeyword(const QString &keyword)
{
    // Other words leave the label and the options' default keyword "session" alone.
    if (LowerCase(keyword) != QLatin1String("task"))
        return;
    FSessionFileLabel->setText(QStringLiteral("Task &File"));
    FOptions->Keyword = QStringLiteral("task");
}

void TBatchFileCreateDlg::SetSessionFile(const QString &fileName)
{
    FSessionFileEdit->setText(fileName);
    FLogFileEdit->setText(ChangeFileExt(fileName, QStringLiteral(".log")));
    FBatchFileEdit->setText(ChangeFileExt(fileName, QStringLiteral(".sh")));
}

bool TBatchFileCreateDlg::Apply()
{
    FOptions->SessionFile = FSessionFileEdit->text();
    FOptions->LogFile = FLogFileEdit->text();
    // A batch file is a shell script: ".sh" when the user typed no extension.
    FOptions->BatchFile = DefaultBatchFileName(FBatchFileEdit->text());
    // The completed name goes back into the edit, so "run" shows as "run.sh" even when the check
    // below fails.
    FBatchFileEdit->setText(FOptions->BatchFile);
    if (!FOptions->Validate()) {
        ShowMessage(FOptions->ErrorText, this);
        return false;
    }
    // An exception from Write passes to the caller, which is also the one to set FCreated.
    FOptions->Write();
    return true;
}
