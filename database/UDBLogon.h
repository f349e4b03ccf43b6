// The logon of one database side: the kind's data-access provider, the
// connection, the optional SSH tunnel, the kind's logon option and, only when
// the GUI asks for it, the kind's logon form. It logs on from an INI section
// of a session file, from command-line values, or through the form.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <functional>
#include <memory>

class QObject;
class TDBLogonOption;
class TSSHConnection;
class TStringList;
class TUniConnection;
class TUniProvider;

// What the logon needs of the kind's logon form. The GUI's forms implement it
// and register their class by its qualified name ("UAccessLogonForm.
// TAccessLogonForm") as a component class of the class registry; the logon
// makes one on the first GetLogonForm, so the command-line road, which has no
// display, never makes one.
class IDBLogonForm
{
public:
    virtual ~IDBLogonForm() = default;
    virtual void SetSSHConnection(TSSHConnection *tunnel) = 0;
    virtual void SetDBLogonOption(TDBLogonOption *option) = 0;
    // Keeps the connection and initialises the form's controls from it.
    virtual void SetConnection(TUniConnection *connection) = 0;
};

// Shows a connection error to the user (CheckConnection). The GUI registers
// one that opens a message box; without one the text is logged at error
// level and written to standard error.
using TDBLogonMessageHandler = std::function<void(const QString &message)>;
void SetDBLogonMessageHandler(TDBLogonMessageHandler handler);

class TDBLogon : public TObject
{
public:
    // Makes the provider, the connection, the tunnel and the logon option of
    // the kind; raises the class registry's texts for an unknown kind.
    explicit TDBLogon(const QString &kind);
    ~TDBLogon() override;
    TDBLogon(const TDBLogon &) = delete;
    TDBLogon &operator=(const TDBLogon &) = delete;

    QString GetDBType() const { return FDbType; }
    // The form, made on the first call, after setting its connection.
    IDBLogonForm *GetLogonForm();
    // The form's QObject (for the GUI that embeds it); null until made.
    QObject *LogonFormObject() const { return FLogonFormObject.get(); }
    TDBLogonOption *GetDBLogonOption() const { return FLogonOption.get(); }
    TUniConnection *GetConnection() const { return FConnection.get(); }
    TSSHConnection *GetSSHConnection() const { return FSshConnection.get(); }

    // Raise "Can not via ini login database <file>. [At SSH connect: ]<why>"
    // and "Can not via cmd login database <file>. <why>".
    bool LogonFromIni(const QString &fileName, const QString &section);
    bool LogonFromCmdLine(const TStringList &values);
    // Disconnects the connection, then the tunnel.
    void Logoff();
    bool IsConnected() const;
    // Runs the kind's test statement (or checks Connected); when that fails,
    // connects again and shows the error. Never raises.
    bool CheckConnection();
    QString GetConnectionName() const;

    // The qualified class name of the kind's provider: "AccessUniProvider.
    // TAccessUniProvider" for Access.
    static QString ProviderClassName(const QString &kind);

private:
    QString FDbType;
    std::unique_ptr<TUniProvider> FUniProvider;
    std::unique_ptr<TSSHConnection> FSshConnection;
    std::unique_ptr<QObject> FLogonFormObject;
    IDBLogonForm *FLogonForm = nullptr;
    std::unique_ptr<TDBLogonOption> FLogonOption;
    std::unique_ptr<TUniConnection> FConnection;
};
