// Base of every wizard page form. A page carries the step image "wimg1" and,
// as it needs, the buttons "btnBack", "btnNext" and "btnCancel"; it tells its
// wizard about Back, Next and its closing through handlers, and knows nothing
// of the session. The pages of a wizard live in one host dialog (a hidden
// modal dialog would end its modal loop), so "closing a page" means asking
// the wizard to close.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;
class TWizardStepImage;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TWizardDlg : public QWidget
{
    Q_OBJECT
public:
    explicit TWizardDlg(QWidget *parent = nullptr);
    ~TWizardDlg() override;

    std::function<void(TWizardDlg *)> OnBack;
    std::function<void(TWizardDlg *)> OnNext;
    std::function<void(TWizardDlg *, TCloseAction &)> OnClose;
    TWizardStepImage *StepImage = nullptr;

    // Steps are "name=comment" texts: the image lists them all and marks
    // step Index, whose name becomes the page's caption.
    void SetSteps(const QStringList &steps, int index);
    // Hides "btnBack"; a page without one raises the lookup's error.
    void HideBack();

    void DoBack();
    void DoNext();
    void DoClose(TCloseAction &action);
    // Closes the page (Cancel, the close box): runs DoClose.
    void ClosePage();

    // The button Return clicks on this page; null when it has none.
    virtual QPushButton *DefaultButton() const;
    // The page's Cancel button when it is visible and enabled, else null.
    QPushButton *ActiveCancelButton() const;

protected:
    // Called by each form after its setupUi: keeps "wimg1" as the step image
    // and wires the frame's buttons that the form has.
    void InitFrame();
};
