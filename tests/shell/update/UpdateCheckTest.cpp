// The update check against a web service of the test's own on 127.0.0.1:
// what the answers mean, when the automatic check is due, what the dialog
// says, and that a stalled service never holds the program's exit.
#include "LoopbackHttpServer.h"
#include "ModalWatcher.h"

#include "tests/support/RecordingDialogs.h"
#include "platform/rtl/SysUtils.h"
#include "shell/update/UHyperLink.h"
#include "shell/update/UNotifyUpdateDlg.h"
#include "foundation/URegistryUtil.h"
#include "foundation/USystemUtil.h"
#include "shell/update/UWebSettings.h"
#include "shell/update/UWebUtil.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>

#include <cstdio>

namespace {

// The registry path under which these tests set and read CheckUpdateDate and NotNotifyUpdate, the
// two values that steer the automatic check.
const QString Key = QStringLiteral("Software\\Quorvale\\Tarnwick");

// Noon by default, so a test that cares just about the day stays clear of midnight, where the due
// rule changes its answer.
QDateTime at(int y, int m, int d, int hh = 12, int mm = 0, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

} // namespace

// ---------------------------------------------------------------------------
// The service's answer against the current version "3.2".

struct TAnswerCase
{
    const char *Name;
    const char *Answer;
    bool Update;
};

// Runs both tests below over the same rows, so that a new answer is tried with the English and
// with the comma settings.
class AnswerTest : public ::testing::TestWithParam<TAnswerCase>
{
};

// The answer has to read as a number other than 0, yet the comparison is by text. A lower number
// such as 3.1 therefore counts as an update too: the service's word decides, not the order of the
// versions.
TEST_P(AnswerTest, IsAnUpdateExactlyWhenANonZeroNumberDiffersFromTheCurrentText)
{
    EXPECT_EQ(TNotifyUpdateDlg::NewVersionAvailable(QStringLiteral("3.2"), QString::fromUtf8(GetParam().Answer)),
              GetParam().Update);
}

// The service writes a point whatever the user's locale is. If the number were read with the comma
// settings, "3.10" could be refused and the update missed.
TEST_P(AnswerTest, ReadsTheSameUnderACommaLocale)
{
    TFormatSettings comma = TFormatSettings::English();
    comma.DecimalSeparator = QLatin1Char(',');
    TFormatSettingsScope scope(comma);
    EXPECT_EQ(TNotifyUpdateDlg::NewVersionAvailable(QStringLiteral("3.2"), QString::fromUtf8(GetParam().Answer)),
              GetParam().Update);
}

// Blanks and line ends around the number do not count as a difference: "  3.2 \n" equals "3.2". An
// error page or an empty answer is no number and so never an update. The names become parts of the
// test names, so they have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest,
                         ::testing::Values(TAnswerCase{"Same", "3.2", false},
                                           TAnswerCase{"SameWithCrLf", "3.2\r\n", false},
                                           TAnswerCase{"SameWithBlanks", "  3.2 \n", false},
                                           TAnswerCase{"TenIsText", "3.10", true},
                                           TAnswerCase{"Lower", "3.1", true},
                                           TAnswerCase{"Higher", "3.3\r\n", true},
                                           TAnswerCase{"Zero", "0", false},
                                           TAnswerCase{"NotANumber", "abc", false},
                                           TAnswerCase{"Empty", "", false},
                                           TAnswerCase{"ErrorPage", "<html>oops</html>", false}),
                         [](const auto &info) { return std::string(info.param.Name); });

// A trailing slash gives an empty segment, and a text without a slash comes back whole.
TEST(UrlLastSegment, IsTheTextAfterTheLastSlash)
{
    EXPECT_EQ(UrlLastSegment(QStringLiteral("https://h/a/b/file.csv")), QStringLiteral("file.csv"));
    EXPECT_EQ(UrlLastSegment(QStringLiteral("https://h/a/")), QString());
    EXPECT_EQ(UrlLastSegment(QStringLiteral("file.csv")), QStringLiteral("file.csv"));
}

// ---------------------------------------------------------------------------
// The HTTP client against each kind of answer.

struct THttpCase
{
    const char *Name;
    loopback::TServer::TReply Reply;
    const char *Body;
    bool Raises;
    // The status of the response, or of the error when Raises is set; 0 stands for a request that
    // ended without any response.
    int Status;
    const char *Text;  // HttpGetText's result when it does not raise
};

class HttpAnswerTest : public ::testing::TestWithParam<THttpCase>
{
};

