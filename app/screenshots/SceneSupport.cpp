/*
 * Fills in and connects both sides of the main window's logon form with the scene's sample
 * databases, then runs the logon action and presses the connect button of its dialog.
 */
#include "app/screenshots/SceneSupport.h"

#include "shell/logon/UDBLogonForm.h"
#include "shell/logon/UDBToDBLogonForm.h"
#include "shell/main/UMainForm.h"

#include <QLineEdit>
#include <QPushButton>

void LogOnToSamples(TMainForm &form, TScreenshotContext &ctx)
{
    for (TDBLogonForm *side : {form.LogonForm()->SourceLogonForm(), form.LogonForm()->TargetLogonForm()}) {
        const bool source = side == form.LogonForm()->SourceLogonForm();
        side->findChild<QLineEdit *>(QStringLiteral("edtAccessFile"))
            ->setText(source ? ctx.SourceDatabase() : ctx.TargetDatabase());
        side->findChild<QPushButton *>(QStringLiteral("btnConnect"))->click();
    }
    // Armed before the action runs, because the button can only be pressed from inside the modal
    // dialog's own event loop.
    WhenModal<TDBToDBLogonForm>([](TDBToDBLogonForm *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btConnect"))->click();
    });
    form.actLogonExecute();
}
