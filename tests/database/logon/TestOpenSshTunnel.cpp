// The tunnel against Debian's OpenSSH server, run by the test itself on a
// loopback port with a temporary configuration, host key and authorized key
// (no system service): key authentication for the current user, the host key
// decided through the prompt, and bytes forwarded end to end.
#include "database/USSHConnection.h"

#include "SshTestServer.h"
#include "tests/support/TestSupport.h"
#include "TunnelTestUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sshtest;

namespace {

QString FindSshd()
{
    for (const QString &candidate : {QStringLiteral("/usr/sbin/sshd"), QStringLiteral("/usr/local/sbin/sshd")})
        if (QFile::exists(candidate))
            return candidate;
    return QStandardPaths::findExecutable(QStringLiteral("sshd"));
}

class OpenSshServer
{
public:
    ~OpenSshServer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(3000))
                process.kill();
            process.waitForFinished(3000);
        }
    }

    // Empty on success, else why sshd could not be started.
    QString Start(const QString &sshd, const QString &dir, ssh_key hostKey, const QString &authorizedKey)
    {
        // sshd run by root separates privileges into this folder; Debian's
        // service creates it at boot, so a test run as root may not find it.
        if (::geteuid() == 0 && !QDir(QStringLiteral("/run/sshd")).exists() &&
            ::mkdir("/run/sshd", 0755) != 0)
            return QStringLiteral("sshd needs /run/sshd and it can not be created");
        const QString hostKeyFile = dir + QStringLiteral("/ssh_host_ed25519_key");
        WriteKeyFiles(hostKey, hostKeyFile);
        ::chmod(QFile::encodeName(hostKeyFile).constData(), 0600);
        QFile keys(dir + QStringLiteral("/authorized_keys"));
        if (!keys.open(QIODevice::WriteOnly))
            return QStringLiteral("can not write authorized_keys");
        keys.write(authorizedKey.toUtf8() + '\n');
        keys.close();
        port = FreeLocalPort();
        // PAM decides the account: without it sshd refuses users whose
        // password is locked (service and CI accounts often are), though key
        // authentication never uses the password.
        const QString config = QStringLiteral("Port %1\n"
                                              "ListenAddress 127.0.0.1\n"
                                              "HostKey %2\n"
                                              "PidFile %3/sshd.pid\n"
                                              "AuthorizedKeysFile %3/authorized_keys\n"
                                              "StrictModes no\n"
                                              "UsePAM yes\n"
                                              "PasswordAuthentication no\n"
                                              "KbdInteractiveAuthentication no\n"
                                              "PubkeyAuthentication yes\n"
                                              "PermitRootLogin prohibit-password\n"
                                              "AllowTcpForwarding yes\n"
                                              "LogLevel VERBOSE\n")
                                   .arg(port)
                                   .arg(hostKeyFile, dir);
        QFile configFile(dir + QStringLiteral("/sshd_config"));
        if (!configFile.open(QIODevice::WriteOnly))
            return QStringLiteral("can not write sshd_config");
        configFile.write(config.toUtf8());
        configFile.close();
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(sshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), configFile.fileName()});
        if (!process.waitForStarted(5000))
            return QStringLiteral("sshd did not start");
        // Ready when it accepts on the port; bounded to a few seconds.
        for (int i = 0; i < 100; ++i) {
            if (process.state() == QProcess::NotRunning)
                return QStringLiteral("sshd ended: ") + QString::fromLocal8Bit(process.readAll());
            if (CanConnect(port))
                return QString();
            process.waitForReadyRead(50);
        }
        return QStringLiteral("sshd did not listen on port %1").arg(port);
    }

    QProcess process;
    int port = 0;
};

QString CurrentUser()
{
    const QByteArray user = qgetenv("USER");
    if (!user.isEmpty())
        return QString::fromLocal8Bit(user);
    return QString::fromLocal8Bit(qgetenv("LOGNAME"));
}

TEST(OpenSshTunnel, ForwardsBytesWithKeyAuthenticationAfterTheHostKeyIsAccepted)
{
    const QString sshd = FindSshd();
    if (sshd.isEmpty())
        GTEST_SKIP() << "no sshd binary on this machine (Debian package openssh-server)";
    const QString dir = testsupport::freshDir(QStringLiteral("sshd"));
    ssh_key hostKey = NewEd25519Key();
    ssh_key userKey = NewEd25519Key();
    const QString userKeyFile = dir + QStringLiteral("/id_ed25519");
    const QString authorized = WriteKeyFiles(userKey, userKeyFile);
    OpenSshServer server;
    const QString problem = server.Start(sshd, dir, hostKey, authorized);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

    EchoServer echo;
    TSSHConnection tunnel;
    tunnel.HostName = QStringLiteral("127.0.0.1");
    tunnel.Port = server.port;
    tunnel.UserName = CurrentUser();
    tunnel.Authentication = QStringLiteral("PublicKey");
    tunnel.PrivateKeyFile = userKeyFile;
    tunnel.KnownHostsFile = dir + QStringLiteral("/known_hosts");
    tunnel.LocalPort = FreeLocalPort();
    tunnel.DestPort = echo.Port();
    QStringList questions;
    tunnel.HostKeyPrompt = [&](const QString &q) {
        questions << q;
        return true;
    };
    const QString failure = MessageOf([&] { tunnel.Connect(); });
    ASSERT_EQ(failure, QStringLiteral("<no exception>"))
        << "sshd said: " << QString::fromLocal8Bit(server.process.readAll()).toStdString();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], TSSHConnection::HostKeyQuestion(Sha256Fingerprint(hostKey), 256));

    QByteArray payload(512 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(7);
    for (char &c : payload)
        c = char(rng.bounded(256));
    EXPECT_EQ(EchoThrough(tunnel.LocalPort, payload), payload);
    EXPECT_EQ(ListeningAddresses(tunnel.LocalPort), QStringList{QStringLiteral("127.0.0.1")});

    // The accepted key was stored: the next logon asks nothing.
    tunnel.Disconnect();
    tunnel.Connect();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(EchoThrough(tunnel.LocalPort, QByteArray("again")), QByteArray("again"));
    tunnel.Disconnect();
    ssh_key_free(hostKey);
    ssh_key_free(userKey);
}

} // namespace