// The raising rows make one request. The others make two, one through HttpGet for the status and
// one through HttpGetText for the decoded text, so the checks at the end look at the first request
// and not at the count.
TEST_P(HttpAnswerTest, GivesTheBodyOf200AndRaisesOnFailures)
{
    const THttpCase &c = GetParam();
    loopback::TServer server;
    server.Reply(c.Reply, c.Body);
    THttpOptions options;
    // The stalled row depends on this: the server keeps the connection open and sends nothing, and
    // no cancel flag is set, so the timeout is what ends the request.
    options.TransferTimeout = 1000;
    if (c.Raises) {
        try {
            HttpGet(server.Url() + QStringLiteral("versioncheck.php"), options);
            // Records a failure without throwing, so the handler below does not see it.
            ADD_FAILURE() << "no error raised";
        } catch (const EHttpError &e) {
            EXPECT_EQ(e.Status, c.Status);
            if (c.Status == 500)
                EXPECT_EQ(e.Body, QByteArray(c.Body)) << "the error page is kept";
        }
    } else {
        const THttpResponse response = HttpGet(server.Url(), options);
        EXPECT_EQ(response.Status, c.Status);
        EXPECT_EQ(HttpGetText(server.Url(), options), QString::fromUtf8(c.Text));
    }
    // Has to stop the test when it fails, because first() on an empty list is not allowed.
    ASSERT_FALSE(server.Requests().isEmpty());
    EXPECT_EQ(server.Requests().first().Method, QByteArray("GET"));
}

// The redirect row shows that the client does not follow a Location: status 302 comes back as an
// ordinary response with an empty text. The chunked and gzip rows expect the plain text, so the
// client has to undo both encodings.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpAnswerTest,
    ::testing::Values(THttpCase{"Plain", loopback::TServer::Text, "3.2", false, 200, "3.2"},
                      THttpCase{"CrLf", loopback::TServer::Text, "3.2\r\n", false, 200, "3.2\r\n"},
                      THttpCase{"Chunked", loopback::TServer::Chunked, "3.10", false, 200, "3.10"},
                      THttpCase{"Gzip", loopback::TServer::GzipText, "3.2", false, 200, "3.2"},
                      THttpCase{"Redirect", loopback::TServer::Redirect302, "", false, 302, ""},
                      THttpCase{"ServerError", loopback::TServer::Error500, "broken", true, 500, ""},
                      THttpCase{"Dropped", loopback::TServer::Drop, "", true, 0, ""},
                      THttpCase{"Stalled", loopback::TServer::Stall, "", true, 0, ""}),
    [](const auto &info) { return std::string(info.param.Name); });

// The order matters: the refused request has to come before Trust(), which changes the default TLS
// configuration of the whole process and has no counterpart that takes it back.
TEST(HttpClient, TrustsATestCertificateOnlyOnceTrusted)
{
    // Static, so it is made once and outlives the server, which keeps just a pointer to it.
    static const loopback::TTestCertificate certificate = loopback::TTestCertificate::Make();
    loopback::TServer server(&certificate);
    server.Reply(loopback::TServer::Text, "3.2");
    EXPECT_THROW(HttpGet(server.Url()), EHttpError) << "a certificate nobody vouches for is refused";
    certificate.Trust();
    EXPECT_EQ(HttpGetText(server.Url()), QStringLiteral("3.2"));
    EXPECT_TRUE(server.Url().startsWith(QLatin1String("https://127.0.0.1:")));
}

TEST(HttpClient, ACancelEndsAStalledRequest)
{
    loopback::TServer server;
    server.Reply(loopback::TServer::Stall);
    std::atomic_bool cancel{false};
    // The timer fires on this thread while HttpGet is waiting, so the test also depends on HttpGet
    // running an event loop and looking at the flag during the wait.
    QTimer::singleShot(100, [&] { cancel = true; });
    THttpOptions options;
    options.Cancel = &cancel;
    EXPECT_THROW(HttpGet(server.Url(), options), EHttpError);
}

// ---------------------------------------------------------------------------
// When the automatic check is due.

struct TDueCase
{
    const char *Name;
    // The day as the registry holds it, year, month and day in eight digits: "20261216" is 16
    // December 2026.
    const char *Stored;
    QDateTime Now;
    bool Due;
};

class CheckDueTest : public ::testing::TestWithParam<TDueCase>
{
protected:
    // The clock is shared by the whole process, so a fixed time left behind would reach the tests
    // that run later.
    void TearDown() override { SetClock(nullptr); }
};

