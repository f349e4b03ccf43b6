#include "wizards/forms/UFileNameEdit.h"

#include "platform/gui/DialogServices.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QStyle>
#include <QToolButton>

TFileNameEdit::TFileNameEdit(QWidget *parent) : QLineEdit(parent)
{
    QAction *browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("actBrowse"));
    browse->setText(tr("Browse"));
    browse->setToolTip(tr("Browse"));
    // The button inside the edit shows only its icon: a screen reader needs
    // its name said.
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setAccessibleName(tr("Browse"));
    connect(browse, &QAction::triggered, this, &TFileNameEdit::Browse);
    GiveChooserKeys(this, browse);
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

// A form's own tooltip (set by Designer after the constructor) keeps the
// hint of the keys.
bool TFileNameEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange) {
        const QString shown = WithChooserKeysHint(toolTip());
        if (shown != toolTip())
            setToolTip(shown);
    }
    return QLineEdit::event(event);
}

QString ChooserKeysHint()
{
    return QStringLiteral("Alt+Down or F4 opens the file dialog.");
}

QString WithChooserKeysHint(const QString &toolTip)
{
    if (toolTip.endsWith(ChooserKeysHint()))
        return toolTip;
    return toolTip.isEmpty() ? ChooserKeysHint() : toolTip + QLatin1Char('\n') + ChooserKeysHint();
}

void GiveChooserKeys(QLineEdit *edit, QAction *chooser)
{
    chooser->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Down), QKeySequence(Qt::Key_F4)});
    // Only while the edit has the focus: each file edit opens its own chooser.
    chooser->setShortcutContext(Qt::WidgetShortcut);
    edit->setToolTip(WithChooserKeysHint(edit->toolTip()));
    edit->setAccessibleDescription(ChooserKeysHint());
}
