// The kind-neutral logon form: the panel in which the user enters one side's
// connection settings, picks a remembered logon and connects. It finds its
// standard controls by name (lblConnect, btnConnect, btnHelp,
// cbbRecentDatabases), runs the connect sequence, remembers a successful
// logon in the history and shows the connection state. Each kind's form
// derives from it and supplies its own controls.
//
// A plain widget, not a dialog: the two-side logon dialog embeds the forms,
// and an embedded dialog would hide itself on Esc.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/UserFailure.h"
#include "database/UDBLogon.h"
#include "database/UFormUseMode.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QAbstractButton;
class TDBLogonOption;
class TSSHConnection;
class TUniConnection;

// A logon the form refuses on purpose (a read-only file as the target): the
// message is shown as it is, without the kind's connect-error hint, in a
// plain error box.
class ELogonRefused : public EUserFailure
{
public:
    using EUserFailure::EUserFailure;
};

class TDBLogonForm : public QWidget, public IDBLogonForm
{
    Q_OBJECT

public:
    explicit TDBLogonForm(QWidget *parent = nullptr);
    ~TDBLogonForm() override;

    // IDBLogonForm
    void SetSSHConnection(TSSHConnection *tunnel) override { FSSHConnection = tunnel; }
    void SetDBLogonOption(TDBLogonOption *option) override { FDBLogonOption = option; }
    void SetConnection(TUniConnection *connection) override;

    TUniConnection *Connection() const { return FConnection; }
    TSSHConnection *SSHConnection() const { return FSSHConnection; }
    TDBLogonOption *DBLogonOption() const { return FDBLogonOption; }

    TFormUseMode FormUseMode() const { return FFormUseMode; }
    // Looks the standard controls up, keeps the mode and shows it.
    void SetFormUseMode(TFormUseMode mode);

    void ShowConnectState();
    void ShowConnecting();
    void ShowConnected();
    void ShowNotConnected();
    void ShowCannotConnect();

    // "Source" or "Dest" when both process-wide sides exist and differ, by
    // whose connection this form's is; empty otherwise.
    QString GetSide() const;

    // The button's click: ConnectClick, whose error goes to the
    // application-wide handler; a single logon closes when connected.
    void ConnectButtonClick();
    // Validates, creates what must exist, connects; raises the error with
    // the kind's hint.
    void ConnectClick();
    void HelpClick();
    // The recent databases again from the history, which either side's
    // connect may have added to; what the form shows stays as it is, with
    // the entry of its connection (or the one chosen before) selected.
    void RefreshRecentDatabases();
    // Where the user starts when the form is shown: the kind's database
    // (the file, the server).
    virtual QWidget *StartControl() const = 0;

protected:
    virtual void InitControls() = 0;
    virtual void Connect();
    virtual bool ValidateInput() = 0;
    virtual void BeforeConnect() {}
    virtual QString GetConnectErrorHint() const { return QString(); }
    virtual void OptionToControls(TDBLogonOption *option) = 0;
    virtual void ControlsToOption(TDBLogonOption *option) = 0;

    void InitRecentDatabases();
    void RecentDatabaseChange();
    void DoConnect();
    // True when this form's connection is the target side's.
    bool IsTargetForm() const;

private:
    void FindStandardControls();

    TFormUseMode FFormUseMode = fumMultiLogon;
    TUniConnection *FConnection = nullptr;
    TSSHConnection *FSSHConnection = nullptr;
    TDBLogonOption *FDBLogonOption = nullptr;
    QLabel *lblConnect = nullptr;
    QAbstractButton *btnConnect = nullptr;
    QAbstractButton *btnHelp = nullptr;
    QComboBox *cbbRecentDatabases = nullptr;
    bool FRecentConnected = false;
};
