#include "wizards/sessions/UBatchFileCreateDlg.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/sessions/UBatchOptions.h"
#include "wizards/forms/UFileNameEdit.h"

#include <QLabel>

void TBatchFileCreateDlg::Keep(QLabel *SessionFileLabel, TFileNameEdit *SessionFileEdit, TFileNameEdit *LogFileEdit,
                               TFileNameEdit *BatchFileEdit, TBatchOptions *Options)
{
    FSessionFileLabel = SessionFileLabel;
    FSessionFileEdit = SessionFileEdit;
    FLogFileEdit = LogFileEdit;
    FBatchFileEdit = BatchFileEdit;
    FOptions = Options;
}

void TBatchFileCreateDlg::SetKeyword(const QString &Keyword)
{
    if (LowerCase(Keyword) != QLatin1String("task"))
        return;
    FSessionFileLabel->setText(QStringLiteral("Task File"));
    FOptions->Keyword = QStringLiteral("task");
}

void TBatchFileCreateDlg::SetSessionFile(const QString &FileName)
{
    FSessionFileEdit->setText(FileName);
    FLogFileEdit->setText(ChangeFileExt(FileName, QStringLiteral(".log")));
    FBatchFileEdit->setText(ChangeFileExt(FileName, QStringLiteral(".sh")));
}

bool TBatchFileCreateDlg::Apply()
{
    FOptions->SessionFile = FSessionFileEdit->text();
    FOptions->LogFile = FLogFileEdit->text();
    // A batch file is a shell script: ".sh" when the user typed no extension.
    FOptions->BatchFile = DefaultBatchFileName(FBatchFileEdit->text());
    FBatchFileEdit->setText(FOptions->BatchFile);
    if (!FOptions->Validate()) {
        ShowMessage(FOptions->ErrorText, this);
        return false;
    }
    FOptions->Write();
    return true;
}
