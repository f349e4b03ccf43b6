/*
 * Finds a page's common controls by name and passes their clicks to the handlers the wizard has
 * set; without a handler a click has no effect. A form must call InitFrame once its controls exist
 * and before SetSteps, which uses the step image unchecked.
 */
#include "wizards/forms/UWizardDlg.h"

#include "wizards/frame/UControlEvents.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/variants/UWizardStepImage.h"

#include <QPushButton>

TWizardDlg::TWizardDlg(QWidget *parent) : QWidget(parent)
{
    MarkAsForm(this);
}

TWizardDlg::~TWizardDlg() = default;

void TWizardDlg::InitFrame()
{
    StepImage = FindComponentOrRaise<TWizardStepImage>(this, QStringLiteral("wimg1"));
    // A disabled widget gets no mouse or key input, so the image only displays the steps.
    StepImage->setEnabled(false);
    if (auto *next = FindComponentByName<QPushButton>(this, QStringLiteral("btnNext"))) {
        connect(next, &QPushButton::clicked, this, [this] { CallGuarded([this] { DoNext(); }); });
        next->setDefault(true);
    }
    if (auto *back = FindComponentByName<QPushButton>(this, QStringLiteral("btnBack")))
        connect(back, &QPushButton::clicked, this, [this] { CallGuarded([this] { DoBack(); }); });
    if (auto *cancel = FindComponentByName<QPushButton>(this, QStringLiteral("btnCancel")))
        connect(cancel, &QPushButton::clicked, this, [this] { CallGuarded([this] { ClosePage(); }); });
}

void TWizardDlg::SetSteps(const QStringList &steps, int index)
{
    StepImage->Clear();
    for (const QString &step : steps) {
        // Splits at the first "=": "Map=a=b" gives the name "Map" and the comment "a=b". Without
        // "=" the whole text is the name.
        const int eq = step.indexOf(QLatin1Char('='));
        StepImage->AddItem(eq < 0 ? step : step.left(eq), eq < 0 ? QString() : step.mid(eq + 1));
    }
    StepImage->SetItemIndex(index);
    // value() returns an empty string for an index out of range, which leaves the title empty.
    const QString entry = steps.value(index);
    const int eq = entry.indexOf(QLatin1Char('='));
    setWindowTitle(eq < 0 ? entry : entry.left(eq));
}

void TWizardDlg::HideBack()
{
    FindComponentOrRaise<QPushButton>(this, QStringLiteral("btnBack"))->hide();
}

void TWizardDlg::DoBack()
{
    if (OnBack)
        OnBack(this);
}

void TWizardDlg::DoNext()
{
    if (OnNext)
        OnNext(this);
}

void TWizardDlg::DoClose(TCloseAction &action)
{
    if (OnClose)
        OnClose(this, action);
}

void TWizardDlg::ClosePage()
{
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
}

QPushButton *TWizardDlg::DefaultButton() const
{
    return FindComponentByName<QPushButton>(const_cast<TWizardDlg *>(this), QStringLiteral("btnNext"));
}

QPushButton *TWizardDlg::ActiveCancelButton() const
{
    auto *cancel = FindComponentByName<QPushButton>(const_cast<TWizardDlg *>(this), QStringLiteral("btnCancel"));
    // isVisibleTo tells whether the button would show once this page is shown, so a page that is
    // itself hidden still reports its Cancel button.
    return cancel && cancel->isVisibleTo(const_cast<TWizardDlg *>(this)) && cancel->isEnabled() ? cancel : nullptr;
}
