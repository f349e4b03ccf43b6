// The exception report: the advice rules with the facts injected, the
// report's fields and the multipart form as a TLS server of the test's own
// received it, what a failed upload keeps, and the whole road from a message
// to the service's answer page.
#include "tests/shell/update/LoopbackHttpServer.h"
#include "tests/shell/update/ModalWatcher.h"

#include "platform/gui/ShellOpen.h"
#include "platform/rtl/Classes.h"
#include "tests/support/RecordingDialogs.h"
#include "platform/system/SystemServices.h"
#include "shell/reports/UCaptureScreen.h"
#include "shell/reports/UDebugHelper.h"
#include "shell/reports/UExceptionReportDlg.h"
#include "shell/reports/UExceptionStat.h"
#include "foundation/ULog.h"
#include "shell/reports/UOfficeVersionSolution.h"
#include "foundation/URegistryUtil.h"
#include "foundation/USystemUtil.h"
#include "shell/update/UWebBrowserForm.h"
#include "shell/update/UWebSettings.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// The certificate is made and trusted once, on the first call, and the same one serves every later
// server. The static lives until the program ends, so the returned reference and pointers to it
// stay valid between tests.
const loopback::TTestCertificate &certificate()
{
    static const loopback::TTestCertificate made = [] {
        loopback::TTestCertificate c = loopback::TTestCertificate::Make();
        c.Trust();
        return c;
    }();
    return made;
}

// Keeps the order of the list and any repeated names, so a comparison with the result also checks
// the order of the fields.
QStringList names(const TStringList &fields)
{
    QStringList result;
    for (int i = 0; i < fields.Count(); ++i)
        result << fields.Names(i);
    return result;
}

// A file that cannot be opened gives an empty array, with no error of its own; the comparison in
// the caller has to catch that.
QByteArray readFile(const QString &name)
{
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The caller picks the file name because the upload carries it as the part's file name. A failed
// save is recorded but does not stop the test, and the path is returned all the same.
QString writeJpeg(const QString &name)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    const QString file = testsupport::freshDir(QStringLiteral("shot")) + QLatin1Char('/') + name;
    EXPECT_TRUE(SaveJpeg(image, file));
    return file;
}

} // namespace

// ---------------------------------------------------------------------------
// Advice

struct TAdviceCase
{
    const char *Name;
    // The program's own build, x64 or x86. AccessArch below is that of the Access program, and
    // several rules turn on whether the two agree.
    const char *Build;
    const char *AccessArch;
    // A text such as "v16.0.1 build 2"; empty means that no Access program is on record.
    const char *AccessVersion;
    const char *Message;
    const char *AsWritten;  // keyword with the rules as written, "" for none
    const char *Here;       // keyword on this platform
};

class AdviceTest : public ::testing::TestWithParam<TAdviceCase>
{
};

// Runs the same facts through two solvers. The first has the need for a recorded Access switched
// off; the second leaves that setting at its default. They part on rows with an empty version:
// Mdb64NoAccess gives "arch" in the first and nothing in the second.
TEST_P(AdviceTest, FollowsTheRulesAndNeedsARecordedAccessHere)
{
    const TAdviceCase &c = GetParam();
    const TOfficeFacts facts{QString::fromLatin1(c.Build), QString::fromLatin1(c.AccessArch),
                             QString::fromLatin1(c.AccessVersion)};
    TOfficeVersionSolution written(facts);
    written.WindowsAdvice = true;
    written.RequireRecordedAccess = false;
    // Solve must return true exactly when a keyword is expected. The test looks at the first
    // character of the literal, which is the terminating zero for "".
    EXPECT_EQ(written.Solve(QString::fromLatin1(c.Message)), *c.AsWritten != 0);
    EXPECT_EQ(written.Keyword(), QString::fromLatin1(c.AsWritten));
    TOfficeVersionSolution here(facts);
    here.WindowsAdvice = true;
    EXPECT_EQ(here.Solve(QString::fromLatin1(c.Message)), *c.Here != 0);
    EXPECT_EQ(here.Keyword(), QString::fromLatin1(c.Here));
    // The advice names the build the program does not have: an x64 program is told to install x86.
    // Build is compared as a std::string, because two char pointers would compare addresses.
    if (here.Keyword() == QLatin1String("arch"))
        EXPECT_EQ(here.Advice(), QStringLiteral("Please reinstall Tarnwick %1 version. ")
                                     .arg(c.Build == std::string("x64") ? "x86" : "x64"));
    if (here.Keyword() == QLatin1String("office_engine"))
        EXPECT_EQ(here.Advice(), TOfficeVersionSolution::EngineAdvice());
}

