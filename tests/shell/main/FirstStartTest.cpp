// The main window's first start as a user meets it: the window opens in the
// middle of its screen, and an update notice that arrives while the logon
// dialog is open waits for it instead of opening under it.
#include "MainWindowLogon.h"

#include "tests/shell/update/LoopbackHttpServer.h"
#include "tests/shell/update/ModalWatcher.h"
#include "foundation/URegistryUtil.h"
#include "shell/main/UShellUtil.h"
#include "shell/update/UNotifyUpdateDlg.h"

#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

const QString Key = QStringLiteral("Software\\Quorvale\\Tarnwick");

class FirstStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sides = std::make_unique<TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        Main = std::make_unique<TMainForm>();
    }
    void TearDown() override
    {
        EXPECT_TRUE(TNotifyUpdateDlg::Shutdown());
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    std::unique_ptr<TShellSides> Sides;
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
    TRecordingDialogServices Dialogs;
    std::unique_ptr<TMainForm> Main;
};

} // namespace

TEST_F(FirstStart, TheWindowOpensInTheMiddleOfItsScreen)
{
    // Placed at the corner and smaller than the screen, so that only the
    // centring can bring it to the middle.
    Main->move(0, 0);
    Main->resize(Main->minimumSizeHint().expandedTo(QSize(320, 240)));
    TModalWatcher watcher([](QWidget *modal) { TModalWatcher::CloseBox(modal); });
    Main->show();
    ASSERT_TRUE(WaitUntil([&] { return watcher.Seen() == 1; })) << "the logon is offered";
    const QRect area = Main->screen()->availableGeometry();
    const QRect frame = Main->frameGeometry();
    const std::string seen = QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                 .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                 .arg(area.width()).arg(area.height()).toStdString();
    EXPECT_TRUE(area.contains(frame.topLeft())) << "the title bar is on the screen: " << seen;
    // Centred on each axis the window fits on (a window with a minimum size
    // above the screen's starts at its edge).
    if (frame.width() <= area.width())
        EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1) << seen;
    else
        EXPECT_EQ(frame.left(), area.left()) << seen;
    if (frame.height() <= area.height())
        EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1) << seen;
    else
        EXPECT_EQ(frame.top(), area.top()) << seen;
}

// When the automatic check of the start answers: before the window shows
// its logon, or while the user is at the logon.
class NoticeAtStart : public FirstStart, public ::testing::WithParamInterface<bool>
{
};

TEST_P(NoticeAtStart, WaitsForTheLogonDialogToClose)
{
    const bool atTheLogon = GetParam();
    loopback::TServer server;
    server.Reply(loopback::TServer::Text, "9.9\r\n");
    loopback::PointServiceAt(server.Url());
    WriteUserRegString(Key, QStringLiteral("NotNotifyUpdate"), QStringLiteral("False"));
    WriteUserRegString(Key, QStringLiteral("CheckUpdateDate"), QStringLiteral("20200101"));
    const auto answered = [] {
        return QTest::qWaitFor([] { return TNotifyUpdateDlg::RunningChecks() == 0; }, 10000);
    };

    QStringList seen;
    bool logonSeen = false;
    TModalWatcher atLogon([&](QWidget *modal) {
        if (modal != Main->LogonForm())
            return;
        logonSeen = true;
        if (atTheLogon) {
            TNotifyUpdateDlg::NotifyUpdate();
            seen << (answered() ? QStringLiteral("logon, answered") : QStringLiteral("logon, no answer"));
        } else {
            seen << QStringLiteral("logon");
        }
        Main->LogonForm()->reject();
    });
    // A watcher of its own, so that a notice opened inside the logon's wait
    // is still answered (and the test fails instead of hanging).
    TModalWatcher notices([&](QWidget *modal) {
        if (auto *notice = dynamic_cast<TNotifyUpdateDlg *>(modal)) {
            seen << notice->windowTitle() + (!logonSeen                        ? QStringLiteral(" before the logon")
                                             : Main->LogonForm()->isVisible() ? QStringLiteral(" over an open logon")
                                                                              : QStringLiteral(" after the logon"));
            notice->CloseButton()->click();
        } else if (modal != Main->LogonForm()) {
            seen << modal->windowTitle();
            TModalWatcher::CloseBox(modal);
        }
    });
    if (!atTheLogon) {
        TNotifyUpdateDlg::NotifyUpdate();
        ASSERT_TRUE(answered());
    }
    Main->show();
    ASSERT_TRUE(WaitUntil([&] { return seen.size() >= 2; })) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seen, QStringList({atTheLogon ? QStringLiteral("logon, answered") : QStringLiteral("logon"),
                                 QStringLiteral("Upgrade Notify after the logon")}));
    EXPECT_EQ(server.Requests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, NoticeAtStart, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "AtTheLogon" : "BeforeTheWindowShows"); });

// The icon every window of the program shows (the application's, set when
// the GUI road starts): each size the desktop asks for, as drawn in
// shell/icons, which the installation puts beside the desktop entry too.
TEST(ProgramIcon, HoldsEverySizeOfTheInstalledPictures)
{
    const QIcon icon = ProgramIcon();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage drawn = QImage(testsupport::sourceDir() + QStringLiteral("/shell/icons/tarnwick-%1.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(drawn.isNull()) << size;
        EXPECT_EQ(shown, drawn) << size;
    }
}
