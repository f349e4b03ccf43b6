// The start dialog, the About box and the start dialog's setting.
#include "tests/shell/update/ModalWatcher.h"

#include "tests/support/RecordingDialogs.h"
#include "platform/rtl/SysUtils.h"
#include "platform/gui/ShellOpen.h"
#include "platform/system/SystemServices.h"
#include "shell/dialogs/UAboutBoxDialog.h"
#include "shell/dialogs/UAppSettings.h"
#include "shell/update/UHyperLink.h"
#include "convert/URecentFileList.h"
#include "foundation/URegistryUtil.h"
#include "shell/dialogs/UStartTaskDlg.h"
#include "foundation/USystemUtil.h"
#include "shell/dialogs/UVersionLabel.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Root of the settings in the user's registry. NotShowLaunch is a value directly under it, and the
// recent session lists sit in subkeys such as SimilarTablesSessions.
const QString Key = QStringLiteral("Software\\Quorvale\\Tarnwick");

// The version the build was configured with, read from the project file.
QString configuredVersion()
{
    // Group 1 of the match holds the digits and dots after "Tarnwick VERSION". If nothing matches,
    // captured(1) is an empty string, so the caller must cope with that.
    QFile cmake(testsupport::sourceDir() + QStringLiteral("/CMakeLists.txt"));
    cmake.open(QIODevice::ReadOnly);
    const QRegularExpression project(QStringLiteral("project\\(Tarnwick VERSION ([0-9.]+)"));
    return project.match(QString::fromUtf8(cmake.readAll())).captured(1);
}

// Takes the place of the main window's handlers. Each callback appends one line of text, so a test
// can compare the whole list and so catch an extra call as well as a missing one.
struct TRecorded
{
    QStringList Calls;
    // The callbacks capture this, so the record must stay at its address and outlive the dialogs
    // that hold the actions.
    TStartTaskActions Actions()
    {
        TStartTaskActions a;
        a.RunWizard = [this](const QString &type) { Calls << QStringLiteral("wizard ") + type; };
        a.OpenSession = [this](const QString &type) { Calls << QStringLiteral("session ") + type; };
        a.OpenSessionFile = [this](const QString &type, const QString &file) {
            Calls << QStringLiteral("file ") + type + QLatin1Char(' ') + file;
        };
        return a;
    }
};

} // namespace

// Takes the setting through three stored texts: empty, "-1" and one that cannot be read. The
// stored value has the opposite sense of ShowLaunch, so the empty and the unreadable text both
// mean that the dialog is shown.
TEST(AppSettings, AMissingValueShowsTheStartDialogAndIsCreatedEmpty)
{
    WriteUserRegString(Key, QStringLiteral("NotShowLaunch"), QString());
    TAppSettings::Load();
    EXPECT_TRUE(TAppSettings::ShowLaunch());
    TAppSettings::SetShowLaunch(false);
    TAppSettings::Save();
    // ShowLaunch false is NotShowLaunch true, which is written as "-1".
    EXPECT_EQ(ReadUserRegString(Key, QStringLiteral("NotShowLaunch")), QStringLiteral("-1"));
    TAppSettings::Load();
    EXPECT_FALSE(TAppSettings::ShowLaunch());
    WriteUserRegString(Key, QStringLiteral("NotShowLaunch"), QStringLiteral("nonsense"));
    // ShowLaunch is still false from the step before, so the true expected next can come only from
    // this Load.
    TAppSettings::Load();
    EXPECT_TRUE(TAppSettings::ShowLaunch()) << "an unreadable value reads as false";
}

class StartTaskTest : public ::testing::Test
{
protected:
    // The recent lists and the setting are stored outside the fixture and would carry over from
    // one test to the next. Each test therefore starts with four empty lists and the dialog turned
    // on, in memory and in the registry.
    void SetUp() override
    {
        for (int kind = 0; kind < 4; ++kind)
            TRecentFileList(TStartTaskDlg::SessionsKey(kind)).Clear();
        TAppSettings::SetShowLaunch(true);
        TAppSettings::Save();
    }
    // A fixture member, so it outlasts the dialogs that the test bodies create on their stack.
    TRecorded recorded;
    TRecordingDialogServices dialogs;
};

