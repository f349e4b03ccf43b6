// The SSH tunnel against a real SSH server on a loopback port (a libssh test
// server that takes a password or a key and serves forwarding channels):
// bytes through the tunnel end to end, the local port on 127.0.0.1 only,
// the host-key decisions, authentication, and the local-port search.
#include "database/USSHConnection.h"

#include "platform/rtl/Exception.h"
#include "SshTestServer.h"
#include "tests/support/TestSupport.h"
#include "TunnelTestUtil.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace sshtest;

namespace {

// Drives real SSH tunnels to a test server on this machine and checks what arrives at each end.
// SetUp starts the server and names a known-hosts file; a test stores the server's key with
// TrustServer, fills the tunnel with Configure, changes single fields if it needs to, and calls
// Connect. Bytes then run from the local port through the tunnel and the server to the echo server
// and back. The parameterised fixtures add tables of refused logons and host-key decisions, whose
// error texts MessageOf returns. The port-search tests at the end need no server, only listeners
// that occupy chosen ports.
class SshTunnelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.Start()) << server.Error().toStdString();
        dir = testsupport::freshDir(QStringLiteral("ssh"));
        // Only the path is set. Until a test writes the file, the server's key counts as unknown,
        // which the Stored::Nothing cases rely on.
        knownHosts = dir + QStringLiteral("/known_hosts");
    }

    // Call it before Connect. WriteOnly truncates the file, so it then holds just this server's
    // line, and the QFile destructor flushes it on return.
    void TrustServer()
    {
        QFile f(knownHosts);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(server.KnownHostsLine().toUtf8() + '\n');
    }

    // Sets up a password logon that succeeds. Tests that want something else override fields after
    // this call, since it would overwrite earlier values.
    void Configure(TSSHConnection &tunnel)
    {
        tunnel.HostName = QStringLiteral("127.0.0.1");
        tunnel.Port = server.Port();
        tunnel.UserName = server.UserName;
        tunnel.Password = server.Password;
        tunnel.KnownHostsFile = knownHosts;
        // A random free port from 20000 to 31999, which keeps these tests away from the fixed
        // default 4217.
        tunnel.LocalPort = FreeLocalPort();
        tunnel.DestPort = echo.Port();
    }

    // googletest builds a new fixture for each test, so the requests and connections counted here
    // belong to one test and can be compared with exact numbers.
    SshTestServer server;
    EchoServer echo;
    QString dir;
    QString knownHosts;
};

