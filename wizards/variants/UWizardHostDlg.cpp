/*
 * Shows one wizard page at a time and turns Escape, reject and the close box into a request to
 * that page. They meet in CloseRequest, which clicks the page's Cancel or runs its close step. The
 * window itself finishes through done, which refuses while a copy runs.
 */
#include "wizards/variants/UWizardHostDlg.h"

#include "wizards/frame/UControlEvents.h"
#include "wizards/forms/UConvertDlg.h"
#include "wizards/forms/UWizardDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TWizardHostDlg::TWizardHostDlg(QWidget *parent) : QDialog(parent), FStack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("WizardHostDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FStack);
    resize(624, 442);
}

void TWizardHostDlg::AddPage(TWizardDlg *page)
{
    FStack->addWidget(page);
}

void TWizardHostDlg::RemovePage(TWizardDlg *page)
{
    FStack->removeWidget(page);
    // removeWidget leaves the page a child of the stack; without this line the host would still
    // delete it.
    page->setParent(nullptr);
}

void TWizardHostDlg::ShowPage(TWizardDlg *shown)
{
    // The page must have been added before, since QStackedWidget does not switch to a widget it
    // does not hold.
    FStack->setCurrentWidget(shown);
    setWindowTitle(shown->windowTitle());
    // Only the current page's default button may take Return.
    for (int i = 0; i < FStack->count(); ++i)
        if (auto *page = dynamic_cast<TWizardDlg *>(FStack->widget(i)))
            if (QPushButton *button = page->DefaultButton())
                button->setDefault(page == shown);
    if (QPushButton *button = shown->DefaultButton())
        button->setFocus();
}

TWizardDlg *TWizardHostDlg::CurrentPage() const
{
    return dynamic_cast<TWizardDlg *>(FStack->currentWidget());
}

void TWizardHostDlg::CloseRequest(bool closeBox)
{
    if (Running())
        return;
    TWizardDlg *page = CurrentPage();
    if (!page)
        return;
    if (QPushButton *cancel = page->ActiveCancelButton()) {
        // click() takes the same path as a mouse click, so the page's own Cancel handling decides
        // what happens.
        cancel->click();
        return;
    }
    if (auto *convert = dynamic_cast<TConvertDlg *>(page)) {
        if (closeBox)
            CallGuarded([convert] { convert->CloseClicked(); });
        return;
    }
    // A page without Cancel that is no Convert page: the close box closes it.
    if (closeBox)
        CallGuarded([page] { page->ClosePage(); });
}

void TWizardHostDlg::reject()
{
    CloseRequest(false);
}

void TWizardHostDlg::done(int result)
{
    // QDialog's accept ends here too, so this check also covers it.
    if (Running())
        return;
    QDialog::done(result);
}

void TWizardHostDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseRequest(false);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TWizardHostDlg::closeEvent(QCloseEvent *event)
{
    // Closing is decided by the pages: the wizard finishes the dialog itself.
    event->ignore();
    // A close event for a host that is not visible is dropped without asking a page.
    if (isVisible())
        CloseRequest(true);
}
