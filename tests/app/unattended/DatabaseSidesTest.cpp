// The database sides in the program's own process: the SQL executor on a real
// file, the side's kind-specific makers, and the database application level
// with two sides or one.
#include "UnattendedFixture.h"

#include "platform/rtl/Exception.h"
#include "platform/system/SystemServices.h"
#include "database/UDBConvertApp.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBDictionary.h"
#include "database/UDBHelper.h"
#include "database/UDBLogon.h"
#include "database/UDBLogonOption.h"
#include "database/UDBObjectFactory.h"
#include "database/UTableCreator.h"
#include "shell/product/UTarnwick.h"
#include "database/UUniSqlExecutor.h"
#include "platform/dac/Uni.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

// Called at the start of each test that needs the registered classes; calling it again in the same
// process is expected, as the tests may run in any order or alone.
void InitUnits()
{
    InitUnitsOnce();
}

// The least application that has database sides: both get the same kind, and the flag decides
// whether they are one object. Another kind than "Access" is used to make the start fail.
class TTestDBApp : public TDBConvertApp
{
public:
    explicit TTestDBApp(bool oneDatabase, QString kind = QStringLiteral("Access"))
        : m_oneDatabase(oneDatabase), m_kind(std::move(kind))
    {
    }
    void RunGUI() override {}
    void SetSourceKindName() override { SetSourceKindNameTo(m_kind); }
    void SetTargetKindName() override { SetTargetKindNameTo(m_kind); }
    bool IsOneDatabase() const override { return m_oneDatabase; }

protected:
    // No test in this file runs a session, so there is no need for a factory that makes them.
    std::unique_ptr<TObject> CreateSessionObjectFactory() override { return nullptr; }

private:
    bool m_oneDatabase;
    QString m_kind;
};

class DBConvertAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitUnits();
        // The arguments belong to the process, so they are set again for each test and replace
        // what an earlier test left.
        SetProgramArguments({QStringLiteral("Tarnwick"), QStringLiteral("x=y")});
    }
    // Some tests have freed the application themselves by now, so a second call with none left has
    // to be harmless.
    void TearDown() override { TConvertApp::FreeInstance(); }
};

} // namespace

// Three statements, of which the second names a missing table. What stays in the file tells how
// far the script came.
TEST(SqlExecutor, AFailingStatementEndsTheScriptWithTheDatabasesMessage)
{
    InitUnits();
    THome home;
    const QString file = home.CreateDatabase(QStringLiteral("x.mdb"), QStringLiteral("create table [t] (id LONG)"));
    TDBObjectFactory side(QStringLiteral("Access"));
    side.GetConnection()->SetDatabase(file);
    side.GetConnection()->Connect();
    // A catch block and not EXPECT_THROW, because the message has to be looked at: it must name
    // the table the database could not find.
    try {
        side.GetSqlExecutor()->ExecSql(QStringLiteral("insert into [t] values (1);\r\n"
                                                      "insert into [nowhere] values (2);\r\n"
                                                      "insert into [t] values (3);"));
        ADD_FAILURE() << "the second statement must raise";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("nowhere"))) << e.Message.toStdString();
    }
    // Closes the side's connection before home.Rows reads the file.
    side.GetConnection()->Disconnect();
    // Row 1 stays, so the script is not undone as a whole; row 3 is missing, so nothing ran after
    // the failure.
    EXPECT_EQ(home.Rows(file, QStringLiteral("select id from [t]")), QStringList({QStringLiteral("1")}));
    // A text that runs returns true, also when it is run again.
    side.GetConnection()->Connect();
    // The same executor is used again after its failed script and a new connection, so an error
    // must not leave it unusable. The row is put in and taken out again, which gives two texts
    // that succeed.
    EXPECT_TRUE(side.GetSqlExecutor()->ExecSql(QStringLiteral("insert into [t] values (4)")));
    EXPECT_TRUE(side.GetSqlExecutor()->ExecSql(QStringLiteral("delete from [t] where id = 4")));
}