TEST_P(CheckDueTest, FollowsTheStoredDay)
{
    const TDueCase &c = GetParam();
    SetClock([now = c.Now] { return now; });
    WriteUserRegString(Key, QStringLiteral("CheckUpdateDate"), QString::fromLatin1(c.Stored));
    EXPECT_EQ(TNotifyUpdateDlg::IsCheckDue(), c.Due);
}

// The readable rows fit one rule: a check is due when more than 24 hours have passed since the
// stored day began. For 20261215 that is not yet so at 00:00:00 on the 16th, exactly 24 hours, but
// it is one second later. A value that is no date counts as due, so a damaged entry cannot silence
// the check for good.
INSTANTIATE_TEST_SUITE_P(
    Days, CheckDueTest,
    ::testing::Values(TDueCase{"Today", "20261216", at(2026, 12, 16, 23, 59, 59), false},
                      TDueCase{"YesterdayAtNoon", "20261215", at(2026, 12, 16), true},
                      TDueCase{"YesterdayJustAtMidnight", "20261215", at(2026, 12, 16, 0, 0, 0), false},
                      TDueCase{"YesterdayJustAfterMidnight", "20261215", at(2026, 12, 16, 0, 0, 1), true},
                      TDueCase{"LastYear", "20251231", at(2026, 1, 1, 8), true},
                      TDueCase{"NotADate", "2026x216", at(2026, 12, 16), true},
                      TDueCase{"NoSuchMonth", "20261345", at(2026, 12, 16), true},
                      TDueCase{"TooShort", "202612", at(2026, 12, 16), true}),
    [](const auto &info) { return std::string(info.param.Name); });

// An empty value differs from an unreadable one: it is not due, and asking writes today's date.
// IsCheckDue() thus has a side effect, and the first check falls due on a later day.
TEST(CheckDue, AMissingDayIsStoredAsTodayWithoutACheck)
{
    SetClock([] { return at(2026, 12, 16); });
    WriteUserRegString(Key, QStringLiteral("CheckUpdateDate"), QString());
    EXPECT_FALSE(TNotifyUpdateDlg::IsCheckDue());
    EXPECT_EQ(ReadUserRegString(Key, QStringLiteral("CheckUpdateDate")), QStringLiteral("20261216"));
    SetClock(nullptr);
}

// ---------------------------------------------------------------------------
// The checks of a GUI run against the loopback service.

class UpdateCheckTest : public ::testing::Test
{
protected:
    // The starting state is a first start: both registry values are empty, the service offers 9.9
    // and the clock stands at 9:00 on 16 December 2026. The tests change just what they are about.
    void SetUp() override
    {
        server.Reply(loopback::TServer::Text, "9.9\r\n");
        // The server has picked its port by now, since it listens from its constructor on; the
        // settings are loaded again to take up the new address.
        loopback::PointServiceAt(server.Url(), "HomePage=https://home.example/\n");
        WriteUserRegString(Key, QStringLiteral("NotNotifyUpdate"), QString());
        WriteUserRegString(Key, QStringLiteral("CheckUpdateDate"), QString());
        SetClock([] { return at(2026, 12, 16, 9); });
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the server still exists while a worker ends. A
        // test may have called Shutdown() itself, so a second call has to return true as well.
        EXPECT_TRUE(TNotifyUpdateDlg::Shutdown());
        SetClock(nullptr);
    }

    // Runs the event loop until every check has been handled.
    void finishChecks() { ASSERT_TRUE(WaitUntil([] { return TNotifyUpdateDlg::RunningChecks() == 0; })); }

    // Records each dialog's caption and header and closes it.
    TModalWatcher recordDialogs()
    {
        // The watcher is built directly in the caller's variable. That matters because its timer's
        // handler holds the address of the object, and a QTimer cannot be copied or moved.
        return TModalWatcher([this](QWidget *modal) {
            if (auto *dlg = dynamic_cast<TNotifyUpdateDlg *>(modal)) {
                // Caption, header, notice and link joined by " | ", so one comparison covers the
                // whole dialog.
                shown << dlg->windowTitle() + QStringLiteral(" | ") + dlg->Header()->text() + QStringLiteral(" | ")
                             + dlg->Notify()->text() + QStringLiteral(" | ") + dlg->Link()->URL();
                dlg->CloseButton()->click();
            } else {
                // Any other modal is closed too, since one left open would hold the test in its
                // event loop. It leaves no entry in shown.
                TModalWatcher::CloseBox(modal);
            }
        });
    }

