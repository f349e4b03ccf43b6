#include "wizards/forms/UFileNameEdit.h"

#include "platform/gui/DialogServices.h"

#include <QAction>
#include <QFileInfo>
#include <QStyle>
#include <QToolButton>

TFileNameEdit::TFileNameEdit(QWidget *Parent) : QLineEdit(Parent)
{
    QAction *browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setText(tr("Browse"));
    browse->setToolTip(tr("Browse"));
    // The button inside the edit shows only its icon: a screen reader needs
    // its name said.
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setAccessibleName(tr("Browse"));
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