// The kind's name is the key to a whole family of classes. The test asks for each member by its
// class name, both through a side and through the makers that need none.
TEST(DBObjectFactory, MakesTheKindsClassesByName)
{
    InitUnits();
    TDBObjectFactory side(QStringLiteral("Access"));
    EXPECT_EQ(side.GetDBType(), QStringLiteral("Access"));
    // The dictionary must read through the side's own connection; with a second one it would not
    // see the database the side is logged on to.
    EXPECT_EQ(side.GetDictionary()->Connection(), side.GetConnection());
    EXPECT_EQ(side.GetConnection()->ProviderName(), QStringLiteral("Access"));
    // Nobody is there to answer a prompt in an unattended run.
    EXPECT_FALSE(side.GetConnection()->LoginPrompt());
    EXPECT_EQ(side.GetDictionary()->ClassName(), QStringLiteral("TAccessDBDictionary"));
    EXPECT_EQ(TDBObjectFactory::CreateDBHelper(QStringLiteral("Access"))->ClassName(),
              QStringLiteral("TAccessDBHelper"));
    EXPECT_EQ(TDBObjectFactory::CreateTableCreator(QStringLiteral("Access"))->ClassName(),
              QStringLiteral("TAccessTableCreator"));
    EXPECT_EQ(TDBObjectFactory::CreateDBLogonOption(QStringLiteral("Access"))->ClassName(),
              QStringLiteral("TAccessDBLogonOption"));
    EXPECT_FALSE(side.GetDBLogon()->LogonFormObject()) << "no logon form until the GUI asks for one";
    // A connection made without a side gets the same provider and the same prompt setting as the
    // side's own.
    auto connection = TDBObjectFactory::CreateConnection(QStringLiteral("Access"));
    EXPECT_EQ(connection->ProviderName(), QStringLiteral("Access"));
    EXPECT_FALSE(connection->LoginPrompt());
}

TEST(DBObjectFactory, AnUnknownKindRaisesTheRegistryText)
{
    InitUnits();
    try {
        // The constructor itself has to raise, so a wrong kind is known when the side is made and
        // not at its first use.
        TDBObjectFactory side(QStringLiteral("Paradox"));
        ADD_FAILURE() << "an unknown kind has no classes";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Can not find class type: "))) << e.Message.toStdString();
    }
}

TEST(DBObjectFactory, ListUtilities)
{
    // "a" stands at 0 and at 2, and 2 is expected: the last match counts, not the first.
    EXPECT_EQ(IndexOfString(QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}), 2);
    EXPECT_EQ(IndexOfString(QStringLiteral("A"), {QStringLiteral("a")}), -1) << "case-sensitive";
    QStringList quoted{QStringLiteral("\"a b\""), QStringLiteral("plain"), QStringLiteral("\"say \"\"hi\"\" now\"")};
    // Works on the list in place. Outer quotes go, a doubled quote inside becomes one, and an
    // entry without quotes stays as it is.
    DequoteStrings(quoted, QLatin1Char('"'));
    EXPECT_EQ(quoted, QStringList({QStringLiteral("a b"), QStringLiteral("plain"), QStringLiteral("say \"hi\" now")}));
    // A name without a three-digit ending gets "_001", and the "_0" of "p_a_0" is not taken for a
    // counter. A name that has such an ending is counted up, from "_001" to "_002".
    EXPECT_EQ(MakeNumberedName(QStringLiteral("p_a_0"), 30, 4), QStringLiteral("p_a_0_001"));
    EXPECT_EQ(MakeNumberedName(QStringLiteral("p_a_0_001"), 30, 4), QStringLiteral("p_a_0_002"));
}

TEST_F(DBConvertAppTest, TwoSidesOfTheProductKindAreDistinctAndPublished)
{
    TTarnwick *app = TTarnwick::Instance();
    ASSERT_TRUE(app->SourceSide());
    ASSERT_TRUE(app->TargetSide());
    EXPECT_NE(app->SourceSide(), app->TargetSide());
    EXPECT_EQ(app->SourceSide()->GetDBType(), QStringLiteral("Access"));
    EXPECT_EQ(app->TargetSide()->GetDBType(), QStringLiteral("Access"));
    // The free functions have to give the same objects as the application, since code without a
    // pointer to the application reaches the sides through them.
    EXPECT_EQ(SourceDBObjectFactory(), app->SourceSide());
    EXPECT_EQ(TargetDBObjectFactory(), app->TargetSide());
    // A convert factory borrows the connection of its side, so a logon made on the side holds for
    // the conversion too.
    EXPECT_EQ(SourceDBConvertObjectFactory()->GetConnection(), app->SourceSide()->GetConnection());
    EXPECT_EQ(TargetDBConvertObjectFactory()->GetConnection(), app->TargetSide()->GetConnection());
    EXPECT_EQ(TDBConvertApp::Instance(), app);
    EXPECT_TRUE(app->GetSourceDBInfo().isEmpty()) << "not connected";
    EXPECT_FALSE(app->GetSystemInfo().contains(QStringLiteral("DB Version: ")));
    // From here on the pointer app is dangling, so the checks below use just the free functions
    // and Instance().
    TConvertApp::FreeInstance();
    EXPECT_EQ(SourceDBObjectFactory(), nullptr) << "nothing reaches the sides after the shut-down";
    EXPECT_EQ(TargetDBConvertObjectFactory(), nullptr);
    // Without an application Instance() raises, while the functions above return null.
    EXPECT_THROW(TDBConvertApp::Instance(), Exception);
}

