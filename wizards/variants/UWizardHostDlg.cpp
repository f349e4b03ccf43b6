#include "wizards/variants/UWizardHostDlg.h"

#include "wizards/frame/UControlEvents.h"
#include "wizards/forms/UConvertDlg.h"
#include "wizards/forms/UWizardDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TWizardHostDlg::TWizardHostDlg(QWidget *Parent) : QDialog(Parent), FStack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("WizardHostDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FStack);
    resize(624, 442);
}

void TWizardHostDlg::AddPage(TWizardDlg *Page)
{
    FStack->addWidget(Page);
}

void TWizardHostDlg::RemovePage(TWizardDlg *Page)
{
    FStack->removeWidget(Page);
    Page->setParent(nullptr);
}

void TWizardHostDlg::ShowPage(TWizardDlg *Page)
{
    FStack->setCurrentWidget(Page);
    setWindowTitle(Page->windowTitle());
    // Only the current page's default button may take Return.
    for (int i = 0; i < FStack->count(); ++i)
        if (auto *page = dynamic_cast<TWizardDlg *>(FStack->widget(i)))
            if (QPushButton *button = page->DefaultButton())
                button->setDefault(page == Page);
    if (QPushButton *button = Page->DefaultButton())
        button->setFocus();
}

TWizardDlg *TWizardHostDlg::CurrentPage() const
{
    return dynamic_cast<TWizardDlg *>(FStack->currentWidget());
}

void TWizardHostDlg::CloseRequest(bool CloseBox)
{
    if (Running())
        return;
    TWizardDlg *page = CurrentPage();
    if (!page)
        return;
    if (QPushButton *cancel = page->ActiveCancelButton()) {
        cancel->click();
        return;
    }
    if (auto *convert = dynamic_cast<TConvertDlg *>(page)) {
        if (CloseBox)
            CallGuarded([convert] { convert->CloseClicked(); });
        return;
    }
    // A page without Cancel that is no Convert page: the close box closes it.
    if (CloseBox)
        CallGuarded([page] { page->ClosePage(); });
}

void TWizardHostDlg::reject()
{
    CloseRequest(false);
}

void TWizardHostDlg::done(int Result)
{
    if (Running())
        return;
    QDialog::done(Result);
}

void TWizardHostDlg::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        CloseRequest(false);
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TWizardHostDlg::closeEvent(QCloseEvent *Event)
{
    // Closing is decided by the pages: the wizard finishes the dialog itself.
    Event->ignore();
    if (isVisible())
        CloseRequest(true);
}
