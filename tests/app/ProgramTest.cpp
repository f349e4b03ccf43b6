#include "shell/UTarnwickWindows.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Forms.h"
#include "platform/system/SystemServices.h"
#include "foundation/UCryptUtil.h"
#include "foundation/USystemUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include "tests/support/TestSupport.h"

namespace {

// The environment of a machine without a display, in a home of its own.
QProcessEnvironment headlessEnvironment(const QString &home)
{
    return testsupport::programEnvironment(home);
}

} // namespace

TEST(Program, WithAnArgumentAndNoDisplayTakesTheCommandLineRoad)
{
    const QString home = testsupport::freshDir(QStringLiteral("headless"));
    QProcess program;
    program.setProcessEnvironment(headlessEnvironment(home));
    program.start(QStringLiteral(TARNWICK_BINARY), {QStringLiteral("session=") + home + QStringLiteral("/none.uld")});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForFinished(60000)) << "a command-line run waits for nobody";
    const QByteArray output = program.readAllStandardError();
    // A window (or a QApplication) without a display would abort the process.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_FALSE(output.contains("could not connect to display")) << output.constData();
    // No "logfile": the reason the run failed is still said, and the exit
    // code tells a scheduler that it failed.
    // A missing session file is said as such, before any logon.
    EXPECT_TRUE(output.contains(("session file: " + home + "/none.uld not exists.").toLocal8Bit())) << output.constData();
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.local/share/Tarnwick/exception.log")))
        << "no exception log on the command line";
}

namespace {

struct TProgramRun
{
    int ExitCode = -1;
    QByteArray StdOut;
    QByteArray StdErr;
};

TProgramRun RunHeadless(const QString &program, const QStringList &arguments, const QString &home)
{
    QProcess process;
    process.setProcessEnvironment(headlessEnvironment(home));
    process.setWorkingDirectory(home);
    process.start(program, arguments);
    TProgramRun run;
    if (!process.waitForStarted() || !process.waitForFinished(60000))
        return run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.StdOut = process.readAllStandardOutput();
    run.StdErr = process.readAllStandardError();
    return run;
}

} // namespace

// A command line given to the window program runs in the unattended program:
// what a scheduler sees (exit code, both streams, the log) is what that
// program gives, whichever of the two it started. Each case fails differently.
TEST(Program, ACommandLineRunsAsTheUnattendedProgramRunsIt)
{
    const struct {
        const char *Name;
        QStringList Arguments;
        int ExitCode;
    } cases[] = {
        {"missing session", {QStringLiteral("session=none.uld"), QStringLiteral("logfile=run.log")}, 2},
        {"missing script",
         {QStringLiteral("access_database=none.mdb"), QStringLiteral("sql=none.sql"), QStringLiteral("logfile=run.log")},
         2},
    };
    for (const auto &c : cases) {
        QList<TProgramRun> runs;
        QStringList logs;
        for (const char *binary : {TARNWICK_BINARY, TARNWICK_UNATTENDED_BINARY}) {
            const QString home = testsupport::freshDir(QStringLiteral("handover"));
            runs << RunHeadless(QString::fromLocal8Bit(binary), c.Arguments, home);
            QFile log(home + QStringLiteral("/run.log"));
            logs << (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).remove(home) : QString());
        }
        EXPECT_EQ(runs[0].ExitCode, c.ExitCode) << c.Name << runs[0].StdErr.constData();
        EXPECT_EQ(runs[1].ExitCode, c.ExitCode) << c.Name << runs[1].StdErr.constData();
        EXPECT_FALSE(runs[0].StdErr.isEmpty()) << c.Name << ": the reason is said";
        EXPECT_EQ(runs[0].StdOut, runs[1].StdOut) << c.Name;
        // The log's lines carry their time; the rest of each line is the same.
        const auto untimed = [](const QString &text) {
            QStringList lines = text.split(QStringLiteral("\r\n"));
            for (QString &line : lines)
                line.remove(QRegularExpression(QStringLiteral("^\\[[^]]*\\] ")));
            return lines;
        };
        EXPECT_FALSE(logs[0].isEmpty()) << c.Name;
        EXPECT_EQ(untimed(logs[0]), untimed(logs[1])) << c.Name;
    }
}

