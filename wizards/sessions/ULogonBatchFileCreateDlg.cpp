/*
 * Ties the form's controls to the logon options and the task list form. The constructor builds the
 * controls and hands them to Keep; the logons are set through LogonOptions afterwards, so their
 * texts are filled in only on Execute. OK and the schedule button both go through ApplyGuarded and
 * continue only when it succeeds, then set FCreated and close the dialog. Execute returns FCreated
 * and not the result of exec.
 */
#include "wizards/sessions/ULogonBatchFileCreateDlg.h"

#include "platform/gui/DialogServices.h"
#include "convert/UApp.h"
#include "wizards/sessions/ULogonBatchOptions.h"
#include "wizards/sessions/UTaskListForm.h"
#include "wizards/sessions/UTextFileViewDlg.h"
#include "ui_LogonBatchFileCreateDlg.h"

namespace {

const QString kBatchFilter = QStringLiteral("Batch files (*.sh)");

} // namespace

TLogonBatchFileCreateDlg::TLogonBatchFileCreateDlg(QWidget *parent)
    : TBatchFileCreateDlg(parent), ui(std::make_unique<Ui::LogonBatchFileCreateDlg>()),
      FLogonOptions(std::make_unique<TLogonBatchOptions>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->edtBatchFile->Filter = kBatchFilter;
    ui->edtSessionFile->ForSave = false;
    // The controls exist only after setupUi. The base class stores plain pointers: its FOptions is
    // the same object as FLogonOptions, which this class owns.
    Keep(ui->lblSessionFile, ui->edtSessionFile, ui->edtLogFile, ui->edtBatchFile, FLogonOptions.get());
    FTaskListForm = std::make_unique<TTaskListForm>();
    FTaskListForm->setWindowTitle(QStringLiteral("Task Scheduler"));
    connect(ui->btnOK, &QPushButton::clicked, this, &TLogonBatchFileCreateDlg::OKClicked);
    connect(ui->btnScheduleTask, &QPushButton::clicked, this, &TLogonBatchFileCreateDlg::ScheduleTaskClicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] {
        FCreated = false;
        reject();
    });
}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those.
TLogonBatchFileCreateDlg::~TLogonBatchFileCreateDlg() = default;

void TLogonBatchFileCreateDlg::ShowLogons()
{
    const QString sourceType = FLogonOptions->GetSourceTypeName();
    // Without a type name the label keeps the text it has from the form.
    if (!sourceType.isEmpty())
        ui->lblSourceDBType->setText(sourceType + QStringLiteral(" (Source DB)"));
    const QString targetType = FLogonOptions->GetTargetTypeName();
    if (!targetType.isEmpty())
        ui->lblDestDBType->setText(targetType + QStringLiteral(" (Target DB)"));
    ui->lblSourceDBOptionString->setText(FLogonOptions->GetSourceDisplayText());
    ui->lblDestDBOptionString->setText(FLogonOptions->GetTargetDisplayText());
    // The sections are written for an unattended run: the user must know
    // that the session file then holds the passwords.
    ui->lblPasswordNote->setText(FLogonOptions->StoresPasswords()
                                     ? QStringLiteral("The logon passwords are stored in the session file "
                                                      "(enciphered); the file is made readable by you only.")
                                     : QString());
    ui->lblPasswordNote->setVisible(FLogonOptions->StoresPasswords());
}

bool TLogonBatchFileCreateDlg::Execute()
{
    ShowLogons();
    exec();
    return FCreated;
}

// A failed write reaches the application's handler and nothing is reported
// as created; no exception may cross the event loop.
bool TLogonBatchFileCreateDlg::ApplyGuarded()
{
    try {
        // A refused check and an exception both give false; the click handlers then return with
        // the dialog still open for another try.
        return Apply();
    } catch (const std::exception &e) {
        TApp::AppException(e);
        return false;
    }
}

void TLogonBatchFileCreateDlg::OKClicked()
{
    if (!ApplyGuarded())
        return;
    // Apply has stored the name with its extension by now, so the message and the viewer use the
    // completed one.
    const QString batchFile = FOptions->BatchFile;
    ShowMessage(QStringLiteral("File ") + batchFile + QStringLiteral(" Created."), this);
    FCreated = true;
    // As text in the program's own viewer: a desktop handler might run it.
    ShowTextFile(batchFile, parentWidget());
    accept();
}

void TLogonBatchFileCreateDlg::ScheduleTaskClicked()
{
    if (!ApplyGuarded())
        return;
    FTaskListForm->NewTask(FOptions->BatchFile);
    FTaskListForm->Execute();
    // Set whatever the user does in the task list: it stands for the batch file, which is already
    // written.
    FCreated = true;
    accept();
}
