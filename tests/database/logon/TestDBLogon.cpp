// The logon of one side against real Access files: INI and command-line
// logons with their exact error texts, a logon through the SSH tunnel with
// the default local port taken, the host key refused on the command-line
// road, the lazily made logon form, and the connection check.
#include "database/UDBLogon.h"

#include "tests/support/AccessFixtures.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "SshTestServer.h"
#include "tests/support/TestSupport.h"
#include "TunnelTestUtil.h"
#include "database/access/UAccessDBHelper.h"
#include "database/access/UAccessDBLogonOption.h"
#include "foundation/UCryptUtil.h"
#include "foundation/ULog.h"
#include "foundation/URttiUtil.h"
#include "database/USSHConnection.h"
#include "foundation/USystemUtil.h"
#include "platform/dac/AccessEngine.h"
#include "platform/dac/Uni.h"
#include "platform/dac/UniProvider.h"

#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

using namespace sshtest;

namespace {

// Stands for the GUI's Access logon form.
class FakeLogonForm : public QObject, public IDBLogonForm
{
public:
    // A static counter outlives the objects it counts, so a test that reads it first sets it back
    // to 0.
    static inline int Made = 0;
    FakeLogonForm() { ++Made; }
    void SetSSHConnection(TSSHConnection *tunnel) override { Tunnel = tunnel; }
    void SetDBLogonOption(TDBLogonOption *option) override { Option = option; }
    // Counts its calls besides keeping the pointer, so a test can tell a form that is handed the
    // connection again from one that is made again.
    void SetConnection(TUniConnection *connection) override
    {
        Connection = connection;
        ++ConnectionSets;
    }
    TSSHConnection *Tunnel = nullptr;
    TDBLogonOption *Option = nullptr;
    TUniConnection *Connection = nullptr;
    int ConnectionSets = 0;
};

// The class name under which the logon looks up its form for the kind "Access". The tests
// register, unregister and compare error texts with this one spelling.
const QString FormClass = QStringLiteral("UAccessLogonForm.TAccessLogonForm");

class DBLogonTest : public ::testing::Test
{
protected:
    // GoogleTest runs this once for each suite that inherits it, so the derived fixtures below
    // repeat the registrations when they share a process. Anything added here has to stand being
    // done twice.
    static void SetUpTestSuite()
    {
        dac::RegisterDacProviders();
        TRttiUtil::RegisterType<TAccessDBLogonOption>();
        TRttiUtil::RegisterType<TAccessDBHelper>();
    }

    // The session path is only a name at this point. The file appears when a test calls
    // WriteSection().
    void SetUp() override
    {
        dir = testsupport::freshDir(QStringLiteral("logon"));
        database = dir + QStringLiteral("/data.mdb");
        dac::CreateAccessDatabase(database, QString());
        session = dir + QStringLiteral("/copy.session");
    }