// With Access 16, advice is expected only when the builds differ: an .mdb file then gives "arch"
// and an .accdb file "office_engine". Access 11 gives "office_engine" for an .accdb file even when
// both are x86.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdviceTest,
    ::testing::Values(
        TAdviceCase{"Mdb64NoAccess", "x64", "x86", "", "Cannot open /d/a.mdb", "arch", ""},
        TAdviceCase{"Mdb32NoAccess", "x86", "x86", "", "Cannot open /d/a.mdb", "", ""},
        TAdviceCase{"Accdb64NoAccess", "x64", "x86", "", "Cannot open /d/a.accdb", "office_engine", ""},
        TAdviceCase{"OdbcAlias64NoAccess", "x64", "x86", "", "Cannot create ODBC alias", "arch", ""},
        TAdviceCase{"Accdb32Access11", "x86", "x86", "v11.0.0 build 1", "Cannot open a.accdb", "office_engine",
                    "office_engine"},
        TAdviceCase{"Accdb64Access11", "x64", "x86", "v11.0.0 build 1", "Cannot open a.accdb", "office_engine",
                    "office_engine"},
        TAdviceCase{"Accdb32Access16x86", "x86", "x86", "v16.0.1 build 2", "Cannot open a.accdb", "", ""},
        TAdviceCase{"Accdb64Access16x86", "x64", "x86", "v16.0.1 build 2", "Cannot open a.accdb", "office_engine",
                    "office_engine"},
        TAdviceCase{"Accdb32Access16x64", "x86", "x64", "v16.0.1 build 2", "Cannot open a.accdb", "office_engine",
                    "office_engine"},
        TAdviceCase{"Accdb64Access16x64", "x64", "x64", "v16.0.1 build 2", "Cannot open a.accdb", "", ""},
        TAdviceCase{"Mdb64Access16x86", "x64", "x86", "v16.0.1 build 2", "Cannot open a.mdb", "arch", "arch"},
        TAdviceCase{"Mdb64Access16x64", "x64", "x64", "v16.0.1 build 2", "Cannot open a.mdb", "", ""},
        TAdviceCase{"NoAccessFile", "x64", "x86", "", "Division by zero", "", ""}),
    [](const auto &info) { return std::string(info.param.Name); });

// On this platform there is no engine to download and no other build to
// install: whatever Access program the registry names, a message about an
// Access file gets the advice about the file itself.
TEST_P(AdviceTest, OnLinuxNamesTheFileNeverAWindowsBuildOrTheEngine)
{
#ifdef Q_OS_WIN
    // GTEST_SKIP returns from the test, so none of the checks below run on Windows.
    GTEST_SKIP() << "the Windows rules apply";
#endif
    const TAdviceCase &c = GetParam();
    TOfficeVersionSolution here({QString::fromLatin1(c.Build), QString::fromLatin1(c.AccessArch),
                                 QString::fromLatin1(c.AccessVersion)});
    // WindowsAdvice keeps its default here. Dropping the need for a recorded Access gives the
    // other rules every chance to speak, and still only the file advice may appear.
    here.RequireRecordedAccess = false;
    const QString message = QString::fromLatin1(c.Message);
    // Only a file ending in the message counts. The row "Cannot create ODBC alias" names no file,
    // so it expects no advice here although the Windows rules answer "arch".
    const bool namesAFile = message.contains(QLatin1String(".mdb")) || message.contains(QLatin1String(".accdb"));
    EXPECT_EQ(here.Solve(message), namesAFile);
    EXPECT_EQ(here.Keyword(), namesAFile ? QStringLiteral("access_file") : QString());
    EXPECT_EQ(here.Advice(), namesAFile ? TOfficeVersionSolution::FileAdvice() : QString());
    EXPECT_FALSE(here.Advice().contains(QLatin1String("x86")));
    EXPECT_FALSE(here.Advice().contains(QLatin1String("Engine")));
}

