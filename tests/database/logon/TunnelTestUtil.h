// Socket helpers of the tunnel tests: free ports, test listeners, a client
// that sends bytes and reads what comes back, and what the kernel reports
// as listening.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libssh/libssh.h>

#include "tests/support/ExceptionText.h"

#include <functional>

namespace sshtest {

using testsupport::MessageOf;

// A port nothing listens on now; the first of n consecutive ones.
int FreeLocalPort();
int FreePortRun(int count);
bool PortFree(int port);

// Connects to 127.0.0.1:port, sends the bytes (from a second thread, so
// neither side's buffers can fill up), half-closes and reads until the far
// end closes; bounded by a timeout.
QByteArray EchoThrough(int port, const QByteArray &bytes);
bool CanConnect(int port);
int ConnectTo(int port);
void CloseSocket(int fd);

// The local addresses of the sockets listening on the port ("127.0.0.1",
// "0.0.0.0", "::", "::1").
QStringList ListeningAddresses(int port);

QByteArray ReadAll(const QString &fileName);
QString Sha256Fingerprint(ssh_key key);

// Holds a port by listening on it.
class TestListener
{
public:
    enum Where { Any, Loopback };
    TestListener(int port, Where where);
    ~TestListener();
    bool Listening() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Serialises the tests that need the fixed default port 4217 across all the
// test processes that run on the machine at the same time, of any build.
class FixedPortLock
{
public:
    FixedPortLock();
    ~FixedPortLock();

private:
    int m_fd = -1;
};

} // namespace sshtest