TEST_F(StartTaskTest, EachKindListsItsOwnRecentSessions)
{
    // Each call opens the list anew by its key, so what links the entries to the dialog's menus is
    // the stored key and not a shared list object. Kind 1 is left empty on purpose.
    TRecentFileList(TStartTaskDlg::SessionsKey(0)).Add(QStringLiteral("/s/a.uld"));
    TRecentFileList(TStartTaskDlg::SessionsKey(0)).Add(QStringLiteral("/s/R&D.uld"));
    TRecentFileList(TStartTaskDlg::SessionsKey(2)).Add(QStringLiteral("/s/all.ula"));
    TRecentFileList(TStartTaskDlg::SessionsKey(3)).Add(QStringLiteral("/s/similar.uls"));
    EXPECT_EQ(TStartTaskDlg::SessionsKey(3), QStringLiteral("Software\\Quorvale\\Tarnwick\\SimilarTablesSessions"));

    TStartTaskDlg dlg(recorded.Actions());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Start a task - Tarnwick"));
    // Joins an item's label to its data, because the two differ: the label is made for display,
    // the data holds the path to open.
    const auto texts = [&](int kind) {
        QStringList t;
        for (QAction *a : dlg.SessionMenu(kind)->actions())
            t << a->text() + QStringLiteral(" = ") + a->data().toString();
        return t;
    };
    // The session added last comes first. In the label "&1" makes the digit the menu key and
    // "R&&D" shows one ampersand, while the data keeps the plain "/s/R&D.uld".
    EXPECT_EQ(texts(0), QStringList({"&1 /s/R&&D.uld = /s/R&D.uld", "&2 /s/a.uld = /s/a.uld"}));
    EXPECT_TRUE(texts(1).isEmpty());
    EXPECT_EQ(texts(2), QStringList({"&1 /s/all.ula = /s/all.ula"}));
    EXPECT_EQ(texts(3), QStringList({"&1 /s/similar.uls = /s/similar.uls"}));
    EXPECT_EQ(dlg.SessionMenu(3)->objectName(), QStringLiteral("pmSimilarSessions"));
    EXPECT_EQ(dlg.SessionButton(3)->objectName(), QStringLiteral("JvArrowButton1"));

    dlg.show();
    // The first item is the newest session, R&D.uld. The recorded call must carry the path with
    // its single ampersand, which shows that it comes from the data and not from the label.
    dlg.SessionMenu(0)->actions().first()->trigger();
    EXPECT_EQ(recorded.Calls, QStringList({"file TableToTable /s/R&D.uld"}));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// One link and the call it must make: Name becomes the test's suffix, Kind is the index 0 to 3,
// Wizard chooses between WizardLink and SessionLink, and Call is the exact text TRecorded writes.
struct TLinkCase
{
    const char *Name;
    int Kind;
    bool Wizard;
    const char *Call;
};

// Inherits the SetUp and the recorder of StartTaskTest, so the parameterised cases start from the
// same clean state.
class StartTaskLinkTest : public StartTaskTest, public ::testing::WithParamInterface<TLinkCase>
{
};

TEST_P(StartTaskLinkTest, RunsTheMainWindowsHandlerAndCloses)
{
    TStartTaskDlg dlg(recorded.Actions());
    dlg.show();
    const TLinkCase &c = GetParam();
    (c.Wizard ? dlg.WizardLink(c.Kind) : dlg.SessionLink(c.Kind))->Click();
    EXPECT_EQ(recorded.Calls, QStringList({QString::fromLatin1(c.Call)}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// Four kinds times two links give eight cases. The last argument names them, so a failure reads as
// ".../WizardQuery" instead of a bare index; the names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Links, StartTaskLinkTest,
                         ::testing::Values(TLinkCase{"WizardTable", 0, true, "wizard TableToTable"},
                                           TLinkCase{"WizardQuery", 1, true, "wizard QueryToTable"},
                                           TLinkCase{"WizardAll", 2, true, "wizard TableSetToTableSet"},
                                           TLinkCase{"WizardSimilar", 3, true, "wizard TableSetToTable"},
                                           TLinkCase{"SessionTable", 0, false, "session TableToTable"},
                                           TLinkCase{"SessionQuery", 1, false, "session QueryToTable"},
                                           TLinkCase{"SessionAll", 2, false, "session TableSetToTableSet"},
                                           TLinkCase{"SessionSimilar", 3, false, "session TableSetToTable"}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(StartTaskTest, TheButtonFaceDoesWhatTheLinkDoes)
{
    TStartTaskDlg dlg(recorded.Actions());
    dlg.show();
    // The button also carries the recent sessions menu. A click on its face must start a session
    // without a file, the same call as the "SessionQuery" link case.
    dlg.SessionButton(1)->click();
    EXPECT_EQ(recorded.Calls, QStringList({"session QueryToTable"}));
}

TEST_F(StartTaskTest, CloseEscAndTheCloseBoxAllJustClose)
{
    QList<int> results;
    for (int way = 0; way < 3; ++way) {
        // A new dialog for each way, so that no result or hidden state is left from the way
        // before.
        TStartTaskDlg dlg(recorded.Actions());
        dlg.show();
        if (way == 0) {
            dlg.CloseButton()->click();
        } else if (way == 1) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // sendEvent delivers the key before it returns, so the dialog's state can be checked
            // straight away.
            QApplication::sendEvent(&dlg, &esc);
        } else {
            dlg.close();
        }
        EXPECT_FALSE(dlg.isVisible()) << way;
        results << dlg.result();
    }
    EXPECT_EQ(results, QList<int>({QDialog::Rejected, QDialog::Rejected, QDialog::Rejected}));
    EXPECT_TRUE(recorded.Calls.isEmpty());
    EXPECT_TRUE(TAppSettings::ShowLaunch()) << "closing changes no setting";
}

TEST_F(StartTaskTest, DoNotShowOnStartIsStoredAndShownCheckedNextTime)
{
    {
        // The inner block ends the dialog before the registry is read, so the checks below rest on
        // what was stored and not on a living check box.
        TStartTaskDlg dlg(recorded.Actions());
        EXPECT_FALSE(dlg.NotShow()->isChecked());
        dlg.NotShow()->click();
    }
    EXPECT_EQ(ReadUserRegString(Key, QStringLiteral("NotShowLaunch")), QStringLiteral("-1"));
    TAppSettings::Load();
    EXPECT_FALSE(TAppSettings::ShowLaunch());

    int shown = 0;
    // ShowStartTask is modal and would not return by itself. The watcher counts the modal window,
    // looks at the check box if it is the start dialog, and closes it so that the call can end.
    TModalWatcher watcher([&](QWidget *modal) {
        ++shown;
        if (auto *dlg = dynamic_cast<TStartTaskDlg *>(modal))
            EXPECT_TRUE(dlg->NotShow()->isChecked());
        TModalWatcher::CloseBox(modal);
    });
    bool once = false;
    // With the setting off the call shows nothing and leaves once false, so the flag records a
    // dialog really shown and not a mere attempt.
    ShowStartTaskOnce(once, recorded.Actions());
    EXPECT_EQ(shown, 0) << "turned off at start";
    EXPECT_FALSE(once);
    ShowStartTask(recorded.Actions());
    EXPECT_EQ(shown, 1) << "the task button still opens it";
}

TEST_F(StartTaskTest, ComesUpAtMostOncePerRun)
{
    int shown = 0;
    TModalWatcher watcher([&](QWidget *modal) {
        ++shown;
        TModalWatcher::CloseBox(modal);
    });
    bool once = false;
    // SetUp has turned the setting on, so the first call shows the dialog and sets once. The
    // second finds the flag set and returns without a window, which keeps shown at 1.
    ShowStartTaskOnce(once, recorded.Actions());
    ShowStartTaskOnce(once, recorded.Actions());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(once);
}

// ---------------------------------------------------------------------------
// About

TEST(AboutBox, ShowsTheBuildsVersionAndWidth)
{
    TAboutBoxDialog about;
    about.ProductName = QStringLiteral("Tarnwick");
    about.Copyright = AboutCopyright();
    std::unique_ptr<TAboutBox> box = about.CreateBox();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box->ProductName()->text(), QStringLiteral("Tarnwick (") + AppArch() + QLatin1Char(')'));
    // The padding makes sure of four parts. A configured "3.2" becomes "3.2.0.0.0" and gives 3, 2,
    // 0 and 0; parts beyond the fourth are ignored.
    const QStringList parts = (configuredVersion() + QStringLiteral(".0.0.0")).split(QLatin1Char('.'));
    EXPECT_EQ(box->VersionLabel1()->text(),
              QStringLiteral("Version %1.%2 (Release %3 Build %4)").arg(parts[0], parts[1], parts[2], parts[3]));
    EXPECT_TRUE(box->Copyright()->text().contains(FormatDateTime(QStringLiteral("yyyy"), Now())));
    // HyperType and URL were not set above, and the box must then leave its link text empty.
    EXPECT_TRUE(box->HyperLink1()->text().isEmpty());
    EXPECT_TRUE(box->Comments()->text().isEmpty());
}

TEST(AboutBox, TheLinkOpensOnlyForItsKnownKinds)
{
    QStringList opened;
    // Takes the place of the system's opener and records the address. Returning true reports that
    // it was opened.
    SetShellHandler([&](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    TAboutBoxDialog about;
    about.HyperType = QStringLiteral("Homepage:");
    about.URL = QStringLiteral("https://home.example/");
    // The box is a temporary that lives to the end of this statement, long enough for the click.
    // Each change of HyperType and URL is followed by a new box made from the new values.
    about.CreateBox()->HyperLink1()->Click();
    about.HyperType = QStringLiteral("Support:");
    about.URL = QStringLiteral("help@home.example");
    about.CreateBox()->HyperLink1()->Click();
    // With no kind and no address the click must open nothing, so the list below has two entries
    // for three clicks.
    about.HyperType = QString();
    about.URL = QString();
    about.CreateBox()->HyperLink1()->Click();
    // The handler refers to the local list opened, so it must be removed before the test returns.
    SetShellHandler(nullptr);
    EXPECT_EQ(opened, QStringList({"https://home.example/", "mailto:help@home.example"}));
}

TEST(VersionLabel, FillsTheMaskInOnePass)
{
    EXPECT_EQ(TVersionLabel::FormatMask(TVersionLabel::DefaultMask(), {"3", "2", "0", "1"}),
              QStringLiteral("Version 3.2 (Release 0 Build 1)"));
    // The first "%s" receives the text "%s", which must not count as a new placeholder. The "x"
    // goes to the mask's own second one, giving "%s-x"; filling in repeated passes would give
    // "x-%s".
    EXPECT_EQ(TVersionLabel::FormatMask(QStringLiteral("%s-%s"), {"%s", "x"}), QStringLiteral("%s-x"));
}

TEST(HyperLink, AFailingShellSaysWhy)
{
    TRecordingDialogServices dialogs;
    // Every open fails here, so the return codes tell the two cases apart: 2 for a file that does
    // not exist, 31 for an address nothing opens. Both also show their message through the
    // recorder.
    SetShellHandler([](const QUrl &) { return false; });
    EXPECT_EQ(THyperLink::ShellOpen(QStringLiteral("/no/such/file.txt")), 2);
    EXPECT_EQ(THyperLink::ShellOpen(QStringLiteral("https://x.example/")), 31);
    SetShellHandler(nullptr);
    EXPECT_EQ(dialogs.Messages(), QStringList({"The specified file was not found.",
                                                "There is no application associated with the given filename "
                                                "extension."}));
    EXPECT_EQ(THyperLink::ShellErrorText(4), QStringLiteral("Unknownrror in ShellExecte."));
    EXPECT_EQ(THyperLink::ShellErrorText(11), QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image"));
    THyperLink empty;
    empty.OpenLink();  // nothing to open, nothing shown
    // Still the two messages from the ShellOpen calls: ShellErrorText only returns its text, and
    // the empty link stays silent.
    EXPECT_EQ(dialogs.Messages().size(), 2);
}
