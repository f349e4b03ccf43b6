// A small SSH server for the tunnel tests, on libssh's server API: it listens
// on a loopback port, accepts one user with a test password or a test key,
// and serves direct-tcpip channels (local port forwarding) to loopback ports.
// It records what each forwarding request asked for, so tests can check
// what the tunnel sent.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libssh/libssh.h>
#include <libssh/server.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sshtest {

struct ForwardRequest
{
    QString destinationHost;
    int destinationPort = 0;
    QString originatorHost;
};

class SshTestServer
{
public:
    SshTestServer();
    ~SshTestServer();

    // Starts listening on 127.0.0.1 (port 0: any free port). False with
    // Error() set when the server could not start.
    bool Start(int port = 0);
    void Stop();

    int Port() const { return m_port; }
    QString Error() const { return m_error; }

    QString UserName = QStringLiteral("tester");
    QString Password = QStringLiteral("test-password");
    // The public key that may log on (none: key authentication refused).
    ssh_key AllowedKey = nullptr;

    // The host key the server presents, and its known_hosts line.
    ssh_key HostKey() const { return m_hostKey; }
    QString KnownHostsLine() const;

    std::vector<ForwardRequest> Requests() const;
    int Authentications() const { return m_authentications; }

private:
    void AcceptLoop();
    void ServeSession(ssh_session session);

    ssh_bind m_bind = nullptr;
    ssh_key m_hostKey = nullptr;
    int m_port = 0;
    int m_stopFd = -1;
    QString m_error;
    std::thread m_acceptThread;
    std::vector<std::thread> m_sessionThreads;
    std::mutex m_mutex;
    std::vector<ForwardRequest> m_requests;
    std::atomic<int> m_authentications{0};
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_requestMutex;
};

// A TCP service on a loopback port that echoes every byte back; stands for
// the database behind the SSH host.
class EchoServer
{
public:
    EchoServer();
    ~EchoServer();
    int Port() const { return m_port; }
    int Connections() const { return m_connections; }

private:
    void Loop();
    int m_listenFd = -1;
    int m_stopFd = -1;
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// Writes the key pair as OpenSSH files: the private key at path, the public
// one at path + ".pub". Returns the public key's authorized_keys line.
QString WriteKeyFiles(ssh_key key, const QString &path);

// A key made for the test.
ssh_key NewEd25519Key();

} // namespace sshtest
