#include "UDialogFactory.h"

#include "DialogServices.h"

QString TDialogFactory::NotAvailableText(const QString &what)
{
    return what + QStringLiteral(" is not available yet.");
}

void TDialogFactory::Refuse(QWidget *owner, const QString &what)
{
    MessageDlg(NotAvailableText(what), TMsgDlgType::mtInformation, mbOK, owner);
}

void TDialogFactory::ShowAbout()
{
    Refuse(FOwner, QStringLiteral("The About box"));
}

void TDialogFactory::ShowStartTask()
{
    Refuse(FOwner, QStringLiteral("The start dialog"));
}

void TDialogFactory::ShowStartTaskOnce()
{
    if (FStartTaskShown)
        return;
    FStartTaskShown = true;
    // The start dialog is offered at start-up only once it exists: a refusal
    // at every start would be noise.
}

void TDialogFactory::ShowUpdateNotify()
{
    Refuse(FOwner, QStringLiteral("The update check"));
}

void TDialogFactory::ShowDBInfo()
{
    Refuse(FOwner, QStringLiteral("The database information"));
}

void TDialogFactory::CreateBatchFile()
{
    Refuse(FOwner, QStringLiteral("The batch file dialog"));
}

void TDialogFactory::ShowTaskList(QWidget *owner)
{
    Refuse(owner, QStringLiteral("The task scheduler"));
}