// Connects the source alone, so the test sees the report for a connected side and for an
// unconnected one in the same application.
TEST_F(DBConvertAppTest, ConnectedSidesReportTheirVersions)
{
    THome home;
    const QString file = home.CreateDatabase(QStringLiteral("v.mdb"));
    TTarnwick *app = TTarnwick::Instance();
    app->SourceSide()->GetConnection()->SetDatabase(file);
    app->SourceSide()->GetConnection()->Connect();
    // Asks the connection for the version, so the expected texts do not depend on the driver
    // installed.
    const QString version = app->SourceSide()->GetConnection()->ServerVersion();
    EXPECT_EQ(app->GetSourceDBInfo(), QStringLiteral("DB Type: Access\r\nVersion: ") + version);
    EXPECT_TRUE(app->GetTargetDBInfo().isEmpty());
    // Comparing the end of the text also shows that no line for the unconnected target follows.
    EXPECT_TRUE(app->GetSystemInfo().endsWith(QStringLiteral("\r\nSource DB Version: ") + version))
        << app->GetSystemInfo().toStdString();
}

TEST_F(DBConvertAppTest, OneDatabaseSharesTheSideAndFreesItOnce)
{
    TConvertApp *app = TConvertApp::Create(std::make_unique<TTestDBApp>(true));
    auto *db = dynamic_cast<TDBConvertApp *>(app);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->TargetSide(), db->SourceSide());
    EXPECT_EQ(db->TargetConvertFactory()->GetConnection(), db->SourceSide()->GetConnection());
    // The side is shared but the convert factories are not: there are two, both working through
    // the one connection.
    EXPECT_NE(db->TargetConvertFactory(), db->SourceConvertFactory());
    EXPECT_EQ(TargetDBObjectFactory(), db->SourceSide());
    TConvertApp::FreeInstance();  // a double free would crash here
    EXPECT_EQ(TargetDBObjectFactory(), nullptr);
}

TEST_F(DBConvertAppTest, AnUnknownKindAbandonsTheStart)
{
    // A side of this kind raises the registry's error, and Create has to turn the failed start
    // into EAbort.
    EXPECT_THROW(TConvertApp::Create(std::make_unique<TTestDBApp>(false, QStringLiteral("Paradox"))), EAbort);
    // The application that failed half-way must not stay behind as the current one, nor may its
    // sides stay reachable.
    EXPECT_EQ(TApp::CurrentInstance(), nullptr);
    EXPECT_EQ(SourceDBObjectFactory(), nullptr);
}

TEST_F(DBConvertAppTest, TheBaseRuleFindsNoKindsInTheProductName)
{
    // Leaves out the kind name functions on purpose, so that the base class has to work the names
    // out itself.
    class TBaseRuleApp : public TDBConvertApp
    {
    public:
        void RunGUI() override {}

    protected:
        std::unique_ptr<TObject> CreateSessionObjectFactory() override { return nullptr; }
    };
    auto *db = dynamic_cast<TDBConvertApp *>(TConvertApp::Create(std::make_unique<TBaseRuleApp>()));
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->SourceKindName().isEmpty()) << "\"Tarnwick\" holds no \"To\"";
    // An empty kind name means no side, and the start still succeeds.
    EXPECT_EQ(db->SourceSide(), nullptr);
    EXPECT_EQ(db->TargetSide(), nullptr);
    // An ASSERT because the next line uses the pointer. The factory exists without a side and then
    // has no connection to give, so its users must expect null.
    ASSERT_TRUE(db->SourceConvertFactory()) << "the convert factories are always made";
    EXPECT_EQ(db->SourceConvertFactory()->GetConnection(), nullptr);
}
