// The web-address page in front of a one-item wizard's source page, against
// a loopback HTTP server: the proposed file, Next refused before a download
// and after the address changed, a complete download, a failing one that
// leaves the file alone, and a stalled one stopped by Stop while the page
// refuses everything that would free or reuse it.
#include "SyntheticParts.h"

#include "tests/convert/filesource/LoopbackHttpServer.h"
#include "tests/wizards/frame/FrameTestSupport.h"
#include "tests/support/RecordingDialogs.h"
#include "convert/UConvertTypeOptions.h"
#include "foundation/UTimeUtil.h"
#include "wizards/progress/UGUIProgressMonitor.h"
#include "wizards/variants/UOpenUrlDlg.h"
#include "foundation/USystemUtil.h"
#include "wizards/variants/UWizardHostDlg.h"
#include "wizards/variants/UWizardVariants.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace synthetic;

namespace {

// A file that cannot be opened gives "<missing>", which a comparison can tell from an empty file.
QByteArray ReadAll(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The file is closed when the function returns, so the data is in place before the page touches
// it. A failed assertion leaves only this helper, not the test that called it.
void WriteAll(const QString &Path, const QByteArray &Data)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Data);
}

// One address, the item type it is opened as, and the file name expected at the end of the
// proposed path.
struct TProposalCase
{
    const char *Url;
    const char *SourceType;
    const char *FileName;
};

class UrlProposal : public ::testing::TestWithParam<TProposalCase>
{
};

TEST_P(UrlProposal, UrlEditProposesTheFileInTheProgramsDataFolder)
{
    const TProposalCase &c = GetParam();
    TOpenUrlDlg page;
    page.ItemSourceType = QLatin1String(c.SourceType);
    page.SetUrl(QLatin1String(c.Url));
    EXPECT_EQ(page.SaveToFileName(), AppDataSubFolder(QStringLiteral("Tarnwick")) + QLatin1String(c.FileName));
}

INSTANTIATE_TEST_SUITE_P(Urls, UrlProposal,
                         ::testing::Values(TProposalCase{"http://h/x/data.csv?x=1", "Csv", "data.csv"},
                                           TProposalCase{"http://h/x/", "Csv", "a.csv"},
                                           TProposalCase{"http://h/x/", "Excel", "a.xls"},
                                           TProposalCase{"http://h/report.txt", "Json", "report.json"},
                                           TProposalCase{"http://h/?only=query", "Txt", "a.txt"}));

class UrlPage : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        ASSERT_TRUE(Server.IsListening());
        Server.On("/data.csv", [](QTcpSocket *socket, const QByteArray &) {
            LoopbackHttpServer::Reply(socket, "200 OK", "id;name\r\n1;one\r\n");
        });
        // The body differs from that of "/data.csv", so the saved file shows which address it came
        // from.
        Server.On("/other.csv", [](QTcpSocket *socket, const QByteArray &) {
            LoopbackHttpServer::Reply(socket, "200 OK", "other\r\n");
        });
        auto options = TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableToTable"));
        // This setting puts the address page in front of the source page of an otherwise plain
        // TableToTable wizard.
        options->SourceStoreType = QStringLiteral("Url");
        Wizard = NewConvertWizard(std::move(options));
        Wizard->Host()->show();
        Page = dynamic_cast<T1To1Wizard *>(Wizard.get())->UrlPage();
        ASSERT_NE(Page, nullptr);
        ASSERT_EQ(Wizard->CurrentPage(), Page);
        File = Folder + QStringLiteral("/data.csv");
    }

    void TearDown() override
    {
        // The wizard and its pages go first, while the factory and the test's files still exist;
        // the base TearDown frees the factory.
        Wizard.reset();
        WizardTest::TearDown();
    }

    QPushButton *Button(const char *Name) const { return Page->findChild<QPushButton *>(QLatin1String(Name)); }
    QString MessageText() const { return Label("lblMessage")->text(); }
    QLabel *Label(const char *Name) const { return Page->findChild<QLabel *>(QLatin1String(Name)); }
    QProgressBar *Bar() const { return Page->findChild<QProgressBar *>(QStringLiteral("pgSaveFile")); }
    // The address must be set first: a new address makes the page propose a file in the program's
    // data folder, and the second call replaces that with the test's own file.
    void Enter(const char *Path)
    {
        Page->SetUrl(Server.Url(QLatin1String(Path)));
        Page->SetSaveToFileName(File);
    }

    TRecordingDialogServices Dialogs;
    LoopbackHttpServer Server;
    std::unique_ptr<TConvertWizard> Wizard;
    // Belongs to the wizard and is not valid after TearDown has reset it.
    TOpenUrlDlg *Page = nullptr;
    QString File;
};

