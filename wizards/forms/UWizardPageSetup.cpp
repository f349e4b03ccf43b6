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

TImageList::TImageList(QObject *Owner, const QString &Name) : QObject(Owner)
{
    setObjectName(Name);
}

void ConfigureQueryEditor(QWidget *Form, QPlainTextEdit *Editor, QToolButton *WrapButton,
                          const QList<QAction *> &EditActions)
{
    Editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    new TSqlHighlighter(Editor->document()); // owned by the document
    auto *menu = new QMenu(Form);
    menu->setObjectName(QStringLiteral("pmQuery"));
    for (QAction *action : EditActions)
        menu->addAction(action);
    if (EditActions.size() == 4) {
        QObject::connect(EditActions[0], &QAction::triggered, Editor, &QPlainTextEdit::cut);
        QObject::connect(EditActions[1], &QAction::triggered, Editor, &QPlainTextEdit::copy);
        QObject::connect(EditActions[2], &QAction::triggered, Editor, &QPlainTextEdit::paste);
        QObject::connect(EditActions[3], &QAction::triggered, Editor, &QPlainTextEdit::selectAll);
    }
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Editor, &QWidget::customContextMenuRequested, menu,
                     [menu, Editor](const QPoint &at) { menu->popup(Editor->mapToGlobal(at)); });
    QObject::connect(WrapButton, &QToolButton::toggled, Editor, [Editor](bool wrap) {
        Editor->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
}

void SetGlyph(QToolButton *Button, QStyle::StandardPixmap Pixmap)
{
    Button->setIcon(Button->style()->standardIcon(Pixmap));
    Button->setAutoRaise(true);
}

void ConfigureSummaryPage(QWidget *Form)
{
    auto *log = FindComponentOrRaise<TFileNameEdit>(Form, QStringLiteral("edtLogFile"));
    log->Filter = QStringLiteral("Log files (*.log);;All files (*)");
}

void ConfigureItemMapPage(QWidget *Form, QTableWidget *Grid)
{
    auto *images = new TImageList(Form, QStringLiteral("il1"));
    images->Images << Form->style()->standardIcon(QStyle::SP_FileDialogDetailedView)
                   << Form->style()->standardIcon(QStyle::SP_DialogApplyButton);
    Grid->setColumnHidden(4, true); // "Result"
    Grid->setColumnHidden(5, true); // "Rows"
}
