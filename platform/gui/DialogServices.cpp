/*
 * Shows the program's message, input and file dialogs and turns their outcome into the result
 * codes and values its callers expect. The free functions at the end pack their arguments into a
 * request and hand it to the object DialogServices() returns: the one set by SetDialogServices, or
 * else a built-in one that uses Qt's dialogs. A replacement therefore takes effect for all of
 * these functions at once. The dialogs are modal: a call returns when the user has answered.
 */
#include "platform/gui/DialogServices.h"

#include "platform/rtl/Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Borrowed and never deleted here: the object must stay alive until another, or null, is set.
// There is no lock around it.
TDialogServices *g_installed = nullptr;

struct TButtonMap
{
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Qt;
    int Result;
};

// Used both ways, to add the buttons asked for and to find the result of the one clicked. mbAll
// and mbYesToAll share one Qt button, so a lookup by the Qt value alone would not tell their
// results apart.
constexpr TButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::YesToAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrHelp},
    {mbClose, QMessageBox::Close, mrClose},
};

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QString CaptionOr(const QString &caption)
{
    if (!caption.isEmpty())
        return caption;
    const QString title = ApplicationTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

} // namespace

int TDialogServices::Message(QWidget *parent, const TMessageRequest &request)
{
    QMessageBox box(IconOf(request.Type), CaptionOr(request.Caption), request.Text,
                    QMessageBox::NoButton, parent);
    for (const TButtonMap &b : kButtons) {
        if (request.Buttons & b.Button) {
            QPushButton *button = box.addButton(b.Qt);
            // A default that is not among the requested buttons is never met here, and the choice
            // stays with Qt.
            if (b.Button == request.DefaultButton)
                box.setDefaultButton(button);
        }
    }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    // The test of request.Buttons matters for the shared button: a box with mbYesToAll but not
    // mbAll skips the mbAll row and gives mrYesToAll. A box closed without a click yields no
    // standard button and matches no row.
    for (const TButtonMap &b : kButtons)
        if (b.Qt == clicked && (request.Buttons & b.Button))
            return b.Result;
    // Closed without a button: the answer Escape gives.
    if (request.Buttons & mbCancel)
        return mrCancel;
    if (request.Buttons & mbNo)
        return mrNo;
    // Reached for a box without Cancel or No, such as that of ShowMessage, where closing it counts
    // as having read it.
    return mrOk;
}

bool TDialogServices::Input(QWidget *parent, TInputRequest &request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, CaptionOr(request.Caption), request.Prompt,
        request.Password ? QLineEdit::Password : QLineEdit::Normal, request.Value, &ok);
    // The flag decides, not the text: an empty text confirmed with OK is a valid answer and
    // replaces the value, while a cancelled dialog leaves it as it was.
    if (ok)
        request.Value = text;
    return ok;
}

bool TDialogServices::ChooseFile(QWidget *parent, const TFileDialogRequest &request,
                                 QStringList &files)
{
    QFileDialog dialog(parent, request.Caption, request.InitialDir, request.Filter);
    switch (request.Kind) {
    case TFileDialogRequest::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case TFileDialogRequest::OpenMany:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case TFileDialogRequest::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting unless told not to, so the option is set just when the caller
        // wants no question.
        if (!request.OverwritePrompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case TFileDialogRequest::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // Qt adds this to a name typed without an extension: with "csv", saving as "report" gives
    // "report.csv".
    if (!request.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(request.DefaultExt);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Assigned after acceptance, so a cancelled dialog leaves the caller's list untouched.
    files = dialog.selectedFiles();
    return !files.isEmpty();
}

TDialogServices &DialogServices()
{
    static TDialogServices qtDialogs;
    // Looked up anew on every call, so setting null brings the Qt dialogs back. Callers should not
    // keep the reference across a change of services.
    return g_installed ? *g_installed : qtDialogs;
}

void SetDialogServices(TDialogServices *services)
{
    g_installed = services;
}

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
               QWidget *parent, TMsgDlgBtn defaultButton)
{
    TMessageRequest request;
    request.Text = text;
    request.Type = type;
    request.Buttons = buttons;
    request.DefaultButton = defaultButton;
    return DialogServices().Message(parent, request);
}

void ShowMessage(const QString &text, QWidget *parent)
{
    MessageDlg(text, TMsgDlgType::mtInformation, mbOK, parent);
}

void ShowError(const QString &text, QWidget *parent)
{
    MessageDlg(text, TMsgDlgType::mtError, mbOK, parent);
}

bool AskYesNo(const QString &text, QWidget *parent)
{
    // Enter answers yes, as mbYes is the default. Closing the box gives mrNo, and any result other
    // than mrYes counts as no.
    return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo, parent, mbYes) == mrYes;
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value,
                QWidget *parent, bool password)
{
    // The values go by position, and the first three are all strings: swapping two of them would
    // still compile. The dialog works on this copy, so value changes only after a confirmed input.
    TInputRequest request{caption, prompt, value, password};
    if (!DialogServices().Input(parent, request))
        return false;
    value = request.Value;
    return true;
}

QString PromptForFileName(const TFileDialogRequest &request, QWidget *parent)
{
    QStringList files;
    // The second test covers an installed service that reports success with no files, for which
    // first() would be invalid. An empty string thus stands for no choice; of several files, just
    // the first is returned.
    if (!DialogServices().ChooseFile(parent, request, files) || files.isEmpty())
        return QString();
    return files.first();
}
