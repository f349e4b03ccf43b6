// The report dialog by keyboard: it sends the user's log and a picture of the
// screen to the web service, so only an explicit press of Send Report sends;
// Return and Escape close it, and the log stays for a later report.
#include "tests/shell/update/LoopbackHttpServer.h"
#include "tests/shell/update/ModalWatcher.h"

#include "tests/support/RecordingDialogs.h"
#include "shell/reports/UDebugHelper.h"
#include "shell/reports/UExceptionReportDlg.h"
#include "foundation/ULog.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const loopback::TTestCertificate &Certificate()
{
    static const loopback::TTestCertificate made = [] {
        loopback::TTestCertificate c = loopback::TTestCertificate::Make();
        c.Trust();
        return c;
    }();
    return made;
}

struct TKeyCase
{
    const char *Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool Sends;
};

class ReportKeys : public ::testing::TestWithParam<TKeyCase>
{
protected:
    void SetUp() override
    {
        TDebugHelper::Init();
        TDebugHelper::Clear();
        TLog::Global()->Debug(QStringLiteral("opened the source"));
        Server = std::make_unique<loopback::TServer>(&Certificate());
        Server->Reply(loopback::TServer::Text, "<p>Thanks</p>");
        loopback::PointServiceAt(Server->Url());
    }
    void TearDown() override { TDebugHelper::Done(); }

    std::unique_ptr<loopback::TServer> Server;
    TRecordingDialogServices Dialogs;
};

TEST_P(ReportKeys, OnlyTheSendButtonItselfSends)
{
    const TKeyCase &c = GetParam();
    QWidget window;
    window.resize(300, 200);
    window.show();
    QString defaultButton;
    QStringList seen;
    TModalWatcher watcher([&](QWidget *modal) {
        seen << modal->objectName();
        auto *report = dynamic_cast<TExceptionReportDlg *>(modal);
        if (!report) {
            TModalWatcher::CloseBox(modal);
            return;
        }
        for (QPushButton *button : report->findChildren<QPushButton *>())
            if (button->isDefault())
                defaultButton = button->objectName();
        report->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(report));
        // Through the window system, as a user's key comes: the shortcuts
        // first, then the control with the focus.
        QTest::keyClick(report->windowHandle(), c.Key, c.Modifiers);
        // A mnemonic clicks a moment later, as the button shows it pressed.
        QPointer<QWidget> alive(report);
        (void)QTest::qWaitFor([&alive] { return !alive || !alive->isVisible(); }, 2000);
        if (alive && alive->isVisible())
            report->reject();
    });
    ShowExceptionReport(QStringLiteral("Cannot open /d/orders.mdb"), &window);

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QStringLiteral("ExceptionReportDlg"));
    EXPECT_EQ(defaultButton, QStringLiteral("CancelBtn")) << "Close is the default button";
    EXPECT_EQ(Server->Connections() > 0, c.Sends);
    EXPECT_EQ(TDebugHelper::GetLogText().contains(QStringLiteral("opened the source")), !c.Sends)
        << "the log is cleared only once it was sent";
}

INSTANTIATE_TEST_SUITE_P(Keys, ReportKeys,
                         ::testing::Values(TKeyCase{"Return", Qt::Key_Return, Qt::NoModifier, false},
                                           TKeyCase{"Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
                                           TKeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, false},
                                           TKeyCase{"AltS", Qt::Key_S, Qt::AltModifier, true}),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
