/*
 * Drives an application object through creation, run and shut-down by way of a subclass that
 * writes its hook calls and the end of its parts into one list of events. A case picks the command
 * line or the GUI road by its program arguments, hands the object to Create, and then compares the
 * events, the log lines and the calls that reached the replaceable services. The instance, the
 * global log and the services are shared by the whole process, so the fixture sets them before a
 * case and puts them back after it. Arguments and callbacks must be in place before Create,
 * because Init already runs there.
 */
#include "convert/UApp.h"
#include "convert/UConvertApp.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/UserFailure.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/SystemServices.h"
#include "foundation/ULog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Records its own end, so that the shut-down order can be checked.
class TTracked : public TObject
{
public:
    TTracked(QString name, QStringList *events) : m_name(std::move(name)), m_events(events) {}
    // Writes through a borrowed pointer, so the list must outlive the object.
    ~TTracked() override { m_events->append(QStringLiteral("free ") + m_name); }

private:
    QString m_name;
    QStringList *m_events;
};

// Callbacks that stay unset do nothing, and an unset OnCommandLine gives false. A test sets them
// on the object before Create takes it over.
class TTestApp : public TConvertApp
{
public:
    explicit TTestApp(QStringList *events) : m_events(events) {}
    // Shutdown is called here because virtual calls still reach the overrides of this class. In
    // the base destructor they would no longer do so, and Done would leave no event.
    ~TTestApp() override { Shutdown(); }

    std::function<void()> OnInit;
    std::function<bool()> OnCommandLine;
    std::function<void()> OnGUI;

    void RunGUI() override
    {
        if (OnGUI)
            OnGUI();
    }
    bool RunCommandLine() override { return OnCommandLine ? OnCommandLine() : false; }

protected:
    void Init() override
    {
        // The event is noted before the callback, so a callback that throws still leaves "init" in
        // the list.
        m_events->append(QStringLiteral("init"));
        if (OnInit)
            OnInit();
    }
    void Done() override { m_events->append(QStringLiteral("done")); }
    std::unique_ptr<TObject> CreateSessionObjectFactory() override
    {
        return std::make_unique<TTracked>(QStringLiteral("factory"), m_events);
    }
    // Null is enough for both options, as CreateBatchFileCreator below ignores its two arguments.
    TObject *GetSourceLogonOption() const override { return nullptr; }
    TObject *GetTargetLogonOption() const override { return nullptr; }
    std::unique_ptr<TObject> CreateBatchFileCreator(TObject *, TObject *) override
    {
        return std::make_unique<TTracked>(QStringLiteral("batch creator"), m_events);
    }
    std::unique_ptr<TObject> CreateSessionManager(TObject *batchFileCreator) override
    {
        // The manager is built on the batch creator, so the creator has to exist by now. The same
        // dependence is why the manager goes first at shut-down.
        EXPECT_NE(batchFileCreator, nullptr);
        return std::make_unique<TTracked>(QStringLiteral("session manager"), m_events);
    }

private:
    // Not owned. The fixture's list serves here, since TearDown frees the instance before the
    // fixture's members end.
    QStringList *m_events;
};

// Keeps the text just as Append receives it. Tests match whole lines of level, tab and message,
// such as "[error]" followed by a tab and "Division by zero".
class TCapture : public TLogAppender
{
public:
    void Append(const QString &text) override { Lines << text; }
    QStringList Lines;
};

