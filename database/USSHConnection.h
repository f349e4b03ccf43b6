// The optional SSH tunnel of a database logon: local port forwarding through
// an SSH server, so a database behind the SSH host is reached at
// 127.0.0.1:LocalPort. Connecting, authenticating and the host-key decision
// run on the caller's thread (the question needs the GUI); the forwarding
// itself is served on a thread of its own, because the GUI thread blocks in
// database calls while the tunnel must keep moving bytes.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <functional>
#include <memory>

// Asks the user whether to trust a server key that the known-hosts file does
// not hold yet; true stores and accepts it. The GUI registers one at start;
// without one (the command-line road) an unknown key is refused and logged.
using TSSHHostKeyPrompt = std::function<bool(const QString &question)>;
void SetSSHHostKeyPrompt(TSSHHostKeyPrompt prompt);
TSSHHostKeyPrompt GetSSHHostKeyPrompt();

class TSSHConnection : public TObject
{
public:
    TSSHConnection();
    ~TSSHConnection() override;
    TSSHConnection(const TSSHConnection &) = delete;
    TSSHConnection &operator=(const TSSHConnection &) = delete;

    // Connects and authenticates, decides the host key, finds a free local
    // port and starts forwarding it to HostName:DestPort behind the server.
    // Any failure leaves the tunnel disconnected and raises an Exception.
    void Connect();
    // Stops the forwarding thread, then closes the session. Never raises.
    void Disconnect();
    // True while the forwarding thread serves the local port.
    bool ChannelConnected() const;

    // Starting at LocalPort, the first of 20 ports that nothing listens on and
    // that this tunnel can listen on at 127.0.0.1; it stays in LocalPort.
    // Raises "Can not use SSH tunneling: bing listen port error." when none.
    void FindFreeLocalPort();

    // The question shown for an unknown server key.
    static QString HostKeyQuestion(const QString &fingerprint, int bits);

    // Where known server keys are kept: KnownHostsFile when set, else
    // "known_hosts" in the program's data folder.
    QString GetKnownHostsFile() const;

    QString HostName;
    int Port = 22;
    QString UserName;
    // "Password" for password authentication, any other text for a key.
    QString Authentication = QStringLiteral("Password");
    // The password, or the key's passphrase for key authentication.
    QString Password;
    int LocalPort = 4217;
    // The database port behind the SSH host; 0 when nothing is forwarded.
    int DestPort = 0;
    // The private key for key authentication; empty means the user's own
    // default identities.
    QString PrivateKeyFile;
    // Overrides the default known-hosts file (tests; empty for the default).
    QString KnownHostsFile;
    // This tunnel's own prompt; when empty the process-wide one is asked.
    TSSHHostKeyPrompt HostKeyPrompt;

private:
    void VerifyHostKey();
    void Authenticate();

    struct TImpl;
    std::unique_ptr<TImpl> d;
};
