// Base of the Convert page forms (the last page, which runs the session):
// Stop, Close, Save Session and View reach the wizard through handlers, and
// the page switches its buttons for the time of a run.
//
// A Close clicked while a run is still unwinding after Stop is not acted on
// at once (its close question would save and ask under the running copy): it
// is kept and carried out by the wizard when the run has returned.
#pragma once

#include "wizards/forms/UWizardDlg.h"

class QPlainTextEdit;
class QPushButton;

class TConvertDlg : public TWizardDlg
{
    Q_OBJECT
public:
    using TWizardDlg::TWizardDlg;

    std::function<void(QObject *)> OnStop;
    std::function<void(QObject *)> OnSaveSession;
    std::function<void(QObject *, bool &)> OnCloseQuery;
    std::function<void(QObject *)> OnView;

    virtual void BeginConvert();
    virtual void EndConvert();

    bool Converting() const { return FConverting; }
    // A Close that came while converting; taking it clears it.
    bool TakePendingClose();
    // The Close button's path: the close question, then the page closes.
    void CloseClicked();

    QPushButton *DefaultButton() const override { return nullptr; }

protected:
    // After setupUi: the frame's buttons plus Stop, Close, Save Session, View.
    void InitConvertFrame();

private:
    void SetRunButtons(bool running);
    bool FConverting = false;
    bool FPendingClose = false;
};
