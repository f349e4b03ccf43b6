/*
 * Holds setup steps for the page forms, to be run after setupUi because they work on existing
 * widgets. The menu and the image list created here get the form as parent, so Qt deletes them
 * with it.
 */
#include "wizards/forms/UWizardPageSetup.h"

#include "wizards/forms/UFileNameEdit.h"
#include "wizards/frame/UFindComponent.h"
#include "platform/gui/USqlHighlighter.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

TImageList::TImageList(QObject *owner, const QString &name) : QObject(owner)
{
    setObjectName(name);
}

void ConfigureQueryEditor(QWidget *form, QPlainTextEdit *editor, QToolButton *wrapButton,
                          const QList<QAction *> &editActions)
{
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    new TSqlHighlighter(editor->document()); // owned by the document
    auto *menu = new QMenu(form);
    menu->setObjectName(QStringLiteral("pmQuery"));
    for (QAction *action : editActions)
        menu->addAction(action);
    // Actions are matched by position: cut, copy, paste, select all. A list of another length
    // still fills the menu but is not connected here.
    if (editActions.size() == 4) {
        QObject::connect(editActions[0], &QAction::triggered, editor, &QPlainTextEdit::cut);
        QObject::connect(editActions[1], &QAction::triggered, editor, &QPlainTextEdit::copy);
        QObject::connect(editActions[2], &QAction::triggered, editor, &QPlainTextEdit::paste);
        QObject::connect(editActions[3], &QAction::triggered, editor, &QPlainTextEdit::selectAll);
    }
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the menu as context object, Qt drops this connection when the menu is destroyed.
    QObject::connect(editor, &QWidget::customContextMenuRequested, menu,
                     [menu, editor](const QPoint &at) { menu->popup(editor->mapToGlobal(at)); });
    // toggled comes only on a change, so the NoWrap set above holds until the button is first
    // switched.
    QObject::connect(wrapButton, &QToolButton::toggled, editor, [editor](bool wrap) {
        editor->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
}

void SetGlyph(QToolButton *button, QStyle::StandardPixmap pixmap)
{
    button->setIcon(button->style()->standardIcon(pixmap));
    button->setAutoRaise(true);
}

void ConfigureSummaryPage(QWidget *form)
{
    // The form must have a TFileNameEdit of this name; otherwise the lookup raises an error.
    auto *log = FindComponentOrRaise<TFileNameEdit>(form, QStringLiteral("edtLogFile"));
    log->Filter = QStringLiteral("Log files (*.log);;All files (*)");
}

void ConfigureItemMapPage(QWidget *form, QTableWidget *grid)
{
    auto *images = new TImageList(form, QStringLiteral("il1"));
    images->Images << form->style()->standardIcon(QStyle::SP_FileDialogDetailedView)
                   << form->style()->standardIcon(QStyle::SP_DialogApplyButton);
    // Hidden columns keep their place, so the other column indexes stay valid and these two can be
    // shown later.
    grid->setColumnHidden(4, true); // "Result"
    grid->setColumnHidden(5, true); // "Rows"
}