    loopback::TServer server;
    TRecordingDialogServices dialogs;
    QStringList shown;
};

// NotNotifyUpdate is still empty here, which is what makes it a first start. The call itself turns
// it into "False", which the test reads before it waits for the check.
TEST_F(UpdateCheckTest, FirstStartChecksAtOnceAndAnnouncesTheUpdate)
{
    // Today's date would make the check not due, so the request seen below proves that a first
    // start does not ask for the day.
    WriteUserRegString(Key, QStringLiteral("CheckUpdateDate"), QStringLiteral("20261216"));
    // Has to exist before the dialog opens and stay alive until the checks are finished, as
    // nothing else closes the dialog.
    auto watcher = recordDialogs();
    TNotifyUpdateDlg::NotifyUpdate();
    EXPECT_EQ(ReadUserRegString(Key, QStringLiteral("NotNotifyUpdate")), QStringLiteral("False"));
    finishChecks();
    ASSERT_EQ(server.Requests().size(), 1);
    const QByteArray target = server.Requests().first().Target;
    EXPECT_EQ(target, "/versioncheck.php?product=Tarnwick&version=" + TNotifyUpdateDlg::FullVersion().toUtf8());
    // The notice text ends in a blank of its own, hence the two before the last bar. The link is
    // the HomePage that SetUp() wrote to the settings.
    EXPECT_EQ(shown, QStringList({QStringLiteral("Upgrade Notify | Updates are available for Tarnwick, version 9.9 | "
                                                 "Please download and install latest version from  | "
                                                 "https://home.example/")}));
    EXPECT_EQ(ReadUserRegString(Key, QStringLiteral("CheckUpdateDate")), QStringLiteral("20261216"));
}

struct TAutoCase
{
    const char *Name;
    const char *NotNotify;
    const char *Stored;
    bool Checks;
};

class AutoCheckTest : public UpdateCheckTest, public ::testing::WithParamInterface<TAutoCase>
{
};

// The service answers with the current version, so a check that runs opens no dialog and the
// number of requests alone tells whether it ran.
TEST_P(AutoCheckTest, ChecksOnlyWhenDueAndNotTurnedOff)
{
    const TAutoCase &c = GetParam();
    WriteUserRegString(Key, QStringLiteral("NotNotifyUpdate"), QString::fromLatin1(c.NotNotify));
    WriteUserRegString(Key, QStringLiteral("CheckUpdateDate"), QString::fromLatin1(c.Stored));
    server.Reply(loopback::TServer::Text, TNotifyUpdateDlg::CurrentVersion().toUtf8() + "\r\n");
    auto watcher = recordDialogs();
    TNotifyUpdateDlg::NotifyUpdate();
    finishChecks();
    EXPECT_EQ(server.Requests().size(), c.Checks ? 1 : 0);
    EXPECT_TRUE(shown.isEmpty()) << "the current version is announced by nobody";
    if (c.Checks)
        EXPECT_EQ(ReadUserRegString(Key, QStringLiteral("CheckUpdateDate")), QStringLiteral("20261216"));
}

// "False" and "0" both leave the notices on, "-1" and "True" both turn them off. With the clock at
// 9:00 on the 16th, the stored 20261215 began 33 hours ago and is due. The old day 20261201 would
// be due as well, but "-1" wins.
INSTANTIATE_TEST_SUITE_P(Starts, AutoCheckTest,
                         ::testing::Values(TAutoCase{"Today", "False", "20261216", false},
                                           TAutoCase{"Yesterday", "False", "20261215", true},
                                           TAutoCase{"NoDayStored", "False", "", false},
                                           TAutoCase{"UnreadableDay", "0", "16.12.2026", true},
                                           TAutoCase{"TurnedOff", "-1", "20261201", false},
                                           TAutoCase{"TurnedOffAsTrue", "True", "", false}),
                         [](const auto &info) { return std::string(info.param.Name); });

// The menu's check ignores NotNotifyUpdate and reports in either case. Without an update the link
// leads to the news page of the service, not to HomePage.
TEST_F(UpdateCheckTest, ManualCheckSaysTheCurrentVersionIsTheLatest)
{
    WriteUserRegString(Key, QStringLiteral("NotNotifyUpdate"), QStringLiteral("-1"));
    server.Reply(loopback::TServer::Chunked, TNotifyUpdateDlg::CurrentVersion().toUtf8() + "\r\n");
    auto watcher = recordDialogs();
    TNotifyUpdateDlg::CheckUpdate();
    finishChecks();
    EXPECT_EQ(server.Requests().size(), 1) << "turned-off notices leave the menu's check working";
    EXPECT_EQ(shown, QStringList({QStringLiteral("Check Update | This is the latest version (")
                                  + TNotifyUpdateDlg::CurrentVersion() + QStringLiteral(") of Tarnwick | ")
                                  + QStringLiteral("You can see update news on this page:  | ")
                                  + server.Url() + QStringLiteral("update_news.php?product=Tarnwick")}));
}