// Without the unattended program beside it (a copy of the window program
// alone), a command line is refused with the reason and a failing exit code,
// and no window opens.
TEST(Program, ACommandLineWithoutTheUnattendedProgramFailsSayingWhy)
{
    const QString folder = testsupport::freshDir(QStringLiteral("alone"));
    const QString copy = folder + QStringLiteral("/Tarnwick");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARNWICK_BINARY), copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const TProgramRun run = RunHeadless(copy, {QStringLiteral("session=x.uld")}, folder);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.StdErr.startsWith(("Cannot start " + folder + "/tarnwick-unattended: ").toLocal8Bit()))
        << run.StdErr.constData();
}

// The unattended program started by itself without arguments has nothing to
// run: it says so and fails, without a window or a display.
TEST(Program, TheUnattendedProgramWithoutArgumentsRefuses)
{
    const QString home = testsupport::freshDir(QStringLiteral("bare"));
    const TProgramRun run = RunHeadless(QStringLiteral(TARNWICK_UNATTENDED_BINARY), {}, home);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.StdErr.contains("runs the command line only")) << run.StdErr.constData();
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.local/share/Tarnwick/exception.log")));
}

class ProductTest : public ::testing::Test
{
protected:
    // The registrations the program entry makes before the application
    // object (its database sides find the Access classes by name).
    // Its own password key in "config.ini" shows that the start-up reads it.
    static void SetUpTestSuite()
    {
        const QString folder = AppDataSubFolder(QStringLiteral("Tarnwick"));
        QDir().mkpath(folder);
        QFile config(folder + QStringLiteral("config.ini"));
        if (config.open(QIODevice::Append))
            config.write("[Security]\nPasswordKeyText=site key 42\n");
        config.close();
        InitializeUnits();
    }
    static void TearDownTestSuite() { SetPasswordKeyText(QString()); }
    void TearDown() override { TConvertApp::FreeInstance(); }
};

TEST_F(ProductTest, StartUpReadsThePasswordKeySetting)
{
    EXPECT_EQ(GetPasswordKeyText(), QStringLiteral("site key 42"));
}

TEST_F(ProductTest, InstanceIsMadeOnceAndASecondObjectAbortsSilently)
{
    SetProgramArguments({QStringLiteral("Tarnwick"), QStringLiteral("x=y")});
    TTarnwick *app = TTarnwick::Instance();
    EXPECT_EQ(TTarnwick::Instance(), app) << "the second call creates nothing";
    EXPECT_EQ(TApp::Instance(), app);
    EXPECT_THROW(TConvertApp::Create(std::make_unique<TTarnwick>()), EAbort);
    EXPECT_EQ(TApp::Instance(), app);
    EXPECT_TRUE(TConvertApp::DateAsText());
    EXPECT_EQ(app->SourceKindName(), QStringLiteral("Access"));
    EXPECT_EQ(app->TargetKindName(), QStringLiteral("Access"));
    EXPECT_EQ(app->ApplicationName(), QStringLiteral("Tarnwick"));
}

TEST_F(ProductTest, InteractiveRoadOpensTheMainWindowTitledTarnwick)
{
    SetProgramArguments({QStringLiteral("Tarnwick")});
    TTarnwick *app = TTarnwick::Instance();
    EXPECT_FALSE(app->IsCommandLine());
    QStringList titles;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                titles << w->windowTitle();
                w->close();
            }
    });
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(titles, QStringList({QStringLiteral("Tarnwick")}));
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Tarnwick"));
    EXPECT_THROW(TApp::Instance(), Exception);
}
