/*
 * Collects the file, user name, password and Unicode choice for an Access logon, and makes a
 * missing file when the user agrees. OptionToControls and ControlsToOption carry the values
 * between the option object and the widgets. ValidateInput wants a file name and a driver for it;
 * BeforeConnect then deals with a file that does not exist yet. The file edit is the one place
 * these steps take the name from, and the browse and New buttons do no more than write to it.
 */
#include "shell/logon/UAccessLogonForm.h"
#include "ui_UAccessLogonForm.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/UserFailure.h"
#include "platform/rtl/SysUtils.h"
#include "database/access/UAccessDBLogonOption.h"
#include "shell/logon/UAccessEngineNotifyDlg.h"
#include "database/access/UAccessUtil.h"
#include "wizards/forms/UFileNameEdit.h"
#include "shell/main/UShellUtil.h"
#include "platform/dac/Uni.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QToolButton>

// The note on the password is added only when one was entered, as it would mean nothing for a file
// without one.
QString NewAccessFileQuestion(const QString &fileName, bool withPassword)
{
    QString text = QStringLiteral("The Access file \"") + fileName +
                   QStringLiteral("\" does not exist. Create a new empty Access file there?");
    if (withPassword)
        text += QStringLiteral("\n\nThe password will be asked for whenever the file is opened, but it does not "
                               "encrypt the data: anyone who can read the file can read its tables with other tools.");
    return text;
}

TAccessLogonForm::TAccessLogonForm(QWidget *parent) : TDBLogonForm(parent), ui(std::make_unique<Ui::AccessLogonForm>())
{
    ui->setupUi(this);
    // Qt makes a tool button inside the edit for this action, so the search for QToolButton
    // children below must come after this call.
    auto *browse = ui->edtAccessFile->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("actBrowseAccessFile"));
    browse->setText(QStringLiteral("Choose Access file"));
    browse->setToolTip(QStringLiteral("Choose Access file"));
    // The button inside the edit shows only its icon: a screen reader needs
    // its name said.
    for (QToolButton *button : ui->edtAccessFile->findChildren<QToolButton *>())
        button->setAccessibleName(QStringLiteral("Choose Access file"));
    connect(browse, &QAction::triggered, this, [this] { CallGuarded([this] { BrowseAccessFile(); }); });
    GiveChooserKeys(ui->edtAccessFile, browse);
    connect(ui->btnNew, &QPushButton::clicked, this, [this] { CallGuarded([this] { btnNewClick(); }); });
    // Enter in an edit connects; the buttons are no default buttons, so the
    // logon dialog's "Ok" never fires first.
    for (QLineEdit *edit : {ui->edtAccessFile, ui->edtUsername, ui->edtPassword})
        connect(edit, &QLineEdit::returnPressed, this, &TDBLogonForm::ConnectButtonClick);
    ui->edtPassword->setAccessibleName(QStringLiteral("Password"));
}

TAccessLogonForm::~TAccessLogonForm() = default;

QWidget *TAccessLogonForm::StartControl() const
{
    return ui->edtAccessFile;
}

void TAccessLogonForm::InitControls()
{
    InitRecentDatabases();
    ui->btnNew->setVisible(IsTargetForm());
    // Draws at once instead of waiting for the event loop, as update() would.
    repaint();
}

void TAccessLogonForm::OptionToControls(TDBLogonOption *option)
{
    // An option of another class, or a null one, gives null here and leaves the controls as they
    // are; ControlsToOption likewise leaves such an option alone.
    auto *access = dynamic_cast<TAccessDBLogonOption *>(option);
    if (!access)
        return;
    ui->edtUsername->setText(access->Username);
    ui->edtAccessFile->setText(access->Database);
    // UseUnicode is kept as text: whatever does not read as a Boolean leaves the box unchecked,
    // and ControlsToOption writes back "True" or "False".
    ui->chkUseUnicode->setChecked(StrToBoolDef(access->UseUnicode, false));
    ui->edtPassword->setText(access->Password);
    ui->chkSavePassword->setChecked(access->SavePassword);
}

void TAccessLogonForm::ControlsToOption(TDBLogonOption *option)
{
    auto *access = dynamic_cast<TAccessDBLogonOption *>(option);
    if (!access)
        return;
    access->Username = ui->edtUsername->text();
    // The password is handed over even when it is not to be saved; SavePassword travels beside it
    // as a separate flag.
    access->Password = ui->edtPassword->text();
    access->SavePassword = ui->chkSavePassword->isChecked();
    access->Database = ui->edtAccessFile->text();
    access->UseUnicode = ui->chkUseUnicode->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

bool TAccessLogonForm::ValidateInput()
{
    const QString file = ui->edtAccessFile->text();
    if (file.isEmpty()) {
        ShowMessage(QStringLiteral("Please input Access file name."), this);
        ui->edtAccessFile->setFocus();
        return false;
    }
    // Needs only the name, not the file: one that does not exist yet passes here and is handled in
    // BeforeConnect.
    if (!HasODBCDriverFor(file)) {
        ShowAccessEngineNotify(file);
        ui->edtAccessFile->setFocus();
        return false;
    }
    return true;
}

void TAccessLogonForm::BeforeConnect()
{
    const QString file = ui->edtAccessFile->text();
    if (QFileInfo::exists(file))
        return;
    // A bare name such as "new.mdb" has no folder part, so dir is empty and the folder check is
    // skipped; the name then counts from the current directory.
    const QString dir = ExcludeTrailingPathDelimiter(ExtractFileDir(file));
    // Checked before the question, so that the user is not asked to agree to a file that has no
    // folder to go in.
    if (!dir.isEmpty() && !QFileInfo(dir).isDir())
        throw EUserFailure(QStringLiteral("Directory \"") + dir + QStringLiteral("\" not exists.") +
                           QStringLiteral(" The Access file \"") + file +
                           QStringLiteral("\" can not be made there: choose a file in an existing folder, "
                                          "or make the folder first."));
    // The file is made only when the user agrees; declining tries nothing.
    if (!AskYesNo(NewAccessFileQuestion(file, !ui->edtPassword->text().isEmpty()), this))
        throw EAbort();
    // The new file is made with the user name and password now in the edits, the same ones
    // ControlsToOption copies to the option.
    CreateAccessFile(file, ui->edtUsername->text(), ui->edtPassword->text());
}

QString TAccessLogonForm::GetConnectErrorHint() const
{
    return QStringLiteral("  Please close Access file \"") + ui->edtAccessFile->text() +
           QStringLiteral("\" if it opened in other program.");
}

void TAccessLogonForm::btnNewClick()
{
    // The save dialog only picks a name; nothing is created here. The file is made in
    // BeforeConnect, after its question. An empty answer leaves the edit unchanged.
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Save;
    request.Caption = QStringLiteral("New Access File");
    request.DefaultExt = QStringLiteral("mdb");
    request.Filter = QtFileFilter(AccessFileFilter());
    const QString file = PromptForFileName(request, this);
    if (!file.isEmpty())
        ui->edtAccessFile->setText(file);
}

void TAccessLogonForm::BrowseAccessFile()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Open;
    request.DefaultExt = QStringLiteral("mdb");
    request.Filter = QtFileFilter(AccessFileFilter());
    request.FileName = ui->edtAccessFile->text();
    // With an empty name absolutePath would give the current directory, so InitialDir is then left
    // unset. A relative name is resolved against the current directory.
    if (!request.FileName.isEmpty())
        request.InitialDir = QFileInfo(request.FileName).absolutePath();
    const QString file = PromptForFileName(request, this);
    if (!file.isEmpty())
        ui->edtAccessFile->setText(file);
}