struct TFailureCase
{
    const char *Name;
    loopback::TServer::TReply Reply;
};

class ManualFailureTest : public UpdateCheckTest, public ::testing::WithParamInterface<TFailureCase>
{
};

// A failure is reported as a message through dialogs and not in the update dialog, so shown stays
// empty while Messages() gets one entry.
TEST_P(ManualFailureTest, SaysTheCheckFailedNeverThatThisIsTheLatest)
{
    server.Reply(GetParam().Reply, "broken");
    auto watcher = recordDialogs();
    TNotifyUpdateDlg::CheckUpdate();
    finishChecks();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.LastMessage().startsWith(QLatin1String("The update check failed: ")))
        << dialogs.LastMessage().toStdString();
}

// The redirect row needs care: HttpGet returns a 302 without raising, so the check itself has to
// treat it as a failure.
INSTANTIATE_TEST_SUITE_P(Failures, ManualFailureTest,
                         ::testing::Values(TFailureCase{"Dropped", loopback::TServer::Drop},
                                           TFailureCase{"ServerError", loopback::TServer::Error500},
                                           TFailureCase{"Redirect", loopback::TServer::Redirect302}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(UpdateCheckTest, AnAutomaticCheckThatFailsShowsNothing)
{
    server.Reply(loopback::TServer::Drop);
    auto watcher = recordDialogs();
    TNotifyUpdateDlg::NotifyUpdate();
    finishChecks();
    // Counts connections with a lower bound, because a repeated GET makes their number vary.
    EXPECT_GE(server.Connections(), 1) << "Qt tries a dropped GET once more";
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// The clicks toggle the value: "-1", then "0", then "-1" again. The third one leaves the notices
// off for the NotifyUpdate() that follows.
TEST_F(UpdateCheckTest, DoNotRemindMeAgainTurnsTheNoticesOff)
{
    TNotifyUpdateDlg dlg;
    dlg.SetUpdate(QStringLiteral("9.9"));
    dlg.NotShow()->click();
    EXPECT_EQ(ReadUserRegString(Key, QStringLiteral("NotNotifyUpdate")), QStringLiteral("-1"));
    dlg.NotShow()->click();
    EXPECT_EQ(ReadUserRegString(Key, QStringLiteral("NotNotifyUpdate")), QStringLiteral("0"));
    dlg.NotShow()->click();
    TNotifyUpdateDlg::NotifyUpdate();
    // Read right after the call, without running events, so it shows that no check was started
    // rather than that one has already finished.
    EXPECT_EQ(TNotifyUpdateDlg::RunningChecks(), 0);
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(UpdateCheckTest, AStalledServiceStillLetsTheProgramExitPromptly)
{
    server.Reply(loopback::TServer::Stall);
    TNotifyUpdateDlg::CheckUpdate();
    // Waiting for the recorded request makes sure that the worker is held by the silent service.
    // It also runs the events that the server needs on this thread.
    ASSERT_TRUE(WaitUntil([&] { return !server.Requests().isEmpty(); })) << "the request is on its way";
    ASSERT_EQ(TNotifyUpdateDlg::RunningChecks(), 1);
    QElapsedTimer exitTime;
    exitTime.start();
    const bool joined = TNotifyUpdateDlg::Shutdown();
    const qint64 ms = exitTime.elapsed();
    std::printf("update check shut-down with a stalled service: %lld ms\n", static_cast<long long>(ms));
    RecordProperty("ShutdownMs", static_cast<int>(ms));
    // The program's own bound on the wait is the promptness: the worker,
    // whose request was cancelled, ended within it. The time is recorded, not
    // bounded again: a loaded machine may return late from a wait that ended.
    EXPECT_TRUE(joined) << "the worker ended within the bounded wait";
    EXPECT_EQ(TNotifyUpdateDlg::RunningChecks(), 0);
    // Nothing comes back later from the cancelled request.
    auto watcher = recordDialogs();
    // The watcher is in place before the events run, so a late dialog would be recorded and
    // closed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}
