// The one window a wizard's pages live in: a dialog holding the pages in a
// stack (hiding a modal dialog would end its modal loop), titled with the
// current page's step name.
//
// Escape and the close box follow the current page: refused while a copy
// runs; on a page with a visible, enabled Cancel they act as Cancel; on a
// Convert page (which has no Cancel) Escape does nothing and the close box
// takes the Close button's path. The dialog never finishes while a copy
// runs, so the pages are never freed under it.
#pragma once

#include <QDialog>

#include <functional>

class QStackedWidget;
class TWizardDlg;

class TWizardHostDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TWizardHostDlg(QWidget *parent = nullptr);

    // The page stack takes the page over: it is freed with the host.
    void AddPage(TWizardDlg *page);
    // Takes the page out of the stack (its owner frees it).
    void RemovePage(TWizardDlg *page);
    void ShowPage(TWizardDlg *page);
    TWizardDlg *CurrentPage() const;

    // Whether a copy runs now.
    std::function<bool()> IsRunning;

    void reject() override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool Running() const { return IsRunning && IsRunning(); }
    // Escape or the close box; true when the page handled it.
    void CloseRequest(bool closeBox);
    QStackedWidget *FStack;
};