// The digits must run up to the dot: "v16.0.1 build 2" gives 16, while "v1x.0" gives 0 and not 1.
// An empty text also gives 0, so 0 stands for an unknown version.
TEST(Advice, MajorVersionIsTheNumberAfterTheFirstV)
{
    EXPECT_EQ(TOfficeVersionSolution::AccessMajorVersion(QStringLiteral("v16.0.1 build 2")), 16);
    EXPECT_EQ(TOfficeVersionSolution::AccessMajorVersion(QStringLiteral("v1x.0")), 0);
    EXPECT_EQ(TOfficeVersionSolution::AccessMajorVersion(QString()), 0);
}

// ---------------------------------------------------------------------------
// The dialog and the upload

struct TShownCase
{
    const char *Message;
    const char *Shown;
};

class ShownTextTest : public ::testing::TestWithParam<TShownCase>
{
};

TEST_P(ShownTextTest, NamesTheKindOfTroubleForLowLevelMessages)
{
    EXPECT_EQ(TExceptionReportDlg::ShownText(QString::fromLatin1(GetParam().Message)),
              QString::fromLatin1(GetParam().Shown));
}

// The first three messages are replaced by a short general text, which drops details such as the
// unit and line of an assertion. The last matches no low-level kind and is shown unchanged.
INSTANTIATE_TEST_SUITE_P(Messages, ShownTextTest,
                         ::testing::Values(TShownCase{"Assertion failure (x.pas, line 3)", "Assertion failure"},
                                           TShownCase{"Access violation at address 0", "Memory Error"},
                                           TShownCase{"UniDAC: no connection", "Database Error"},
                                           TShownCase{"Table not found", "Table not found"}));

// Holds what the upload tests share: a log with known lines, a TLS server that stands in for the
// report service, and a recorder for message boxes. GoogleTest builds a new fixture for each test,
// so requests and messages start empty each time.
class ReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log collector is started and emptied before the two lines are written, so the log
        // text of a test holds them and nothing from earlier tests.
        TDebugHelper::Init();
        TDebugHelper::Clear();
        TLog::Global()->Debug(QStringLiteral("step one"));
        // The accented letter makes the log more than plain ASCII, so a wrong encoding in the
        // upload would show.
        TLog::Global()->Debug(QStringLiteral("step two \u00e9"));
        server = std::make_unique<loopback::TServer>(&certificate());
        server->Reply(loopback::TServer::Text, "<p>Thanks</p>");
        // The server has to exist first, because its address is what the service address is set
        // to.
        loopback::PointServiceAt(server->Url());
    }
    void TearDown() override { TDebugHelper::Done(); }

    // Prepares a report without showing the dialog. Facts, message and screenshot are set before
    // PrepareReport, which works from them. The office facts are fixed, so the result does not
    // depend on what the machine has installed; an empty screenshot path means that there is none.
    std::unique_ptr<TExceptionReportDlg> makeDialog(const QString &message, const QString &screenshot)
    {
        auto dlg = std::make_unique<TExceptionReportDlg>();
        dlg->SetOfficeFacts({QStringLiteral("x64"), QStringLiteral("x86"), QString()});
        dlg->SetMessage(message);
        dlg->SetScreenshot(screenshot);
        dlg->PrepareReport();
        return dlg;
    }

    std::unique_ptr<loopback::TServer> server;
    // Collects the texts of message boxes, so a test can check what the user was told, or that
    // nothing was said.
    TRecordingDialogServices dialogs;
};