// Each case starts without an application object and with a known command line.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The argument after the program path selects the command-line road. Cases for the GUI
        // road replace this list with the path alone.
        SetProgramArguments({QStringLiteral("/opt/bin/Tarnwick"), QStringLiteral("session=x.uld")});
        TLog::Global()->AddAppender(&log);
        reports.clear();
        // The callback captures the fixture, so it must not stay installed beyond the test.
        TApp::Services().ShowExceptionReport = [this](const QString &m) { reports << m; };
    }
    void TearDown() override
    {
        // The instance goes first, while the events list and the log appender are still there for
        // whatever its shut-down writes. Some cases arrive here with no instance left, after Run
        // or a refused Create.
        TConvertApp::FreeInstance();
        TLog::Global()->RemoveAppender(&log);
        // A fresh set of services drops the callbacks that capture this fixture or the locals of a
        // test body.
        TApp::Services() = TAppServices();
    }

    TCapture log;
    QStringList events;
    QStringList reports;
};

} // namespace

TEST_F(AppTest, AccessorsRaiseWithoutAnApplicationObject)
{
    // A try block is used instead of EXPECT_THROW because the message is checked too, and each
    // accessor names its own class in it.
    try {
        TApp::Instance();
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("TApp not create."));
    }
    try {
        TConvertApp::Instance();
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("TConvertApp not create."));
    }
    EXPECT_FALSE(TApp::IsGUI());
}

TEST_F(AppTest, SecondApplicationObjectAbortsSilently)
{
    TConvertApp *first = TConvertApp::Create(std::make_unique<TTestApp>(&events));
    EXPECT_EQ(TApp::Instance(), first);
    EXPECT_EQ(TConvertApp::PublishedSessionObjectFactory(), first->SessionObjectFactory());
    QStringList secondEvents;
    // The refused object is destroyed as well, and its destructor calls Shutdown. The empty second
    // list shows that Shutdown records nothing for an object that was never set up.
    EXPECT_THROW(TConvertApp::Create(std::make_unique<TTestApp>(&secondEvents)), EAbort);
    EXPECT_EQ(TApp::Instance(), first) << "the first stays the single instance";
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(log.Lines.filter(QStringLiteral("[error]")).isEmpty());
    EXPECT_EQ(secondEvents, QStringList()) << "the refused object set nothing up";
}

// The expected list fixes the order of release: the session object factory ends before Done, while
// the session manager and then the batch creator end after it.
TEST_F(AppTest, SetUpStepsRunInOrderAndShutDownInThePartsOrder)
{
    TConvertApp *app = TConvertApp::Create(std::make_unique<TTestApp>(&events));
    EXPECT_FALSE(TConvertApp::DateAsText());
    // Run also shuts the application down, so from here on the test asks the static accessors and
    // leaves the pointer alone.
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(events, QStringList({QStringLiteral("init"), QStringLiteral("free factory"), QStringLiteral("done"),
                                   QStringLiteral("free session manager"), QStringLiteral("free batch creator")}));
    EXPECT_THROW(TApp::Instance(), Exception) << "after Run the accessors raise";
    EXPECT_EQ(TConvertApp::PublishedSessionObjectFactory(), nullptr);
}

TEST_F(AppTest, FailedSetUpIsReportedCleanedUpAndAborted)
{
    auto app = std::make_unique<TTestApp>(&events);
    app->OnInit = [] { throw Exception(QStringLiteral("Can not find class type: UAccessDBHelper.TAccessDBHelper")); };
    // The caller gets EAbort in place of the first exception, since that one has been reported by
    // then and EAbort passes silently.
    EXPECT_THROW(TConvertApp::Create(std::move(app)), EAbort);
    EXPECT_EQ(TApp::CurrentInstance(), nullptr);
    // On the command line the report goes to the log (and standard error), not to a dialog.
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(log.Lines.contains(QStringLiteral("[error]\tCan not find class type: UAccessDBHelper.TAccessDBHelper")));
    // The factory appears because it was made before Init. The batch creator and the session
    // manager are missing, so they are made after Init has succeeded.
    EXPECT_EQ(events, QStringList({QStringLiteral("init"), QStringLiteral("free factory"), QStringLiteral("done")}));
}

