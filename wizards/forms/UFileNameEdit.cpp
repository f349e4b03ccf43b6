#include "wizards/forms/UFileNameEdit.h"

#include "platform/gui/DialogServices.h"

#include <QAction>
#include <QFileInfo>
#include <QStyle>

TFileNameEdit::TFileNameEdit(QWidget *Parent) : QLineEdit(Parent)
{
    QAction *browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setToolTip(tr("Browse"));
    connect(browse, &QAction::triggered, this, &TFileNameEdit::Browse);
}

void TFileNameEdit::Browse()
{
    TFileDialogRequest request;
    request.Kind = ForSave ? TFileDialogRequest::Save : TFileDialogRequest::Open;
    request.FileName = text();
    request.InitialDir = text().isEmpty() ? QString() : QFileInfo(text()).absolutePath();
    request.Filter = Filter;
    request.OverwritePrompt = false;
    const QString chosen = PromptForFileName(request, this);
    if (!chosen.isEmpty()) {
        setText(chosen);
        emit textEdited(chosen);
    }
}
