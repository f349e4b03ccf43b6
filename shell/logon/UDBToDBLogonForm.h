// The two-side logon dialog: the source and the target side's logon forms on
// two tabs. The forms belong to the sides' logons; the dialog borrows them
// for its lifetime and hands them back (unparented) when it goes.
#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class DBToDBLogonForm;
}

#include "shell/logon/UDBLogonForm.h"
class TDBObjectFactory;

class TDBToDBLogonForm : public QDialog
{
    Q_OBJECT

public:
    // Embeds the process-wide sides' forms.
    explicit TDBToDBLogonForm(QWidget *parent = nullptr);
    ~TDBToDBLogonForm() override;

    // Modal; true when both sides are connected afterwards, whatever closed
    // the dialog.
    bool Execute();
    bool CheckSourceLogon();
    bool CheckTargetLogon();
    void btConnectClick();
    void btnHelpClick();

    TDBLogonForm *SourceLogonForm() const { return FSourceLogonForm; }
    TDBLogonForm *TargetLogonForm() const { return FTargetLogonForm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDBLogonForm *EmbedForm(TDBObjectFactory *side, QWidget *tab);
    bool CheckLogon(TDBObjectFactory *side, int tab, const QString &which);
    // A tab came to the front (or the dialog was made): its form's recent
    // list and the name of the dialog's Help follow it.
    void TabShown();

    std::unique_ptr<Ui::DBToDBLogonForm> ui;
    QPointer<TDBLogonForm> FSourceLogonForm;
    QPointer<TDBLogonForm> FTargetLogonForm;
};
