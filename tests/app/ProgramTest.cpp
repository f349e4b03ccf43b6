#include "shell/UTarnwick.h"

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
