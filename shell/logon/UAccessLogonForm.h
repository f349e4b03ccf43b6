// The Access logon form: the file (with a browse button and, on the target
// side, "New " for a file to be created), user name, password and the
// Unicode flag. A missing file in an existing folder is created on connect
// once the user agrees.
#pragma once

#include "shell/logon/UDBLogonForm.h"

#include <memory>

namespace Ui {
class AccessLogonForm;
}

class TAccessLogonForm : public TDBLogonForm
{
    Q_OBJECT

public:
    explicit TAccessLogonForm(QWidget *parent = nullptr);
    ~TAccessLogonForm() override;

    void btnNewClick();
    void BrowseAccessFile();
    QWidget *StartControl() const override;

    // The filter of both file dialogs, in the "text|patterns" form the file
    // edits take (see TFileNameEdit).
    static QString AccessFileFilter() { return QStringLiteral("Access files (*.mdb;*.accdb)|*.mdb;*.accdb"); }

protected:
    void InitControls() override;
    bool ValidateInput() override;
    void BeforeConnect() override;
    QString GetConnectErrorHint() const override;
    void OptionToControls(TDBLogonOption *option) override;
    void ControlsToOption(TDBLogonOption *option) override;

private:
    std::unique_ptr<Ui::AccessLogonForm> ui;
};

// What the user is asked before a missing Access file is created; with a
// password it says what the password does and does not protect.
QString NewAccessFileQuestion(const QString &fileName, bool withPassword);
