#include "TunnelTestUtil.h"

#include "platform/rtl/Exception.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace sshtest {

bool PortFree(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

int FreePortRun(int count)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Below the system's ephemeral range (from 32768), where the ports
        // that other tests' servers and clients are given could take one of
        // the run between this check and its use.
        const int base = 20000 + int(QRandomGenerator::global()->bounded(12000));
        bool free = true;
        for (int i = 0; i < count && free; ++i)
            free = PortFree(base + i);
        if (free)
            return base;
    }
    return -1;
}

int FreeLocalPort()
{
    return FreePortRun(1);
}

int ConnectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void CloseSocket(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

bool CanConnect(int port)
{
    const int fd = ConnectTo(port);
    CloseSocket(fd);
    return fd >= 0;
}

QByteArray EchoThrough(int port, const QByteArray &bytes)
{
    const int fd = ConnectTo(port);
    if (fd < 0)
        return QByteArray("<connect failed>");
    std::thread writer([fd, &bytes] {
        qsizetype at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            at += n;
        }
        ::shutdown(fd, SHUT_WR);
    });
    QByteArray received;
    char buf[16384];
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) {
            received.append("<timeout>");
            break;
        }
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        received.append(buf, n);
    }
    writer.join();
    ::close(fd);
    return received;
}

QStringList ListeningAddresses(int port)
{
    QStringList found;
    const auto scan = [&](const QString &file, bool v6) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            if (fields.size() < 4 || fields[3] != "0A")
                continue;
            const QList<QByteArray> local = fields[1].split(':');
            if (local.size() != 2 || local[1].toInt(nullptr, 16) != port)
                continue;
            if (!v6) {
                const uint32_t raw = local[0].toUInt(nullptr, 16);
                in_addr a{};
                a.s_addr = raw; // the kernel prints the address in host order
                found << QString::fromLatin1(inet_ntoa(a));
            } else {
                in6_addr a{};
                const QByteArray hex = local[0];
                for (int w = 0; w < 4; ++w) {
                    const uint32_t word = hex.mid(w * 8, 8).toUInt(nullptr, 16);
                    memcpy(reinterpret_cast<char *>(&a) + w * 4, &word, 4);
                }
                char text[INET6_ADDRSTRLEN];
                found << QString::fromLatin1(inet_ntop(AF_INET6, &a, text, sizeof text));
            }
        }
    };
    scan(QStringLiteral("/proc/net/tcp"), false);
    scan(QStringLiteral("/proc/net/tcp6"), true);
    return found;
}

QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Sha256Fingerprint(ssh_key key)
{
    unsigned char *hash = nullptr;
    size_t length = 0;
    ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length);
    char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    const QString result = QString::fromLatin1(text);
    ssh_string_free_char(text);
    ssh_clean_pubkey_hash(&hash);
    return result;
}

TestListener::TestListener(int port, Where where)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(where == Any ? INADDR_ANY : INADDR_LOOPBACK);
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(m_fd, 4) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

TestListener::~TestListener()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FixedPortLock::FixedPortLock()
{
    // The lock is a Unix socket of the abstract namespace bound under a fixed
    // name: the port is one per machine, so two suites run side by side from
    // two build trees share it, and the lock leaves no file behind and ends
    // with the process that holds it. A process that finds the name bound
    // waits on a connection to the holder, which ends when the holder closes.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    static const char name[] = "tarnwick-tests-port-4217";
    std::memcpy(addr.sun_path + 1, name, sizeof name - 1);
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + sizeof name - 1);
    const auto *address = reinterpret_cast<const sockaddr *>(&addr);
    for (;;) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        if (::bind(m_fd, address, length) == 0 && ::listen(m_fd, 64) == 0)
            return;
        ::close(m_fd);
        m_fd = -1;
        const int waiter = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (waiter < 0)
            return;
        if (::connect(waiter, address, length) == 0) {
            // The holder never writes: the read ends when it closes. The
            // bound lets a test whose holder hangs still fail on its own.
            pollfd held{waiter, POLLIN, 0};
            const bool released = ::poll(&held, 1, 240000) == 1;
            ::close(waiter);
            if (!released)
                return;
        } else {
            ::close(waiter);
        }
    }
}

FixedPortLock::~FixedPortLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace sshtest