TEST_F(ReportTest, FieldsComeInTheirOrderAndALowLevelMessageKeepsItsText)
{
    auto dlg = makeDialog(QStringLiteral("Access violation at address 0040"), QString());
    // The label shows the short text for the user, while the msg and info fields below keep the
    // original message for the service.
    EXPECT_EQ(dlg->MessageLabel()->text(), QStringLiteral("Memory Error"));
    EXPECT_EQ(names(dlg->Fields()), QStringList({"app_name", "os_version", "app_version", "access_version",
                                                  "excel_version", "info", "msg"}));
    EXPECT_EQ(dlg->Fields().Values(QStringLiteral("app_name")), QStringLiteral("Tarnwick"));
    EXPECT_EQ(dlg->Fields().Values(QStringLiteral("msg")), QStringLiteral("Access violation at address 0040"));
    // Made from the injected facts: an empty version, a blank, then the architecture in brackets.
    EXPECT_EQ(dlg->Fields().Values(QStringLiteral("access_version")), QStringLiteral(" (x86)"));
    EXPECT_EQ(dlg->Fields().Values(QStringLiteral("app_version")), AppVersionText());
    // Only the start is compared, since the system information that follows differs from machine
    // to machine.
    EXPECT_TRUE(dlg->Fields().Values(QStringLiteral("info"))
                    .startsWith(QStringLiteral("Exception: Access violation at address 0040\r\n\r\nSystem Info: ")));
    EXPECT_EQ(dlg->NotifyLabel()->text(), QStringLiteral("Report error and search the solution"));
    EXPECT_FALSE(dlg->ScreenshotBox()->isChecked()) << "no screenshot, nothing to include";
    // The log uses CR LF, but QPlainTextEdit returns its text with plain LF, so the line ends are
    // made equal first. The replacement works on a copy.
    EXPECT_EQ(dlg->LogMemo()->toPlainText(), QString(TDebugHelper::GetLogText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(ReportTest, TheFormArrivesAsSentAndTheLogIsClearedOnlyThen)
{
    const QString shot = writeJpeg(QStringLiteral("screenshot.jpg"));
    auto dlg = makeDialog(QStringLiteral("Table not found"), shot);
    ASSERT_TRUE(dlg->ScreenshotBox()->isChecked());
    // Kept before Send, because a successful upload empties the log and the log part is compared
    // with this text further down.
    const QString log = TDebugHelper::GetLogText();
    ASSERT_TRUE(log.contains(QStringLiteral("step two \u00e9")));

    ASSERT_TRUE(dlg->Send());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(dlg->Answer(), QStringLiteral("<p>Thanks</p>"));
    EXPECT_TRUE(TDebugHelper::GetLogText().isEmpty()) << "sent, so the log starts over";

    // Must stop the test if it fails: first() on an empty list is not allowed. It also shows that
    // the report went out in a single request.
    ASSERT_EQ(server->Requests().size(), 1);
    const loopback::TRequest &request = server->Requests().first();
    EXPECT_EQ(request.Method, QByteArray("POST"));
    EXPECT_EQ(request.Target, QByteArray("/report_exception.php"));
    const QList<loopback::TPart> parts = loopback::ParseMultipart(request);
    QStringList sent;
    for (const loopback::TPart &p : parts)
        sent << QString::fromUtf8(p.Name);
    // The seven fields come first, in the order of the field list, followed by the two
    // attachments, screenshot and then log.
    EXPECT_EQ(sent, QStringList({"app_name", "os_version", "app_version", "access_version", "excel_version", "info",
                                 "msg", "screenshot", "log"}));
    for (const loopback::TPart &p : parts) {
        if (p.Name == "screenshot") {
            EXPECT_EQ(p.FileName, QByteArray("screenshot.jpg"));
            EXPECT_EQ(p.ContentType, QByteArray("mime/jpeg"));
            // The image must arrive byte for byte as it is on disk; the next check makes sure that
            // it starts with the JPEG marker, so two empty arrays cannot pass.
            EXPECT_EQ(p.Body, readFile(shot));
            EXPECT_TRUE(p.Body.startsWith("\xFF\xD8"));
        } else {
            EXPECT_EQ(p.ContentType, QByteArray("text/plain; charset=UTF-8")) << p.Name.constData();
            EXPECT_EQ(p.Header("Content-Transfer-Encoding"), QByteArray("8bit"));
        }
        if (p.Name == "log")
            EXPECT_EQ(QString::fromUtf8(p.Body), log);
        if (p.Name == "msg")
            EXPECT_EQ(p.Body, QByteArray("Table not found"));
    }
}

struct TFailedUploadCase
{
    const char *Name;
    loopback::TServer::TReply Reply;
};

class FailedUploadTest : public ReportTest, public ::testing::WithParamInterface<TFailedUploadCase>
{
};

// Whatever goes wrong, Send returns false, the log stays for another try, the user gets one
// message and no answer is kept.
TEST_P(FailedUploadTest, KeepsTheLogAndSaysNothingWasSent)
{
    // Replaces the good reply set in SetUp; the server and its address stay the same.
    server->Reply(GetParam().Reply, "server trouble");
    auto dlg = makeDialog(QStringLiteral("Table not found"), QString());
    const QString log = TDebugHelper::GetLogText();
    EXPECT_FALSE(dlg->Send());
    EXPECT_EQ(TDebugHelper::GetLogText(), log);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // Only the last line is fixed; the text before it depends on the kind of failure.
    EXPECT_TRUE(dialogs.LastMessage().endsWith(QStringLiteral("\r\nThe report was not sent.")))
        << dialogs.LastMessage().toStdString();
    EXPECT_TRUE(dlg->Answer().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedUploadTest,
                         ::testing::Values(TFailedUploadCase{"ServerError", loopback::TServer::Error500},
                                           TFailedUploadCase{"Dropped", loopback::TServer::Drop},
                                           // Only the service's own 200 answer says the report arrived.
                                           TFailedUploadCase{"Redirected", loopback::TServer::Redirect302},
                                           TFailedUploadCase{"NoContent", loopback::TServer::NoContent204}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(ReportTest, ReportsGoOnlyToAnHttpsAddress)
{
    // Made without a certificate, so its address is plain http. The next line puts it in place of
    // the TLS server from SetUp.
    loopback::TServer plain;
    loopback::PointServiceAt(plain.Url());
    auto dlg = makeDialog(QStringLiteral("Table not found"), QString());
    EXPECT_FALSE(dlg->Send());
    // Zero connections, not just zero requests: the address is refused before anything is opened
    // to it.
    EXPECT_EQ(plain.Connections(), 0);
    EXPECT_TRUE(dialogs.LastMessage().startsWith(QStringLiteral("Reports are sent only to an https address")));
    EXPECT_FALSE(TDebugHelper::GetLogText().isEmpty());
}

TEST_F(ReportTest, AScreenshotDeletedMeanwhileSendsNothing)
{
    const QString shot = writeJpeg(QStringLiteral("screenshot.jpg"));
    auto dlg = makeDialog(QStringLiteral("Table not found"), shot);
    // The file goes after PrepareReport has accepted it and with the box still checked, so it is
    // Send that has to notice the loss.
    QFile::remove(shot);
    EXPECT_FALSE(dlg->Send());
    EXPECT_EQ(server->Connections(), 0) << "no form without its attachment";
    EXPECT_TRUE(dialogs.LastMessage().contains(QStringLiteral("screenshot.jpg")));
}

TEST_F(ReportTest, WithoutScreenshotAndLogNeitherPartIsSentAndTheLogStays)
{
    const QString shot = writeJpeg(QStringLiteral("screenshot.jpg"));
    auto dlg = makeDialog(QStringLiteral("Table not found"), shot);
    // Both boxes start checked, so one click clears each. The preview that belongs to a box is
    // hidden with it.
    dlg->ScreenshotBox()->click();
    dlg->LogBox()->click();
    EXPECT_TRUE(dlg->ScreenshotImage()->isHidden());
    EXPECT_TRUE(dlg->LogMemo()->isHidden());
    const QString log = TDebugHelper::GetLogText();
    ASSERT_TRUE(dlg->Send());
    const QList<loopback::TPart> parts = loopback::ParseMultipart(server->Requests().first());
    for (const loopback::TPart &p : parts) {
        EXPECT_NE(p.Name, QByteArray("screenshot"));
        EXPECT_NE(p.Name, QByteArray("log"));
    }
    // Of the nine parts of a full report, leaving out the screenshot and the log leaves the seven
    // fields.
    EXPECT_EQ(parts.size(), 7);
    // A successful upload clears the log only if the log was part of it; here the user kept it
    // back, so it must survive.
    EXPECT_EQ(TDebugHelper::GetLogText(), log);
}

TEST(CaptureScreen, AWindowIsSavedAsAJpeg)
{
    QWidget window;
    window.resize(200, 120);
    window.show();
    const QString file = testsupport::freshDir(QStringLiteral("capture")) + QStringLiteral("/screenshot.jpg");
    ASSERT_TRUE(CaptureWindowToJpeg(&window, file));
    const QByteArray data = readFile(file);
    EXPECT_TRUE(data.startsWith("\xFF\xD8\xFF"));
    // Decoding the file shows that it is a whole image and not only a valid start. The size is
    // checked just for being above zero, since the screen's scaling can change it.
    QImage back;
    ASSERT_TRUE(back.loadFromData(data, "JPEG"));
    EXPECT_GT(back.width(), 0);
    // A folder that does not exist makes the capture return false. The null image on the next line
    // is refused in the same way, though its target path can be written.
    EXPECT_FALSE(CaptureWindowToJpeg(&window, QStringLiteral("/no/such/folder/screenshot.jpg")));
    EXPECT_FALSE(SaveJpeg(QImage(), file));
}

// ---------------------------------------------------------------------------
// The whole road

TEST_F(ReportTest, TheRoadCapturesSendsAndOpensTheAnswerMaximisedForAnAdvice)
{
    // An Access program on record, so that the advice has something to go on.
    const QString access = testsupport::freshDir(QStringLiteral("office")) + QStringLiteral("/MSACCESS.EXE");
    // Creates an empty file; the temporary QFile closes it at the end of the statement. It only
    // has to exist so that the path recorded below leads somewhere.
    QFile(access).open(QIODevice::WriteOnly);
    // The key ends in the program's own base name. The value is emptied again once the dialogs
    // have closed, so later tests do not find an Access program on record.
    WriteUserRegString(QStringLiteral("Software\\Quorvale\\") + QFileInfo(ProgramStartName()).completeBaseName(),
                       QStringLiteral("AccessPath"), access);
    server->Reply(loopback::TServer::Text, "  <h1>Solution</h1><img src=\"https://tracker.example/x.png\">\r\n");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tarnwick"));
    window.resize(300, 200);
    window.show();

    QStringList seen;
    bool maximised = false;
    QString page;
    // ShowExceptionReport does not return while its dialogs are open, so the watcher has to be in
    // place before the call. It acts on each modal window in turn: it sends from the report, then
    // reads and closes the answer page.
    TModalWatcher watcher([&](QWidget *modal) {
        seen << modal->objectName();
        if (auto *report = dynamic_cast<TExceptionReportDlg *>(modal)) {
            EXPECT_TRUE(report->ScreenshotBox()->isChecked());
            // Even with an Access program on record, the advice is this
            // platform's: no other build to install, no engine to download.
            EXPECT_EQ(report->NotifyLabel()->text(), TOfficeVersionSolution::FileAdvice());
            report->SendButton()->click();
        } else if (auto *browser = dynamic_cast<TWebBrowserForm *>(modal)) {
            // State and text are read before reject, which closes the page.
            maximised = browser->isMaximized();
            page = browser->WebBrowser()->toPlainText();
            browser->reject();
        } else {
            // A window nobody expected is closed too, so the test cannot hang; its name is already
            // in seen and makes the comparison below fail.
            TModalWatcher::CloseBox(modal);
        }
    });
    ShowExceptionReport(QStringLiteral("Cannot open /d/orders.mdb"), &window);
    WriteUserRegString(QStringLiteral("Software\\Quorvale\\") + QFileInfo(ProgramStartName()).completeBaseName(),
                       QStringLiteral("AccessPath"), QString());

    // Checks the order as well: first the report, then the page with the service's answer, and no
    // third window.
    EXPECT_EQ(seen, QStringList({QStringLiteral("ExceptionReportDlg"), QStringLiteral("WebBrowserForm")}));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.LastMessage().toStdString();
    EXPECT_TRUE(maximised) << "maximised exactly when an advice keyword went";
    EXPECT_TRUE(page.contains(QStringLiteral("Solution"))) << page.toStdString();
    const QList<loopback::TPart> parts = loopback::ParseMultipart(server->Requests().first());
    QStringList sent;
    for (const loopback::TPart &p : parts)
        sent << QString::fromUtf8(p.Name);
    EXPECT_TRUE(sent.contains(QStringLiteral("screenshot")));
    EXPECT_TRUE(sent.contains(QStringLiteral("keyword")));
    // The message names an .mdb file, so the advice is the one about the file and its keyword
    // travels as an extra part. Reports without advice carry no such part.
    for (const loopback::TPart &p : parts)
        if (p.Name == "keyword")
            EXPECT_EQ(p.Body, QByteArray("access_file"));
    EXPECT_TRUE(QFileInfo(AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("screenshot.jpg")).size() > 0);
}

// The advice line, wherever the dialog is opened from: a click on it (or
// Enter on it) opens the help page of its advice, or does nothing; only
// Send Report sends. The log names the run's Access files every time, and
// only a message that names one gets the advice about Access files.
struct TRoadCase
{
    const char *Name;
    // The way the dialog is opened, as a plain function, so that one test body can run over each
    // road.
    void (*Open)(const QString &message);
    const char *Message;
    bool Advice;  // the advice about Access files, a link to its help page
};

void OpenDirectly(const QString &message)
{
    ShowExceptionReport(message);
}

// As the application-wide handler does for an error inside a window's event.
void OpenFromAnEvent(const QString &message)
{
    // The report is made from inside an event. The second timer is set only after ReportException
    // has returned, so done turns true on a later pass of the event loop and the wait covers the
    // whole call.
    bool done = false;
    QTimer::singleShot(0, qApp, [&] {
        ReportException(message);
        QTimer::singleShot(0, qApp, [&] { done = true; });
    });
    WaitUntil([&] { return done; });
}

// The end of a run whose log holds an error.
void OpenAfterARun(const QString &message)
{
    // Counting has to start before the error is logged, or ReportIfErrors would find nothing to
    // report. Done ends it again, so the next test starts without errors.
    TExceptionStat::Init();
    TLog::Global()->Error(QStringLiteral("row 3 of /d/orders.mdb failed"));
    TExceptionStat::ReportIfErrors(message);
    TExceptionStat::Done();
}

class ReportRoads : public ReportTest, public ::testing::WithParamInterface<TRoadCase>
{
};

TEST_P(ReportRoads, TheAdviceLineSendsNothingOnlySendReportDoes)
{
    const TRoadCase &c = GetParam();
    // Puts an Access file into the log on every road. Rows that expect no advice thereby show that
    // the advice is taken from the message and not from the log.
    TLog::Global()->Debug(QStringLiteral("Logon Access File: /d/orders.mdb"));
    QStringList opened;
    // Catches the pages that would open in the system's viewer and answers true, as if they had
    // been opened.
    SetShellHandler([&](const QUrl &url) {
        opened << url.toLocalFile();
        return true;
    });
    QWidget window;
    window.resize(300, 200);
    window.show();

    // Starts at a value no count can have, so if the report never appears, the check for 0 fails
    // instead of passing by chance.
    int connectionsAfterAdvice = -1;
    QString advice;
    Qt::FocusPolicy focus = Qt::NoFocus;
    QStringList seen;
    TModalWatcher watcher([&](QWidget *modal) {
        seen << modal->objectName();
        auto *report = dynamic_cast<TExceptionReportDlg *>(modal);
        // Windows other than the report, such as the answer page after sending, are just closed.
        if (!report) {
            TModalWatcher::CloseBox(modal);
            return;
        }
        QLabel *line = report->NotifyLabel();
        advice = line->text();
        focus = line->focusPolicy();
        // The line is tried once with the mouse and once with the keyboard, so a link opens its
        // page twice and a plain caption not at all.
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::keyClick(line, Qt::Key_Return);
        // Taken after both tries and before Send Report is clicked; this order is what separates
        // the two effects.
        connectionsAfterAdvice = server->Connections();
        EXPECT_TRUE(report->isVisible()) << "the advice leaves the dialog open";
        report->SendButton()->click();
    });
    c.Open(QString::fromLatin1(c.Message));
    // The handler holds a reference to the local list opened, so it is removed before the
    // assertions, which may leave the test early.
    SetShellHandler(nullptr);

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QStringLiteral("ExceptionReportDlg"));
    EXPECT_EQ(connectionsAfterAdvice, 0) << "nothing leaves the machine before Send Report";
    EXPECT_EQ(server->Requests().size(), 1) << "Send Report sends the report once";
    if (c.Advice) {
        EXPECT_EQ(advice, TOfficeVersionSolution::FileAdvice());
        EXPECT_EQ(focus, Qt::TabFocus) << "a link is reached by Tab";
        ASSERT_EQ(opened.size(), 2) << opened.join(QLatin1Char('|')).toStdString();
        // Only the end of the path is compared, since the folder of the program differs between
        // machines.
        for (const QString &page : opened)
            EXPECT_TRUE(page.endsWith(QStringLiteral("/Help/logon/access_logon.html"))) << page.toStdString();
    } else {
        // The line's own caption, which says what Send Report does.
        EXPECT_EQ(advice, QStringLiteral("Report error and search the solution"));
        EXPECT_EQ(focus, Qt::NoFocus) << "a line without advice is no link";
        EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char('|')).toStdString();
    }
}

// In the third row even the logged error names orders.mdb, yet no advice is expected because the
// message itself, "Convert Has Exception.", names no file.
INSTANTIATE_TEST_SUITE_P(
    EveryRoad, ReportRoads,
    ::testing::Values(TRoadCase{"AMessageNamingAnAccessFile", &OpenDirectly, "Cannot open /d/orders.mdb", true},
                      TRoadCase{"AnErrorInAWindowsEvent", &OpenFromAnEvent, "Division by zero", false},
                      TRoadCase{"TheEndOfARunWithErrors", &OpenAfterARun, "Convert Has Exception.", false},
                      // An SQL file beside the database is not an Access file.
                      TRoadCase{"AnSqlFileNamedAfterTheDatabase", &OpenDirectly,
                                "Cannot write /d/orders.mdb.sql: Permission denied", false}),
    [](const auto &info) { return std::string(info.param.Name); });

// Follows the error state through one run: no error offers nothing, one logged error offers one
// report, and offering it clears the state, even though the user closed the dialog without
// sending.
TEST_F(ReportTest, ErrorStatisticsOfferTheReportOnlyAfterAnError)
{
    TExceptionStat::Init();
    int reports = 0;
    TModalWatcher watcher([&](QWidget *modal) {
        ++reports;
        TModalWatcher::CloseBox(modal);
    });
    // With nothing logged as an error this returns without a dialog; the count of 0 would show
    // one.
    TExceptionStat::ReportIfErrors(QStringLiteral("Convert Has Exception."));
    EXPECT_EQ(reports, 0);
    TLog::Global()->Error(QStringLiteral("row 3 failed"));
    EXPECT_TRUE(TExceptionStat::HasErrors());
    TExceptionStat::ReportIfErrors(QStringLiteral("Convert Has Exception."));
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(TExceptionStat::HasErrors());
    TExceptionStat::Done();
    EXPECT_FALSE(TExceptionStat::HasErrors());
    EXPECT_EQ(server->Connections(), 0) << "closing sends nothing";
}

TEST(WebBrowserForm, ShowsTheAnswerWithoutFetchingAnything)
{
    // White space around the page is cut off and an opening html tag is put in front if it is
    // missing; no closing tag is added. The second text already starts with the tag and is only
    // trimmed.
    EXPECT_EQ(PrepareHtml(QStringLiteral("\r\n <p>x</p>\t")), QStringLiteral("<html><p>x</p>"));
    EXPECT_EQ(PrepareHtml(QStringLiteral(" <html><b>y</b></html> ")), QStringLiteral("<html><b>y</b></html>"));
    TSafeTextBrowser browser;
    // An invalid QVariant tells the browser that there is no such resource. Both an image on the
    // web and a style sheet on the local disk are answered so, which means that showing an answer
    // page loads neither.
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://a.example/x.png")))
                     .isValid());
    EXPECT_FALSE(browser.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("file:///etc/passwd")))
                     .isValid());
}