TEST_F(SshTunnelTest, ForwardsBytesBothWaysThroughTheLocalPort)
{
    TrustServer();
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Connect();
    ASSERT_TRUE(tunnel.ChannelConnected());

    // 307200 bytes are more than 18 times the 16384-byte read buffer of EchoThrough, so the data
    // has to cross the tunnel in many pieces and come back in order.
    QByteArray payload(300 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes in each run; bounded(256) covers 0 to 255, so the data
    // is binary, not text.
    QRandomGenerator rng(42);
    for (char &c : payload)
        c = char(rng.bounded(256));
    // Two connections at once: each gets its own channel and its own bytes.
    const QByteArray other = payload.right(70000);
    // EchoThrough opens its own connection and returns after reading to the end, so these two
    // calls account for the two requests and two connections expected below.
    EXPECT_EQ(EchoThrough(tunnel.LocalPort, payload), payload);
    EXPECT_EQ(EchoThrough(tunnel.LocalPort, other), other);

    const std::vector<ForwardRequest> requests = server.Requests();
    // Must be an ASSERT, because requests[0] is read next and would be out of range in an empty
    // list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].destinationHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(requests[0].destinationPort, echo.Port());
    EXPECT_EQ(requests[0].originatorHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(echo.Connections(), 2);

    tunnel.Disconnect();
    EXPECT_FALSE(tunnel.ChannelConnected());
    // ChannelConnected is the tunnel's own word; a refused connect shows from outside that the
    // listener is gone.
    EXPECT_FALSE(CanConnect(tunnel.LocalPort));
}

TEST_F(SshTunnelTest, ServesTheLocalPortOnLoopbackOnly)
{
    TrustServer();
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Connect();
    const QStringList addresses = ListeningAddresses(tunnel.LocalPort);
    EXPECT_EQ(addresses, QStringList{QStringLiteral("127.0.0.1")});
}

TEST_F(SshTunnelTest, KeepsServingWhileTheCallerIsBusyAndStopsOnDestruction)
{
    TrustServer();
    // Lives outside the block because the port is probed after the tunnel object is gone.
    int port = 0;
    {
        TSSHConnection tunnel;
        Configure(tunnel);
        tunnel.Connect();
        port = tunnel.LocalPort;
        // A connection left open across the tunnel's end must not hang it.
        const int held = ConnectTo(port);
        ASSERT_GE(held, 0);
        // The held connection sends nothing, so this echo also shows that an idle connection does
        // not block another one.
        EXPECT_EQ(EchoThrough(port, QByteArray("ping")), QByteArray("ping"));
        CloseSocket(held);
    }
    // Disconnect was not called, so the destructor alone has to have closed the port.
    EXPECT_FALSE(CanConnect(port));
}

TEST_F(SshTunnelTest, KeyAuthenticationWithAPrivateKeyFile)
{
    TrustServer();
    ssh_key key = NewEd25519Key();
    const QString keyFile = dir + QStringLiteral("/id_ed25519");
    WriteKeyFiles(key, keyFile);
    // ssh_key is a pointer, so the server uses this same key object. It is set before Connect,
    // during which the logon is decided, and is not freed here.
    server.AllowedKey = key;
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Authentication = QStringLiteral("PublicKey");
    // Without a password the logon can succeed through the key only.
    tunnel.Password.clear();
    tunnel.PrivateKeyFile = keyFile;
    tunnel.Connect();
    EXPECT_TRUE(tunnel.ChannelConnected());
    EXPECT_EQ(EchoThrough(tunnel.LocalPort, QByteArray("key")), QByteArray("key"));
}

// One refused logon. The name becomes the test's suffix, so it has to be unique and made of
// letters, digits or underscores.
struct AuthFailure
{
    const char *name;
    QString authentication;
    QString password;
    // True gives the tunnel one new key and lets the server allow a different one.
    bool wrongKey;
};

class SshAuthFailure : public SshTunnelTest, public ::testing::WithParamInterface<AuthFailure>
{
};

TEST_P(SshAuthFailure, IsRaisedAndLeavesNoTunnel)
{
    TrustServer();
    const AuthFailure &c = GetParam();
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Authentication = c.authentication;
    tunnel.Password = c.password;
    if (c.wrongKey) {
        ssh_key stranger = NewEd25519Key();
        tunnel.PrivateKeyFile = dir + QStringLiteral("/stranger");
        WriteKeyFiles(stranger, tunnel.PrivateKeyFile);
        // The tunnel reads the key from its file, so the object can go once the files are written.
        ssh_key_free(stranger);
        server.AllowedKey = NewEd25519Key();
    }
    const QString message = MessageOf([&] { tunnel.Connect(); });
    // Only the start is compared, as the reason after "failed: " varies. The name "tester" must
    // equal server.UserName. A logon that wrongly succeeds yields "<no exception>" and fails here
    // too.
    EXPECT_TRUE(message.startsWith(QStringLiteral("SSH authentication of user \"tester\" at 127.0.0.1:%1 failed: ")
                                       .arg(server.Port())))
        << message.toStdString();
    EXPECT_FALSE(tunnel.ChannelConnected());
    EXPECT_FALSE(CanConnect(tunnel.LocalPort));
}

INSTANTIATE_TEST_SUITE_P(Auth, SshAuthFailure,
                         ::testing::Values(AuthFailure{"WrongPassword", QStringLiteral("Password"),
                                                       QStringLiteral("not-it"), false},
                                           AuthFailure{"EmptyPassword", QStringLiteral("Password"), QString(), false},
                                           AuthFailure{"KeyNotAllowed", QStringLiteral("PublicKey"), QString(), true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SshTunnelTest, UnreachableServerIsAConnectError)
{
    TSSHConnection tunnel;
    Configure(tunnel);
    // Replaces the server's port with one that was just found free, so nothing accepts the
    // connection. No key is stored, because the attempt ends before a key is seen.
    tunnel.Port = FreeLocalPort();
    const QString message = MessageOf([&] { tunnel.Connect(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Can not connect to SSH server 127.0.0.1:%1: ").arg(tunnel.Port)))
        << message.toStdString();
    EXPECT_FALSE(tunnel.ChannelConnected());
}

// Host keys: what the known-hosts file holds decides, and only an unknown key
// is ever put to the user; without anyone to ask (the command line) it is
// refused.
enum class Stored { Nothing, ServerKey, OtherKey };
// NoPrompt leaves HostKeyPrompt unset, as on the command line; Yes and No are what an installed
// prompt replies.
enum class Answer { NoPrompt, Yes, No };

struct HostKeyCase
{
    const char *name;
    Stored stored;
    Answer answer;
    bool connects;
    // How often the prompt must be called. Zero together with Answer::Yes shows that a willing
    // user was not even asked.
    int questions;
    // Start of the error text, with %1 for the server's port; not looked at when connects is true.
    const char *messageStart;
};

class SshHostKey : public SshTunnelTest, public ::testing::WithParamInterface<HostKeyCase>
{
};

TEST_P(SshHostKey, Decision)
{
    const HostKeyCase &c = GetParam();
    if (c.stored == Stored::ServerKey)
        TrustServer();
    if (c.stored == Stored::OtherKey) {
        SshTestServer impostor;
        ASSERT_TRUE(impostor.Start());
        QString line = impostor.KnownHostsLine();
        // Files the other server's key under the tested server's port: with ports 40001 and 40002,
        // ":40001 " becomes ":40002 ". The colon and the space keep the replacement out of the key
        // text, whose base64 contains neither.
        line.replace(QStringLiteral(":%1 ").arg(impostor.Port()), QStringLiteral(":%1 ").arg(server.Port()));
        QFile f(knownHosts);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(line.toUtf8() + '\n');
    }
    // Empty if the file does not exist, so the comparison below also works for the cases that
    // store nothing.
    const QByteArray before = ReadAll(knownHosts);

    TSSHConnection tunnel;
    Configure(tunnel);
    QStringList questions;
    // NoPrompt cases also rely on the process-wide prompt being unset, which is why the test that
    // installs one removes it again.
    if (c.answer != Answer::NoPrompt)
        tunnel.HostKeyPrompt = [&](const QString &q) {
            questions << q;
            return c.answer == Answer::Yes;
        };
    const QString message = MessageOf([&] { tunnel.Connect(); });
    EXPECT_EQ(questions.size(), c.questions);
    if (c.connects) {
        EXPECT_EQ(message, QStringLiteral("<no exception>"));
        EXPECT_TRUE(tunnel.ChannelConnected());
    } else {
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.messageStart).arg(server.Port()))) << message.toStdString();
        EXPECT_FALSE(tunnel.ChannelConnected());
        EXPECT_EQ(server.Authentications(), 0) << "the password went to a server that was not trusted";
        EXPECT_EQ(ReadAll(knownHosts), before);
    }
    if (c.questions == 1) {
        // The fingerprint is computed from the server's own key, so the question must name the key
        // actually in use. The literals below pin the wording, which HostKeyQuestion could not do
        // when compared with itself.
        EXPECT_EQ(questions[0], TSSHConnection::HostKeyQuestion(Sha256Fingerprint(server.HostKey()), 256));
        EXPECT_TRUE(questions[0].startsWith(QStringLiteral(
            "The authenticity of server can not be verified.\r\nFingerprint for the key received from server: SHA256:")));
        EXPECT_TRUE(questions[0].endsWith(
            QStringLiteral(".\r\nKey length: 256 bits.\r\nAre you sure you want to continue connecting?")));
    }
    if (c.answer == Answer::Yes && c.questions == 1) {
        // Stored: the next logon neither asks nor fails.
        tunnel.Disconnect();
        // This prompt answers no. If the accepted key had not been stored, the count would rise to
        // 2 and Connect would fail.
        tunnel.HostKeyPrompt = [&](const QString &q) {
            questions << q;
            return false;
        };
        tunnel.Connect();
        EXPECT_EQ(questions.size(), 1);
        EXPECT_TRUE(tunnel.ChannelConnected());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, SshHostKey,
    ::testing::Values(
        HostKeyCase{"KnownKeyAcceptedSilently", Stored::ServerKey, Answer::Yes, true, 0, ""},
        HostKeyCase{"KnownKeyOnTheCommandLine", Stored::ServerKey, Answer::NoPrompt, true, 0, ""},
        HostKeyCase{"UnknownKeyAcceptedByTheUser", Stored::Nothing, Answer::Yes, true, 1, ""},
        HostKeyCase{"UnknownKeyRejectedByTheUser", Stored::Nothing, Answer::No, false, 1,
                    "The key of SSH server 127.0.0.1:%1 was not accepted."},
        HostKeyCase{"UnknownKeyOnTheCommandLineRefused", Stored::Nothing, Answer::NoPrompt, false, 0,
                    "The key of SSH server 127.0.0.1:%1 is not known (fingerprint SHA256:"},
        HostKeyCase{"ChangedKeyRefusedWithoutAQuestion", Stored::OtherKey, Answer::Yes, false, 0,
                    "The key of SSH server 127.0.0.1:%1 differs from the key stored for it in"},
        HostKeyCase{"ChangedKeyOnTheCommandLine", Stored::OtherKey, Answer::NoPrompt, false, 0,
                    "The key of SSH server 127.0.0.1:%1 differs from the key stored for it in"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SshTunnelTest, ProcessWidePromptIsAskedWhenTheTunnelHasNone)
{
    int asked = 0;
    SetSSHHostKeyPrompt([&](const QString &) {
        ++asked;
        return true;
    });
    TSSHConnection tunnel;
    Configure(tunnel);
    const QString message = MessageOf([&] { tunnel.Connect(); });
    // Reset before the checks: the prompt is shared by the whole process and refers to the local
    // counter, so it must not outlive this test. MessageOf returns even when Connect throws, so
    // this line is reached.
    SetSSHHostKeyPrompt(nullptr);
    EXPECT_EQ(message, QStringLiteral("<no exception>"));
    EXPECT_EQ(asked, 1);
}

TEST(SshLocalPort, SearchSkipsPortsInUseAndKeepsTheOneFound)
{
    const int first = FreePortRun(3);
    ASSERT_GT(first, 0);
    // Listeners on the wildcard and on the loopback address both count.
    TestListener wildcard(first, TestListener::Any);
    TestListener loopback(first + 1, TestListener::Loopback);
    TSSHConnection tunnel;
    tunnel.LocalPort = first;
    tunnel.FindFreeLocalPort();
    // With first at 24000, the listeners hold 24000 and 24001, and the search has to stop at
    // 24002.
    EXPECT_EQ(tunnel.LocalPort, first + 2);
    // The search starts at the port found last time.
    TSSHConnection again;
    again.LocalPort = tunnel.LocalPort;
    tunnel.Disconnect();
    again.FindFreeLocalPort();
    EXPECT_EQ(again.LocalPort, first + 2);
}

TEST(SshLocalPort, TwentyPortsInUseRaiseThePortError)
{
    const int first = FreePortRun(21);
    ASSERT_GT(first, 0);
    // A TestListener closes its socket on destruction, so the vector holds pointers; growing it
    // then moves pointers and leaves the sockets open.
    std::vector<std::unique_ptr<TestListener>> held;
    for (int i = 0; i < 20; ++i)
        held.push_back(std::make_unique<TestListener>(first + i, TestListener::Any));
    TSSHConnection tunnel;
    tunnel.LocalPort = first;
    // With first at 24000, ports 24000 to 24019 are held and 24020 is free, yet the search has to
    // give up.
    EXPECT_EQ(MessageOf([&] { tunnel.FindFreeLocalPort(); }),
              QStringLiteral("Can not use SSH tunneling: bing listen port error."));
    // The 21st port is beyond the search.
    held.pop_back();
    tunnel.FindFreeLocalPort();
    // The last listener is gone, so 24019 is free again. The result also shows that the failed
    // search did not leave LocalPort beyond it.
    EXPECT_EQ(tunnel.LocalPort, first + 19);
}

TEST(SshLocalPort, DefaultStartsAt4217AndMovesOnWhenItIsTaken)
{
    // Declared first and so destroyed last: the lock is released only after the listener on 4217
    // has closed.
    const FixedPortLock lock;
    TSSHConnection tunnel;
    EXPECT_EQ(tunnel.LocalPort, 4217);
    // The lock only orders processes that take it; another program can still hold these ports, and
    // then the result says nothing about the search.
    if (!PortFree(4217) || !PortFree(4218))
        GTEST_SKIP() << "ports 4217 and 4218 are used by another program on this machine";
    TestListener taken(4217, TestListener::Any);
    tunnel.FindFreeLocalPort();
    EXPECT_EQ(tunnel.LocalPort, 4218);
}

} // namespace