    // Opening with WriteOnly empties the file, so a second call replaces the section instead of
    // adding to it. The section name has to match the one the tests pass to LogonFromIni().
    void WriteSection(const QStringList &lines)
    {
        QFile f(session);
        // A failed ASSERT leaves this helper but not the calling test, which then runs on with a
        // missing session file and reports further failures.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[SourceDB]\n").toUtf8() + lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    }

    // The engine's own words for a file it cannot open.
    static QString EngineMessage(const QString &file)
    {
        // Opens the same file over a connection of its own, so the expected text comes from the
        // engine itself and need not be copied into the tests.
        auto connection = testsupport::AccessConnection(file);
        return MessageOf([&] { connection->Connect(); });
    }

    QString dir;
    QString database;
    QString session;
};

TEST_F(DBLogonTest, IniLogonConnectsToTheFile)
{
    WriteSection({QStringLiteral("Database=") + database, QStringLiteral("UseUnicode=1")});
    TDBLogon logon(QStringLiteral("Access"));
    EXPECT_TRUE(logon.LogonFromIni(session, QStringLiteral("SourceDB")));
    EXPECT_TRUE(logon.IsConnected());
    EXPECT_EQ(logon.GetConnection()->ProviderName(), QStringLiteral("Access"));
    EXPECT_FALSE(logon.GetConnection()->LoginPrompt());
    EXPECT_EQ(logon.GetConnectionName(), database);
    // The section's UseUnicode=1 arrives in the provider options as "True". On the command line
    // access_unicode=TRUE arrives as "true", so the two roads differ in case.
    EXPECT_EQ(logon.GetConnection()->SpecificOptions().Values(QStringLiteral("UseUnicode")), QStringLiteral("True"));
    logon.Logoff();
    EXPECT_FALSE(logon.IsConnected());
}

struct BadFileCase
{
    const char *name;
    // Chooses the road, and with it the expected prefix: "Can not via ini login database" or "Can
    // not via cmd login database".
    bool fromIni;
    const char *content; // nullptr: no file at all
};

class DBLogonBadFile : public DBLogonTest, public ::testing::WithParamInterface<BadFileCase>
{
};

// The raised text is built from the road's prefix, the file path, a full stop with a blank, and
// the engine's message, and it is compared as a whole. Whether the file is missing or holds plain
// text changes the last part only.
TEST_P(DBLogonBadFile, RaisesTheRoadsTextWithTheEnginesMessage)
{
    const BadFileCase &c = GetParam();
    const QString file = dir + QStringLiteral("/bad.mdb");
    if (c.content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
    }
    TDBLogon logon(QStringLiteral("Access"));
    // Asked after the logon made the provider available.
    const QString engine = EngineMessage(file);
    // Guards the comparison below: if the engine could open the file, there would be no message of
    // its own to expect.
    ASSERT_NE(engine, QStringLiteral("<no exception>"));
    QString message;
    if (c.fromIni) {
        WriteSection({QStringLiteral("Database=") + file});
        message = MessageOf([&] { logon.LogonFromIni(session, QStringLiteral("SourceDB")); });
        EXPECT_EQ(message, QStringLiteral("Can not via ini login database ") + file + QStringLiteral(". ") + engine);
    } else {
        TStringList values(QStringList{QStringLiteral("access_database=") + file});
        message = MessageOf([&] { logon.LogonFromCmdLine(values); });
        EXPECT_EQ(message, QStringLiteral("Can not via cmd login database ") + file + QStringLiteral(". ") + engine);
    }
    EXPECT_TRUE(message.contains(file));
    EXPECT_FALSE(logon.IsConnected());
    // Has an effect just where content is null. There the file must still be missing after the
    // failed logon; in the text cases the second half is false and the check passes.
    EXPECT_FALSE(QFile::exists(file) && !c.content) << "a logon must never create the file";
}

INSTANTIATE_TEST_SUITE_P(Files, DBLogonBadFile,
                         ::testing::Values(BadFileCase{"IniMissingFile", true, nullptr},
                                           BadFileCase{"IniTextFile", true, "not a database\n"},
                                           BadFileCase{"CmdMissingFile", false, nullptr},
                                           BadFileCase{"CmdTextFile", false, "not a database\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Gives the file under the general key "database" and the encoding under the Access key, with a
// "session" entry beside them that must not disturb the logon.
TEST_F(DBLogonTest, CommandLineLogonUsesTheAccessKeys)
{
    TDBLogon logon(QStringLiteral("Access"));
    TStringList values(QStringList{QStringLiteral("database=") + database, QStringLiteral("access_unicode=TRUE"),
                                   QStringLiteral("session=x.session")});
    EXPECT_TRUE(logon.LogonFromCmdLine(values));
    EXPECT_TRUE(logon.IsConnected());
    EXPECT_EQ(logon.GetConnection()->Database(), database);
    EXPECT_EQ(logon.GetConnection()->SpecificOptions().Values(QStringLiteral("UseUnicode")), QStringLiteral("true"));
    // The tunnel object can be asked for even when the logon used no tunnel; it then reports that
    // it is not connected.
    EXPECT_FALSE(logon.GetSSHConnection()->ChannelConnected());
}

TEST_F(DBLogonTest, LogonFormIsMadeOnlyWhenAskedFor)
{
    // Earlier tests in the same process may have made forms, and the checks below need a count
    // from 0.
    FakeLogonForm::Made = 0;
    // The registry calls this factory when a form is wanted, so a rise of Made shows the moment of
    // creation. The inner block ends the logon before the class is unregistered.
    TRttiUtil::RegisterComponentClass(FormClass, [](QObject *) -> QObject * { return new FakeLogonForm; });
    {
        TDBLogon logon(QStringLiteral("Access"));
        WriteSection({QStringLiteral("Database=") + database});
        ASSERT_TRUE(logon.LogonFromIni(session, QStringLiteral("SourceDB")));
        // A logon from an INI section has to work without a form. LogonFormObject() looks for one
        // without making it, while GetLogonForm() makes it on demand.
        EXPECT_EQ(FakeLogonForm::Made, 0);
        EXPECT_EQ(logon.LogonFormObject(), nullptr);

        auto *form = dynamic_cast<FakeLogonForm *>(logon.GetLogonForm());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Tunnel, logon.GetSSHConnection());
        EXPECT_EQ(form->Option, logon.GetDBLogonOption());
        EXPECT_EQ(form->Connection, logon.GetConnection());
        EXPECT_EQ(logon.GetLogonForm(), form);
        EXPECT_EQ(FakeLogonForm::Made, 1);
        // Two calls of GetLogonForm() made one form but led to two SetConnection() calls: the form
        // is reused and handed the connection again.
        EXPECT_EQ(form->ConnectionSets, 2);
    }
    TRttiUtil::UnregisterClass(FormClass);
}

TEST_F(DBLogonTest, WithoutARegisteredFormOnlyTheFormIsMissing)
{
    // Unregisters first, so the result does not depend on which test ran before. The logon itself
    // must still work; just the request for the form fails.
    TRttiUtil::UnregisterClass(FormClass);
    TDBLogon logon(QStringLiteral("Access"));
    WriteSection({QStringLiteral("Database=") + database});
    EXPECT_TRUE(logon.LogonFromIni(session, QStringLiteral("SourceDB")));
    EXPECT_EQ(MessageOf([&] { logon.GetLogonForm(); }), QStringLiteral("Can not find class type: ") + FormClass);
}

TEST_F(DBLogonTest, AFormClassThatIsNoLogonFormIsACastError)
{
    // The factory yields an object that does not implement the logon form interface. The lookup
    // therefore succeeds and the cast is what fails, with the real class named in the text.
    TRttiUtil::RegisterComponentClass(FormClass, [](QObject *) -> QObject * { return new QObject; });
    TDBLogon logon(QStringLiteral("Access"));
    EXPECT_EQ(MessageOf([&] { logon.GetLogonForm(); }),
              QStringLiteral("Cast Error: TComponent to TDBLogonForm, Real type: QObject"));
    TRttiUtil::UnregisterClass(FormClass);
}

struct CheckCase
{
    const char *name;
    // When false, the connection is given the file name but is not opened, so the check has to
    // make the first connection.
    bool loggedOn;
    bool closedAfter;
    bool removeFile;
    // Stands for two things: what CheckConnection() returns and whether the connection is open
    // afterwards.
    bool expected;
};

class DBLogonCheck : public DBLogonTest, public ::testing::WithParamInterface<CheckCase>
{
};

// CheckConnection() must report a failure through the message handler and its result, not by an
// exception. Success must show nothing.
TEST_P(DBLogonCheck, ReconnectsOrShowsTheErrorWithoutRaising)
{
    const CheckCase &c = GetParam();
    QStringList shown;
    SetDBLogonMessageHandler([&](const QString &m) { shown << m; });
    TDBLogon logon(QStringLiteral("Access"));
    if (c.loggedOn) {
        WriteSection({QStringLiteral("Database=") + database});
        ASSERT_TRUE(logon.LogonFromIni(session, QStringLiteral("SourceDB")));
    } else {
        logon.GetConnection()->SetDatabase(database);
    }
    if (c.closedAfter)
        logon.GetConnection()->Disconnect();
    if (c.removeFile) {
        // Closed before the file goes, so that the check has to open the database again and meets
        // the missing file.
        logon.GetConnection()->Disconnect();
        ASSERT_TRUE(QFile::remove(database));
    }
    // Starts as the opposite of the expected value. Where true is expected it starts as false, so
    // a call that raises before assigning can not pass by accident.
    bool result = !c.expected;
    EXPECT_EQ(MessageOf([&] { result = logon.CheckConnection(); }), QStringLiteral("<no exception>"));
    // The handler refers to the local list and must not stay installed after the test has ended.
    SetDBLogonMessageHandler(nullptr);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(logon.IsConnected(), c.expected);
    if (c.expected) {
        EXPECT_TRUE(shown.isEmpty());
    } else {
        // Exactly one message is shown, and it is the engine's bare text without the prefix that
        // the logon roads put in front.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], EngineMessage(database));
    }
}

INSTANTIATE_TEST_SUITE_P(States, DBLogonCheck,
                         ::testing::Values(CheckCase{"Connected", true, false, false, true},
                                           CheckCase{"ClosedSinceReopens", true, true, false, true},
                                           CheckCase{"NeverConnectedOpens", false, false, false, true},
                                           CheckCase{"FileGoneShowsTheError", true, false, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The kind is spelled twice in the class name, as unit and as type. "SQL Server" loses its blank
// and "dbf" becomes "DBF"; the other two kinds go in unchanged.
TEST(DBLogonKinds, ProviderClassNames)
{
    EXPECT_EQ(TDBLogon::ProviderClassName(QStringLiteral("Access")),
              QStringLiteral("AccessUniProvider.TAccessUniProvider"));
    EXPECT_EQ(TDBLogon::ProviderClassName(QStringLiteral("SQL Server")),
              QStringLiteral("SQLServerUniProvider.TSQLServerUniProvider"));
    EXPECT_EQ(TDBLogon::ProviderClassName(QStringLiteral("PostgreSQL")),
              QStringLiteral("PostgreSQLUniProvider.TPostgreSQLUniProvider"));
    EXPECT_EQ(TDBLogon::ProviderClassName(QStringLiteral("dbf")), QStringLiteral("DBFUniProvider.TDBFUniProvider"));
}

// The constructor already looks up the provider class, so an unknown kind fails there and no logon
// object comes into being.
TEST(DBLogonKinds, UnknownKindFailsWithTheRegistryText)
{
    EXPECT_EQ(MessageOf([] { TDBLogon logon(QStringLiteral("Oracle")); }),
              QStringLiteral("Can not find class type: OracleUniProvider.TOracleUniProvider"));
}

// Through the tunnel: the test SSH server stands for the SSH host; for an
// Access file nothing is forwarded, but the tunnel must come up.
class DBLogonTunnel : public DBLogonTest
{
protected:
    // The base SetUp() comes first because it makes the folder and the session path. Removing
    // known_hosts leaves the server unknown until a test calls Trust().
    void SetUp() override
    {
        DBLogonTest::SetUp();
        ASSERT_TRUE(server.Start()) << server.Error().toStdString();
        knownHosts = AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("known_hosts");
        QFile::remove(knownHosts);
    }

    // Replaces known_hosts with the line of the running server. It has to run before the logon,
    // which checks the host key while the tunnel is coming up.
    void Trust()
    {
        QFile f(knownHosts);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(server.KnownHostsLine().toUtf8() + '\n');
    }

    // The port is known only after the server has started, so the section is written from the test
    // body. The password is enciphered to agree with SSHPasswordEncrypted=1.
    void WriteSshSection()
    {
        WriteSection({QStringLiteral("Database=") + database, QStringLiteral("UseSSH=1"),
                      QStringLiteral("SSHHost=127.0.0.1"), QStringLiteral("SSHPort=%1").arg(server.Port()),
                      QStringLiteral("SSHUserName=") + server.UserName, QStringLiteral("SSHPasswordEncrypted=1"),
                      QStringLiteral("SSHPassword=") + EncryptPassword(server.Password)});
    }

    SshTestServer server;
    QString knownHosts;
};

TEST_F(DBLogonTunnel, DefaultLocalPortTakenGoesToTheNext)
{
    // Declared first and so destroyed last, after the listener and the logon have let go of the
    // fixed port numbers.
    const FixedPortLock lock;
    // The test expects exactly 4217 to be refused and 4218 to be used, so it can prove nothing
    // when another program holds either of them.
    if (!PortFree(4217) || !PortFree(4218))
        GTEST_SKIP() << "ports 4217 and 4218 are used by another program on this machine";
    TestListener taken(4217, TestListener::Any);
    Trust();
    WriteSshSection();
    TDBLogon logon(QStringLiteral("Access"));
    EXPECT_TRUE(logon.LogonFromIni(session, QStringLiteral("SourceDB")));
    EXPECT_TRUE(logon.GetSSHConnection()->ChannelConnected());
    // LocalPort holds the port really in use after the logon, and the connection is pointed at the
    // same one. Moving on from 4217 to 4218 took no second authentication at the SSH server.
    EXPECT_EQ(logon.GetSSHConnection()->LocalPort, 4218);
    EXPECT_EQ(logon.GetConnection()->Server(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(logon.GetConnection()->Port(), 4218);
    EXPECT_EQ(server.Authentications(), 1);
    logon.Logoff();
    EXPECT_FALSE(logon.GetSSHConnection()->ChannelConnected());
    EXPECT_FALSE(CanConnect(4218));
}

TEST_F(DBLogonTunnel, AllTwentyLocalPortsTakenIsTheSshError)
{
    const FixedPortLock lock;
    std::vector<std::unique_ptr<TestListener>> held;
    // Takes 4217 to 4236, which makes 20 ports. The listeners stay in the vector until the test
    // ends, because destroying one would free its port.
    for (int port = 4217; port < 4237; ++port)
        held.push_back(std::make_unique<TestListener>(port, TestListener::Any));
    Trust();
    WriteSshSection();
    TDBLogon logon(QStringLiteral("Access"));
    EXPECT_EQ(MessageOf([&] { logon.LogonFromIni(session, QStringLiteral("SourceDB")); }),
              QStringLiteral("Can not via ini login database ") + database +
                  QStringLiteral(". At SSH connect: Can not use SSH tunneling: bing listen port error."));
    EXPECT_FALSE(logon.IsConnected());
    EXPECT_FALSE(logon.GetSSHConnection()->ChannelConnected());
}

// The logon here comes from an INI section. What makes it unattended is the missing host key
// prompt: with nobody to ask, an unknown key has to be refused.
TEST_F(DBLogonTunnel, UnknownHostKeyOnTheCommandLineRoadIsRefusedAndLogged)
{
    SetSSHHostKeyPrompt(nullptr);
    WriteSshSection();
    // Declared before the logon, so it outlives it. It is taken off the global log again before it
    // goes out of scope.
    TMemoryLogAppender log;
    TLog::Global()->AddAppender(&log);
    TDBLogon logon(QStringLiteral("Access"));
    const QString message = MessageOf([&] { logon.LogonFromIni(session, QStringLiteral("SourceDB")); });
    TLog::Global()->RemoveAppender(&log);
    // The arg() call binds to the last literal alone, so a percent sign in the database path is
    // left as it is.
    const QString expectedStart = QStringLiteral("Can not via ini login database ") + database +
                                  QStringLiteral(". At SSH connect: The key of SSH server 127.0.0.1:%1 is not known")
                                      .arg(server.Port());
    EXPECT_TRUE(message.startsWith(expectedStart)) << message.toStdString();
    EXPECT_TRUE(log.GetText().contains(QStringLiteral("The key of SSH server 127.0.0.1:%1 is not known").arg(server.Port())));
    // The refusal comes before authentication, and it leaves no known_hosts file behind that would
    // make the key known next time.
    EXPECT_EQ(server.Authentications(), 0);
    EXPECT_FALSE(QFile::exists(knownHosts));
    EXPECT_FALSE(logon.IsConnected());
}

TEST_F(DBLogonTunnel, DestructionWithTheTunnelUpEndsIt)
{
    Trust();
    WriteSshSection();
    int port = 0;
    {
        TDBLogon logon(QStringLiteral("Access"));
        // A free port keeps this test away from the fixed range, so it needs no port lock.
        logon.GetSSHConnection()->LocalPort = FreeLocalPort();
        ASSERT_TRUE(logon.LogonFromIni(session, QStringLiteral("SourceDB")));
        // Read back after the logon because the tunnel may have moved on to another port. The copy
        // is needed once the logon object is gone.
        port = logon.GetSSHConnection()->LocalPort;
        EXPECT_TRUE(CanConnect(port));
    }
    // There was no Logoff() call, so the destructor alone has to have closed the local port.
    EXPECT_FALSE(CanConnect(port));
}

} // namespace
