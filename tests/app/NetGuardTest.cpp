// The network guard every test process runs with: a lookup of a name
// beyond loopback and a connection to an address beyond it are refused
// before anything is sent, and recorded; loopback passes. The programs a
// test starts inherit the guard. Nothing here can leave the machine: the
// attempts are made only once the guard is known to stand in front of them.
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool GuardStandsInFront(const char *function)
{
    Dl_info info{};
    void *resolved = dlsym(RTLD_DEFAULT, function);
    return resolved && dladdr(resolved, &info) && info.dli_fname && std::strstr(info.dli_fname, "netguard");
}

int ConnectTo(const char *address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    ::inet_pton(AF_INET, address, &to.sin_addr);
    const int result = ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// The guard's record goes to a file of this test while it runs.
class TGuardLog
{
public:
    TGuardLog() : m_old(qgetenv("TARNWICK_NETGUARD_LOG")), Path(testsupport::freshDir() + QStringLiteral("/refused.log"))
    {
        qputenv("TARNWICK_NETGUARD_LOG", QFile::encodeName(Path));
    }
    ~TGuardLog() { qputenv("TARNWICK_NETGUARD_LOG", m_old); }
    QString Text() const
    {
        QFile f(Path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QByteArray m_old;

public:
    const QString Path;
};

} // namespace

TEST(NetGuard, RefusesAndRecordsWhatReachesBeyondLoopback)
{
    if (!qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("netguard")))
        GTEST_SKIP() << "the build has no network guard (TARNWICK_NETWORK_GUARD=OFF)";
    for (const char *function : {"getaddrinfo", "connect", "sendto"})
        ASSERT_TRUE(GuardStandsInFront(function)) << function << " does not go through the guard";

    TGuardLog log;
    addrinfo *found = nullptr;
    EXPECT_EQ(::getaddrinfo("www.example.com", "80", nullptr, &found), EAI_NONAME);
    EXPECT_EQ(ConnectTo("192.0.2.1", 80), ENETUNREACH);
    // Loopback is this machine's: a lookup passes, a port nobody serves refuses.
    ASSERT_EQ(::getaddrinfo("localhost", "9", nullptr, &found), 0);
    ::freeaddrinfo(found);
    EXPECT_EQ(ConnectTo("127.0.0.1", 9), ECONNREFUSED);

    const QString text = log.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("lookup www.example.com"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("connect 192.0.2.1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("localhost"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("127.0.0.1"))) << text.toStdString();
}

TEST(NetGuard, TheProgramsATestStartsInheritIt)
{
    if (!qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("netguard")))
        GTEST_SKIP() << "the build has no network guard (TARNWICK_NETWORK_GUARD=OFF)";
    QProcess shell;
    shell.setProcessEnvironment(testsupport::programEnvironment(testsupport::freshDir()));
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo \"$LD_PRELOAD\"")});
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_TRUE(QString::fromLocal8Bit(shell.readAllStandardOutput()).contains(QStringLiteral("netguard")));
}