TEST_F(UrlPage, FirstPageOfTheWizardWithoutBack)
{
    EXPECT_EQ(Wizard->Steps().first(), QStringLiteral("Url=Open Url"));
    // With the address page in front, the second step reads "Config Source"; without it, the
    // source step is "Open Source".
    EXPECT_EQ(Wizard->Steps().value(1), QStringLiteral("Source=Config Source"));
    EXPECT_FALSE(Button("btnBack")->isVisibleTo(Page));
    EXPECT_FALSE(Button("btnStopSave")->isEnabled());
}

// Next is tried with both entries empty and reports only the address; Save is then tried with an
// address but no file name. So one message comes per attempt, and no request reaches the server.
TEST_F(UrlPage, InputCheckNamesTheMissingEntry)
{
    Page->SetUrl(QString());
    Page->SetSaveToFileName(QString());
    Button("btnNext")->click();
    Page->SetUrl(Server.Url(QStringLiteral("/data.csv")));
    Page->SetSaveToFileName(QString());
    Button("btnSaveFile")->click();
    EXPECT_EQ(Dialogs.Messages(), (QStringList{"Please enter URL.", "Please enter \"Save To\" filename."}));
    EXPECT_EQ(Wizard->CurrentPage(), Page);
    EXPECT_TRUE(Server.Heads().isEmpty());
}

// With no file on disk, Next neither fetches it nor moves on. Only the Save button starts a first
// download here.
TEST_F(UrlPage, NextBeforeADownloadIsRefusedAndDownloadsNothing)
{
    Enter("/data.csv");
    Button("btnNext")->click();
    EXPECT_EQ(Dialogs.Messages(), QStringList{"File " + File + " not exists."});
    EXPECT_EQ(Wizard->CurrentPage(), Page);
    EXPECT_TRUE(Server.Heads().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(File));
}

TEST_F(UrlPage, CompleteDownloadLetsNextMakeTheFileTheSourceItem)
{
    Enter("/data.csv");
    // The click returns only when the download has ended, so the checks can follow without
    // waiting.
    Button("btnSaveFile")->click();
    EXPECT_EQ(ReadAll(File), QByteArray("id;name\r\n1;one\r\n"));
    EXPECT_EQ(Bar()->value(), Bar()->maximum());
    EXPECT_EQ(Label("lblPercent")->text(), QStringLiteral("100 %"));
    EXPECT_EQ(MessageText(), QStringLiteral("Download Complete."));
    EXPECT_TRUE(Button("btnSaveFile")->isEnabled());
    EXPECT_FALSE(Button("btnStopSave")->isEnabled());

    // Leaves only what Next causes, so a SelectSourceItem entry cannot stem from building the
    // wizard.
    Trace().clear();
    Button("btnNext")->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join('|').toStdString();
    EXPECT_NE(Wizard->CurrentPage(), Page);
    EXPECT_TRUE(Trace().join('|').contains(QStringLiteral("SelectSourceItem"))) << Trace().join('|').toStdString();
    // Next used the file that was there: no second request.
    EXPECT_EQ(Server.Heads().size(), 1);
}

TEST_F(UrlPage, ChangedUrlForgetsTheDownloadSoNextFetchesTheNewAddress)
{
    Enter("/data.csv");
    Button("btnSaveFile")->click();
    ASSERT_EQ(ReadAll(File), QByteArray("id;name\r\n1;one\r\n"));

    // Another address, the same file: the old file may not pass for it.
    Enter("/missing.csv");
    // Entering another address is enough to take the bar back from its maximum, before any request
    // is made.
    EXPECT_LT(Bar()->value(), Bar()->maximum());
    TAppExceptionRecorder errors;
    Button("btnNext")->click();
    EXPECT_EQ(Wizard->CurrentPage(), Page);
    // One request for "/data.csv" and one for "/missing.csv", so Next did try the new address
    // although the file existed.
    EXPECT_EQ(Server.Heads().size(), 2);
    EXPECT_EQ(errors.Messages().size(), 1);
    EXPECT_EQ(MessageText(), QStringLiteral("Download Failed."));
    // The failed attempt has not touched the content of the earlier download.
    EXPECT_EQ(ReadAll(File), QByteArray("id;name\r\n1;one\r\n"));

    // A good new address: Next downloads it again and goes on.
    Enter("/other.csv");
    Button("btnNext")->click();
    EXPECT_NE(Wizard->CurrentPage(), Page);
    EXPECT_EQ(ReadAll(File), QByteArray("other\r\n"));
}

TEST_F(UrlPage, NotFoundFailsAndLeavesTheFileUntouched)
{
    // The file exists beforehand, so the test can see whether a failing download writes to it or
    // removes it.
    WriteAll(File, "keep me");
    Enter("/nothing.csv");
    TAppExceptionRecorder errors;
    Button("btnSaveFile")->click();
    EXPECT_EQ(errors.Messages().size(), 1);
    EXPECT_EQ(MessageText(), QStringLiteral("Download Failed."));
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_EQ(ReadAll(File), QByteArray("keep me"));
    EXPECT_TRUE(Button("btnSaveFile")->isEnabled());
    EXPECT_FALSE(Button("btnStopSave")->isEnabled());
    EXPECT_TRUE(Button("btnNext")->isEnabled());
}