TEST_F(AppTest, FailedSetUpOnTheGuiRoadShowsTheReport)
{
    // With no argument the GUI road is taken, and the same kind of failure now reaches
    // ShowExceptionReport.
    SetProgramArguments({QStringLiteral("/opt/bin/Tarnwick")});
    auto app = std::make_unique<TTestApp>(&events);
    app->OnInit = [] { throw Exception(QStringLiteral("no engine")); };
    EXPECT_THROW(TConvertApp::Create(std::move(app)), EAbort);
    EXPECT_EQ(reports, QStringList({QStringLiteral("no engine")}));
}

TEST_F(AppTest, CommandLineRoadLogsStartAndKeepsFailuresOffTheGuiPath)
{
    SetProgramArguments({QStringLiteral("/opt/bin/Other.exe"), QStringLiteral("anything")});
    auto owned = std::make_unique<TTestApp>(&events);
    // The plain pointer is taken before the move. It stays good because Create takes over the same
    // object, and it gives access to the members of the test class.
    TTestApp *app = owned.get();
    bool guiRan = false;
    app->OnGUI = [&] { guiRan = true; };
    // The lambda needs its bool return type spelled out, as a body that just throws would be
    // deduced as void and would not fit the callback.
    app->OnCommandLine = [&]() -> bool { throw Exception(QStringLiteral("session file missing")); };
    TConvertApp::Create(std::move(owned));
    EXPECT_TRUE(app->IsCommandLine());
    EXPECT_EQ(app->ApplicationName(), QStringLiteral("Other"));
    const int code = app->Run();
    EXPECT_FALSE(guiRan);
    EXPECT_EQ(code, 2) << "an exception that escapes the command line fails the run";
    EXPECT_TRUE(log.Lines.contains(QStringLiteral("[debug]\tStart Other")));
    // The escaped exception is logged at debug level here, while a failed set-up is logged as an
    // error.
    EXPECT_TRUE(log.Lines.contains(QStringLiteral("[debug]\tsession file missing")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Other/exception.log")));
}

TEST_F(AppTest, GuiRoadWritesTheExceptionLogOfTheApplicationName)
{
    SetProgramArguments({QStringLiteral("/opt/bin/Other.exe")});
    int statInit = 0, statDone = 0, updateChecks = 0;
    TApp::Services().ExceptionStatInit = [&] { ++statInit; };
    TApp::Services().ExceptionStatDone = [&] { ++statDone; };
    TApp::Services().CheckUpdate = [&] { ++updateChecks; };
    auto owned = std::make_unique<TTestApp>(&events);
    TTestApp *app = owned.get();
    bool gui = false;
    // These lines run inside Run, the time during which the exception log file takes entries. One
    // error and one info line show that the file is filtered by level.
    app->OnGUI = [&] {
        gui = TApp::IsGUI();
        TLog::Global()->Error(QStringLiteral("during the run"));
        TLog::Global()->Info(QStringLiteral("not an error"));
    };
    TConvertApp::Create(std::move(owned));
    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(gui);
    EXPECT_EQ(statInit, 1);
    EXPECT_EQ(statDone, 1);
    EXPECT_EQ(updateChecks, 1);
    // Logged after Run has returned, to prove that the file no longer receives errors by then.
    TLog::Global()->Error(QStringLiteral("after the run"));
    QFile f(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Other/exception.log"));
    // Opened without text mode, so Qt leaves the line ends alone and the CR LF pair can be
    // checked.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[error]\tduring the run\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("not an error")));
    EXPECT_FALSE(text.contains(QStringLiteral("after the run")));
}

TEST_F(AppTest, AppExceptionLogsReportsAndClearsTheStatistics)
{
    SetProgramArguments({QStringLiteral("/opt/bin/Tarnwick")});
    int cleared = 0;
    TApp::Services().ExceptionStatClear = [&] { ++cleared; };
    auto owned = std::make_unique<TTestApp>(&events);
    TTestApp *app = owned.get();
    // Two exceptions go in, but one report and one clearing of the statistics come out, because
    // EAbort causes neither.
    app->OnGUI = [&] {
        TApp::AppException(Exception(QStringLiteral("Division by zero")));
        TApp::AppException(EAbort());
    };
    TConvertApp::Create(std::move(owned));
    app->Run();
    EXPECT_EQ(reports, QStringList({QStringLiteral("Division by zero")}));
    EXPECT_EQ(cleared, 1) << "EAbort passes silently";
    EXPECT_TRUE(log.Lines.contains(QStringLiteral("[error]\tDivision by zero")));
}

TEST_F(AppTest, AFailureTheUserCanPutRightIsAPlainMessageNotAReport)
{
    SetProgramArguments({QStringLiteral("/opt/bin/Tarnwick")});
    QStringList plain;
    // Plain messages get their own list, so a failure sent to the wrong one of the two services
    // shows up in both comparisons.
    TApp::Services().ShowUserFailure = [&](const QString &m) { plain << m; };
    auto owned = std::make_unique<TTestApp>(&events);
    TTestApp *app = owned.get();
    app->OnGUI = [&] {
        TApp::AppException(EUserFailure(QStringLiteral("The session file \"/d/a.uld\" does not exist.")));
        TApp::AppException(Exception(QStringLiteral("Division by zero")));
    };
    TConvertApp::Create(std::move(owned));
    app->Run();
    EXPECT_EQ(plain, QStringList({QStringLiteral("The session file \"/d/a.uld\" does not exist.")}));
    EXPECT_EQ(reports, QStringList({QStringLiteral("Division by zero")})) << "the unexpected one is reported";
    // The milder display does not change the log: the user's failure is still written as an error.
    EXPECT_TRUE(log.Lines.contains(QStringLiteral("[error]\tThe session file \"/d/a.uld\" does not exist.")));
}

struct NameCase
{
    // Becomes part of the test name, so it must be unique in the table and made of letters, digits
    // or underscores.
    const char *name;
    QString file;
    QString applicationName;
};

// Does not build on AppTest, since ApplicationNameOf is static and works from its argument without
// an application object.
class ApplicationNameTest : public ::testing::TestWithParam<NameCase>
{
};

// The folder is dropped and the first ".exe" is cut out, so "a.exe.exe" becomes "a.exe". Other
// spellings and other dots stay, as in "Tool.EXE" and "my.tool".
TEST_P(ApplicationNameTest, FirstDotExeRemovedCaseSensitively)
{
    EXPECT_EQ(TApp::ApplicationNameOf(GetParam().file), GetParam().applicationName);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, ApplicationNameTest,
    ::testing::Values(NameCase{"plain", QStringLiteral("/usr/bin/Tarnwick"), QStringLiteral("Tarnwick")},
                      NameCase{"exe", QStringLiteral("Other.exe"), QStringLiteral("Other")},
                      NameCase{"upperCaseExeStays", QStringLiteral("Tool.EXE"), QStringLiteral("Tool.EXE")},
                      NameCase{"firstOnly", QStringLiteral("a.exe.exe"), QStringLiteral("a.exe")},
                      NameCase{"dotsKept", QStringLiteral("my.tool"), QStringLiteral("my.tool")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppTest, SystemInfoEndsWithTheDecimalSeparator)
{
    TConvertApp *app = TConvertApp::Create(std::make_unique<TTestApp>(&events));
    TFormatSettings comma = TFormatSettings::English();
    comma.DecimalSeparator = QLatin1Char(',');
    // The scope opens after Create, so the comma can be seen only if GetSystemInfo reads the
    // separator when it is called.
    TFormatSettingsScope scope(comma);
    const QStringList lines = app->GetSystemInfo().split(QStringLiteral("\r\n"));
    // Three pieces also mean that the text does not end with a line break, which would add an
    // empty fourth.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("System Language: ")));
    EXPECT_EQ(lines.at(2), QStringLiteral("System Decimal Separator: ,"));
}