TEST_F(UrlPage, DuringADownloadOnlyStopIsTakenAndStopEndsTheStall)
{
    Server.On("/stall.csv", [](QTcpSocket *socket, const QByteArray &) {
        // The header promises 100000 bytes but only 5000 follow, so the download makes some
        // progress and then hangs until it is stopped.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + QByteArray(5000, 's'));
        socket->flush();
    });
    WriteAll(File, "keep me");
    Enter("/stall.csv");
    bool checked = false;
    // Each flag starts with the opposite of the value expected below, so a handler that never ran
    // could not pass for a good result.
    bool nextEnabled = true, cancelEnabled = true, saveEnabled = true, stopEnabled = false, visible = false;
    // Runs inside the click on "btnSaveFile" further down, while the download is under way; the
    // locals it refers to are therefore still alive.
    QObject::connect(Bar(), &QProgressBar::valueChanged, Page, [&](int value) {
        // Takes the first step above zero and ignores the others, so the sequence runs once.
        if (checked || value <= 0)
            return;
        checked = true;
        ASSERT_TRUE(Page->Downloading());
        nextEnabled = Button("btnNext")->isEnabled();
        cancelEnabled = Button("btnCancel")->isEnabled();
        saveEnabled = Button("btnSaveFile")->isEnabled();
        stopEnabled = Button("btnStopSave")->isEnabled();
        // Whatever reaches the page anyway is refused.
        Page->DoNext();
        Page->SaveFile();
        QTest::keyClick(Wizard->Host(), Qt::Key_Escape);
        Wizard->Host()->close();
        Page->ClosePage();
        // Read before Stop is clicked, so it shows that the Escape key, the close box and
        // ClosePage were all refused during the download.
        visible = Wizard->Host()->isVisible();
        Button("btnStopSave")->click();
    });
    TAppExceptionRecorder errors;
    Button("btnSaveFile")->click();

    ASSERT_TRUE(checked);
    EXPECT_FALSE(nextEnabled);
    EXPECT_FALSE(cancelEnabled);
    EXPECT_FALSE(saveEnabled);
    EXPECT_TRUE(stopEnabled);
    EXPECT_TRUE(visible);
    // Still one request: the SaveFile call during the download started no second one.
    EXPECT_EQ(Server.Heads().size(), 1);
    EXPECT_EQ(Wizard->CurrentPage(), Page);
    // A stop is reported through the application's exception handler just as a failure is, but
    // with its own message text on the page.
    EXPECT_EQ(errors.Messages().size(), 1);
    EXPECT_EQ(MessageText(), QStringLiteral("Download Stopped."));
    EXPECT_EQ(ReadAll(File), QByteArray("keep me"));
    // The page is usable again, and Cancel closes the wizard once more.
    EXPECT_FALSE(Page->Downloading());
    EXPECT_TRUE(Button("btnSaveFile")->isEnabled());
    EXPECT_FALSE(Button("btnStopSave")->isEnabled());
    Button("btnCancel")->click();
    EXPECT_FALSE(Wizard->Host()->isVisible());
}

TEST_F(UrlPage, ElapsedAndRemainingTimeOfADownloadComeFromTheMonitorsOneClock)
{
    // Half of the file comes, then the server waits.
    Server.On("/half.csv", [](QTcpSocket *socket, const QByteArray &) {
        // 5000 of 10000 bytes arrive, so the remaining half should take as long as the first half
        // did.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + QByteArray(5000, 'h'));
        socket->flush();
    });
    Enter("/half.csv");
    // The page's clock stands at one hour when the download learns its size
    // and has gone on by two seconds when the first half has come.
    double clock = 3600000;
    // The monitor reads the test's variable instead of real time, in milliseconds, so the result
    // does not depend on how fast the test runs.
    Page->Monitor()->SetTickSource([&] { return clock; });
    QString shown;
    QObject::connect(Bar(), &QProgressBar::valueChanged, Page, [&](int value) {
        // Only the first step above zero moves the clock; once shown has been set, later steps
        // return here.
        if (value <= 0 || !shown.isNull())
            return;
        clock += 2000;
        shown = QStringLiteral("");
        // Read once the monitor has written its message for this step.
        QTimer::singleShot(0, Page, [&] {
            shown = MessageText();
            // Ends the waiting download, which lets the click on "btnSaveFile" return.
            Button("btnStopSave")->click();
        });
    });
    TAppExceptionRecorder errors;
    Button("btnSaveFile")->click();
    ASSERT_FALSE(shown.isEmpty());
    // 2000 ms went by for 5000 bytes, and 5000 bytes are left: 2000 * 5000 / 5000 = 2000 ms, so
    // both times read the same.
    EXPECT_TRUE(shown.contains(QStringLiteral("Elapsed: ") + FormatElapsedTime(2000))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Remaining: ") + FormatElapsedTime(2000))) << shown.toStdString();
}

} // namespace
