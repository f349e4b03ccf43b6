// The Access logon forms and the two-side logon dialog, driven by their
// controls' names over real files in the test's private home.
#include "tests/support/TestSupport.h"
#include "ShellSides.h"

#include "tests/support/RecordingDialogs.h"
#include "platform/gui/ShellOpen.h"
#include "platform/system/SystemServices.h"
#include "shell/logon/UAccessEngineNotifyDlg.h"
#include "shell/logon/UAccessLogonForm.h"
#include "database/UDBLogonOption.h"
#include "shell/logon/UDBToDBLogonForm.h"
#include "platform/dac/genuine/UGenuineAccess.h"
#include "foundation/ULog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QPointer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// Drives the Access logon through its widgets: text is typed into the edits, buttons are clicked,
// and the outcome is read from the state label, the side's connection, the recorded dialogs and
// the log. The single-form tests get a side's form from FormOf and pass it to Connect; the later
// fixture adds a source and a target file and works with the dialog that holds both forms. Message
// and file dialogs are answered in advance, so an answer must be queued before the click or key
// that asks for it. A modal dialog blocks its caller, so what happens inside it is handed to
// WhenModal first, and that handler has to close the dialog for the test to go on.
class LogonForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sides = std::make_unique<TShellSides>();
        Dir = testsupport::freshDir(QStringLiteral("logon"));
        // The global log is given the address of a fixture member, so TearDown has to take it out
        // again before the fixture is destroyed.
        TLog::Global()->AddAppender(&Log);
    }
    void TearDown() override
    {
        // Taken out before the sides go, so nothing logged while they are destroyed reaches Log.
        TLog::Global()->RemoveAppender(&Log);
        Sides.reset();
    }

    // Expects a side whose logon form is a TAccessLogonForm, since the cast is used unchecked.
    // Each call asks the side for its form anew, which also sets the form up again from the
    // remembered logons. The form is shown because some tests look at the visibility of its
    // buttons.
    TAccessLogonForm *FormOf(TDBObjectFactory *side)
    {
        auto *form = dynamic_cast<TAccessLogonForm *>(side->GetDBLogon()->GetLogonForm());
        form->SetFormUseMode(fumMultiLogon);
        form->show();
        return form;
    }

    // Types the file (and password) into the form and presses Connect.
    void Connect(TAccessLogonForm *form, const QString &file, const QString &password = QString())
    {
        Find<QLineEdit>(form, "edtAccessFile")->setText(file);
        // Written on every call, so leaving the argument out clears a password typed by an earlier
        // Connect on the same form.
        Find<QLineEdit>(form, "edtPassword")->setText(password);
        Find<QPushButton>(form, "btnConnect")->click();
    }

    // The label tells three outcomes apart: "Connected.", "Cannot Connect." after a failed
    // attempt, and "Not Connected." when no attempt was made.
    static QString State(TAccessLogonForm *form) { return Find<QLabel>(form, "lblConnect")->text(); }

    std::unique_ptr<TShellSides> Sides;
    QString Dir;
    TMemoryLogAppender Log;
    // Belongs to the fixture, so its record starts empty in each test and the message counts below
    // need no reset.
    TRecordingDialogServices Dialogs;
};

// Builds the lock hint with its two leading blanks, as it is looked for in the log. Some tests
// require it and others forbid it; the wrong password test shows that this exact wording does
// occur, which gives the checks for its absence their meaning.
QString Hint(const QString &file)
{
    return QStringLiteral("  Please close Access file \"") + file + QStringLiteral("\" if it opened in other program.");
}

} // namespace

TEST_F(LogonForms, AnExistingFileConnectsAndIsRemembered)
{
    const QString file = MakeAccessFile(Dir + QStringLiteral("/orders.mdb"), {QStringLiteral("create table Orders (ID long)")});
    TAccessLogonForm *form = FormOf(Sides->Source.get());
    Connect(form, file);
    EXPECT_TRUE(Sides->Source->GetDBLogon()->IsConnected());
    EXPECT_EQ(State(form), QStringLiteral("Connected."));
    EXPECT_TRUE(Dialogs.Shown().isEmpty()) << Dialogs.LastMessage().toStdString();
    // The history: a form set up again lists the file and picks the side's last logon.
    Sides->Source->GetDBLogon()->Logoff();
    // Called for its effect, not its result: it fills the controls again from the remembered
    // logons, and the form pointer held above is the one looked at afterwards.
    Sides->Source->GetDBLogon()->GetLogonForm();
    auto *recent = Find<QComboBox>(form, "cbbRecentDatabases");
    EXPECT_EQ(recent->findText(file), recent->currentIndex());
    EXPECT_EQ(Find<QLineEdit>(form, "edtAccessFile")->text(), file);
}

TEST_F(LogonForms, EachSidePreselectsItsOwnLastLogon)
{
    const QString a = MakeAccessFile(Dir + QStringLiteral("/a.mdb"));
    const QString b = MakeAccessFile(Dir + QStringLiteral("/b.mdb"));
    // Source logs on first and target second. If the two sides shared one last logon, both edits
    // would show b.mdb at the end; separate ones give a.mdb and b.mdb.
    Connect(FormOf(Sides->Source.get()), a);
    Connect(FormOf(Sides->Target.get()), b);
    ASSERT_TRUE(Sides->Source->GetDBLogon()->IsConnected());
    ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    // Both sides are set up again before either edit is read, so setting up the target cannot go
    // unnoticed if it changes what the source shows.
    Sides->Source->GetDBLogon()->GetLogonForm();
    Sides->Target->GetDBLogon()->GetLogonForm();
    EXPECT_EQ(Find<QLineEdit>(FormOf(Sides->Source.get()), "edtAccessFile")->text(), a);
    EXPECT_EQ(Find<QLineEdit>(FormOf(Sides->Target.get()), "edtAccessFile")->text(), b);
}

TEST_F(LogonForms, AMissingFileInAnExistingFolderIsCreatedAfterTheQuestion)
{
    const QString file = Dir + QStringLiteral("/new target.mdb");
    TAccessLogonForm *form = FormOf(Sides->Target.get());
    EXPECT_TRUE(Find<QPushButton>(form, "btnNew")->isVisible()) << "the target offers a new file";
    EXPECT_FALSE(Find<QPushButton>(FormOf(Sides->Source.get()), "btnNew")->isVisible());
    // Queued before Connect, because the question is asked while the click is still being handled.
    Dialogs.AnswerMessage(mrYes);
    Connect(form, file);
    // Asserted rather than expected, since first() on an empty list is not allowed.
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages().first(), NewAccessFileQuestion(file, false));
    // No password was typed, so the question must not bring up encryption; the test with a
    // password checks the opposite.
    EXPECT_FALSE(Dialogs.Messages().first().contains(QStringLiteral("encrypt")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    EXPECT_EQ(State(form), QStringLiteral("Connected."));
    EXPECT_TRUE(Sides->Target->GetDBLogon()->GetDBLogonOption()->ListConnections().contains(file));
}

TEST_F(LogonForms, DecliningTheQuestionCreatesNothing)
{
    const QString file = Dir + QStringLiteral("/declined.mdb");
    TAccessLogonForm *form = FormOf(Sides->Target.get());
    Dialogs.AnswerMessage(mrNo);
    Connect(form, file);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(Sides->Target->GetDBLogon()->IsConnected());
    // Saying no is not a failure: the label stays at "Not Connected." instead of "Cannot
    // Connect.", and the log does not mention the file.
    EXPECT_EQ(State(form), QStringLiteral("Not Connected."));
    EXPECT_FALSE(Log.GetText().contains(QStringLiteral("declined.mdb")));
}

TEST_F(LogonForms, ANewFileWithAPasswordSaysTheDataIsNotEncrypted)
{
    const QString file = Dir + QStringLiteral("/secret.mdb");
    TAccessLogonForm *form = FormOf(Sides->Target.get());
    Dialogs.AnswerMessage(mrYes);
    Connect(form, file, QStringLiteral("s3cret"));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().first().contains(QStringLiteral("does not encrypt the data")));
    EXPECT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    // The password guards opening the file.
    Sides->Target->GetDBLogon()->Logoff();
    // The file exists by now, so this is a plain logon to an existing file and must fail on the
    // password alone.
    Connect(form, file, QStringLiteral("wrong"));
    EXPECT_FALSE(Sides->Target->GetDBLogon()->IsConnected());
}

TEST_F(LogonForms, AMissingFolderFailsNamingTheFolderAndTheFileWithoutTheLockHint)
{
    const QString file = Dir + QStringLiteral("/no such folder/x.mdb");
    TAccessLogonForm *form = FormOf(Sides->Target.get());
    // No answer is queued, because the missing folder has to be found before any question about
    // creating the file.
    Connect(form, file);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << "nothing is asked";
    EXPECT_EQ(State(form), QStringLiteral("Cannot Connect."));
    // With Dir as /t/logon, the log must name the folder "/t/logon/no such folder" and then the
    // whole path "/t/logon/no such folder/x.mdb", so the user sees which part is missing.
    EXPECT_TRUE(Log.GetText().contains(QStringLiteral("Directory \"") + Dir + QStringLiteral("/no such folder\" not exists.") +
                                       QStringLiteral(" The Access file \"") + file +
                                       QStringLiteral("\" can not be made there: choose a file in an existing folder, "
                                                      "or make the folder first.")))
        << Log.GetText().toStdString();
    EXPECT_FALSE(Log.GetText().contains(Hint(file))) << "no other program holds a file that is not there";
    // The failed attempt must not make the folder as a side effect.
    EXPECT_FALSE(QDir(Dir + QStringLiteral("/no such folder")).exists());
}

TEST_F(LogonForms, AWrongPasswordFailsWithTheHintAndIsNotRemembered)
{
    // The last argument is the password the file is made with; the empty list means it gets no
    // tables.
    const QString file = MakeAccessFile(Dir + QStringLiteral("/locked.mdb"), {}, QStringLiteral("right"));
    TAccessLogonForm *form = FormOf(Sides->Source.get());
    Connect(form, file, QStringLiteral("wrong"));
    EXPECT_EQ(State(form), QStringLiteral("Cannot Connect."));
    EXPECT_TRUE(Log.GetText().contains(Hint(file))) << Log.GetText().toStdString();
    EXPECT_FALSE(Sides->Source->GetDBLogon()->GetDBLogonOption()->ListConnections().contains(file));
    // Uses the same form again: a failed attempt must leave nothing behind that stops the next
    // one.
    Connect(form, file, QStringLiteral("right"));
    EXPECT_TRUE(Sides->Source->GetDBLogon()->IsConnected());
}

TEST_F(LogonForms, AnEmptyFileNameIsAskedFor)
{
    TAccessLogonForm *form = FormOf(Sides->Source.get());
    Connect(form, QString());
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Please input Access file name."));
    // The empty name is caught before an attempt is made, hence not "Cannot Connect.".
    EXPECT_EQ(State(form), QStringLiteral("Not Connected."));
}

TEST_F(LogonForms, AGenuineFileConnectsAsSourceAndIsRefusedAsTarget)
{
    const QString file = Dir + QStringLiteral("/fruit.mdb");
    const QString fixture = testsupport::genuineFixturesDir() + QStringLiteral("/fruit.mdb");
    if (!QFile::exists(fixture))
        GTEST_SKIP() << "no genuine fixtures at " << fixture.toStdString() << " (TARNWICK_GENUINE_FIXTURES)";
    // Works on a copy in the test's own folder, so the fixture itself is not opened.
    ASSERT_TRUE(QFile::copy(fixture, file));
    // QFile::copy carries the permissions over, so a read-only fixture would give a read-only
    // copy. With the owner allowed to write, the ReadOnly check below speaks of the kind of file
    // and not of its permissions.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!dac::HasGenuineFileOpener())
        GTEST_SKIP() << "this build reads no genuine Access files";
    TAccessLogonForm *source = FormOf(Sides->Source.get());
    Connect(source, file);
    EXPECT_TRUE(Sides->Source->GetDBLogon()->IsConnected()) << Log.GetText().toStdString();
    EXPECT_TRUE(Sides->Source->GetConnection()->ReadOnly());

    TAccessLogonForm *target = FormOf(Sides->Target.get());
    // The source is still connected to this same file. The log must nevertheless give the refusal
    // for the kind of file, without the hint about another program.
    Connect(target, file);
    EXPECT_FALSE(Sides->Target->GetDBLogon()->IsConnected());
    EXPECT_EQ(State(target), QStringLiteral("Cannot Connect."));
    // The expected text is built for the GenuineJet4 kind, so the fixture has to be of that kind.
    const QString refusal = dac::GenuineWriteRefusalText(file, dac::TDatabaseFileKind::GenuineJet4);
    EXPECT_TRUE(Log.GetText().contains(refusal)) << Log.GetText().toStdString();
    EXPECT_FALSE(Log.GetText().contains(Hint(file)));
}

TEST_F(LogonForms, EnterInTheFileEditConnects)
{
    const QString file = MakeAccessFile(Dir + QStringLiteral("/enter.mdb"));
    TAccessLogonForm *form = FormOf(Sides->Source.get());
    auto *edit = Find<QLineEdit>(form, "edtAccessFile");
    edit->setText(file);
    // btnConnect is not clicked here: the key in the edit has to start the logon by itself.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(Sides->Source->GetDBLogon()->IsConnected());
}

TEST_F(LogonForms, NoDriverForTheExtensionShowsTheEngineDialog)
{
    TAccessLogonForm *form = FormOf(Sides->Source.get());
    QString shown;
    // Set before Connect, because the click does not return until the engine dialog is closed,
    // which the OKBtn click does.
    WhenModal([&](QDialog *dialog) {
        // Both labels are copied while the dialog is open and joined with a bar, so one comparison
        // after it has closed covers them.
        shown = Find<QLabel>(dialog, "lblMessage")->text() + QLatin1Char('|') + Find<QLabel>(dialog, "lblNotify")->text();
        Find<QPushButton>(dialog, "OKBtn")->click();
    });
    // The file is not created first: the extension alone has to lead to the engine dialog.
    Connect(form, Dir + QStringLiteral("/data.xyz"));
    EXPECT_EQ(shown, TAccessEngineNotifyDlg::MessageFor(Dir + QStringLiteral("/data.xyz")) + QLatin1Char('|') +
                         TAccessEngineNotifyDlg::NotifyText(QStringLiteral("x64")));
    EXPECT_FALSE(Sides->Source->GetDBLogon()->IsConnected());
}

TEST(AccessEngineNotify, TextsFollowTheBuild)
{
    // The extension is taken from the path: /d/x.accdb appears whole in the first sentence and as
    // .accdb in the second.
    EXPECT_EQ(TAccessEngineNotifyDlg::MessageFor(QStringLiteral("/d/x.accdb")),
              QStringLiteral("Can not open file: /d/x.accdb. No ODBC driver for .accdb file."));
    EXPECT_EQ(TAccessEngineNotifyDlg::NotifyText(QStringLiteral("x86")),
              QStringLiteral("1. Download and install Microsoft Access Database Engine 32 bit version (AccessDatabaseEngine.exe)."));
}

// --- The two-side dialog -----------------------------------------------------

class LogonDialog : public LogonForms
{
protected:
    void SetUp() override
    {
        // Must come first, since it sets Dir, under which both files are made.
        LogonForms::SetUp();
        SourceFile = MakeAccessFile(Dir + QStringLiteral("/source.mdb"));
        TargetFile = MakeAccessFile(Dir + QStringLiteral("/target.mdb"));
    }
    QString SourceFile;
    QString TargetFile;
};

TEST_F(LogonDialog, EmbedsBothFormsOnTabsNamedAfterTheKinds)
{
    TDBToDBLogonForm dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tarnwick Logon"));
    auto *tabs = Find<QTabWidget>(&dialog, "pgcDB");
    EXPECT_EQ(testsupport::shownText(tabs->tabText(0)), QStringLiteral("Access (Source)"));
    EXPECT_EQ(testsupport::shownText(tabs->tabText(1)), QStringLiteral("Access (Target)"));
    EXPECT_EQ(testsupport::shownText(Find<QPushButton>(&dialog, "btConnect")->text()), QStringLiteral("Ok"));
    // The dialog makes no forms of its own for the tabs; it takes in those of the two sides and
    // makes the tab pages their parents.
    EXPECT_EQ(dialog.SourceLogonForm()->parentWidget(), Find<QWidget>(&dialog, "tsSource"));
    EXPECT_EQ(dialog.TargetLogonForm()->parentWidget(), Find<QWidget>(&dialog, "tsDest"));
}

// The dialog opens in the shown tab's file, not on the tabs; each Help is
// named by the page it opens.
TEST_F(LogonDialog, OpensInTheAccessFileOfTheShownTab)
{
    TDBToDBLogonForm dialog;
    QWidget *first = nullptr;
    QString dialogHelp;
    WhenModal([&](QDialog *d) {
        // Read while the dialog is open. focusWidget gives the child that has the focus or would
        // get it once the window is active, so the window need not be active here.
        first = d->focusWidget();
        dialogHelp = Find<QPushButton>(d, "btnHelp")->accessibleName();
        d->reject();
    });
    dialog.Execute();
    EXPECT_EQ(first, Find<QLineEdit>(dialog.SourceLogonForm(), "edtAccessFile"));
    EXPECT_EQ(dialogHelp, QStringLiteral("Access (Source) help"));
    EXPECT_EQ(Find<QPushButton>(dialog.SourceLogonForm(), "btnHelp")->accessibleName(), QStringLiteral("Access logon help"));
    // The dialog is closed by now; changing the tab is enough to rename its Help button, while the
    // form's own button keeps its name.
    Find<QTabWidget>(&dialog, "pgcDB")->setCurrentIndex(1);
    EXPECT_EQ(Find<QPushButton>(&dialog, "btnHelp")->accessibleName(), QStringLiteral("Access (Target) help"));
}

// The chooser button inside the Access File edit takes no focus: Alt+Down
// or F4 in the edit opens the file dialog, so both sides log on by keyboard.
TEST_F(LogonDialog, AltDownOrF4InTheAccessFileEditChoosesTheFile)
{
    TDBToDBLogonForm dialog;
    auto *tabs = Find<QTabWidget>(&dialog, "pgcDB");
    QStringList chosen;
    bool connected = false;
    WhenModal([&](QDialog *d) {
        d->activateWindow();
        // The keys need an active window with the focus in the edit. If the window does not become
        // active, the dialog is closed so that Execute returns, and the empty list of chosen files
        // then fails the test.
        if (!QTest::qWaitForWindowActive(d))
            return d->reject();
        const QList<std::pair<TDBLogonForm *, QString>> sides{{dialog.SourceLogonForm(), SourceFile},
                                                               {dialog.TargetLogonForm(), TargetFile}};
        for (int side = 0; side < 2; ++side) {
            tabs->setCurrentIndex(side);
            auto *edit = Find<QLineEdit>(sides[side].first, "edtAccessFile");
            // Emptied so that the text read later can come only from the file dialog.
            edit->clear();
            edit->setFocus();
            (void)QTest::qWaitFor([edit] { return edit->hasFocus(); });
            // F4 is answered with a cancel and Alt+Down with the file, so each key has to open a
            // dialog of its own; the edit gets its text from the second.
            Dialogs.CancelFile();
            QTest::keyClick(edit, Qt::Key_F4);
            Dialogs.AnswerFile(sides[side].second);
            QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
            chosen << edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        }
        connected = Sides->Source->GetDBLogon()->IsConnected() && Sides->Target->GetDBLogon()->IsConnected();
        d->reject();
    });
    dialog.Execute();
    EXPECT_EQ(chosen, QStringList({SourceFile, TargetFile}));
    EXPECT_TRUE(connected);
    // Message boxes are recorded in the same list, so only the file dialogs are counted: two keys
    // on each of two sides make 4.
    int fileDialogs = 0;
    for (const auto &shown : Dialogs.Shown())
        fileDialogs += shown.Kind == TRecordingDialogServices::TShown::File ? 1 : 0;
    EXPECT_EQ(fileDialogs, 4) << "each key opened the dialog once on each side";
    auto *edit = Find<QLineEdit>(dialog.SourceLogonForm(), "edtAccessFile");
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("Alt+Down or F4 opens the file dialog.")));
    EXPECT_EQ(edit->accessibleDescription(), QStringLiteral("Alt+Down or F4 opens the file dialog."));
}

TEST_F(LogonDialog, OkWithTheSourceNotConnectedShowsTheFirstTab)
{
    TDBToDBLogonForm dialog;
    auto *tabs = Find<QTabWidget>(&dialog, "pgcDB");
    // Starts as true, the failing value, so the test also fails if the handler does not run.
    bool closedByOk = true;
    WhenModal([&](QDialog *d) {
        // Starts on the target's tab with the target logged on, so ending on index 0 shows that Ok
        // itself turned to the side still missing.
        tabs->setCurrentIndex(1);
        Connect(static_cast<TAccessLogonForm *>(dialog.TargetLogonForm()), TargetFile);
        Find<QPushButton>(d, "btConnect")->click();
        // Ok must leave the dialog open for the user to log on; the handler then has to close it
        // with reject.
        closedByOk = !d->isVisible();
        EXPECT_EQ(tabs->currentIndex(), 0);
        d->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(closedByOk);
    EXPECT_EQ(Dialogs.Messages(), QStringList({QStringLiteral("Please log on to source Access")}));
}

TEST_F(LogonDialog, OkWithTheTargetNotConnectedShowsTheSecondTab)
{
    TDBToDBLogonForm dialog;
    auto *tabs = Find<QTabWidget>(&dialog, "pgcDB");
    WhenModal([&](QDialog *d) {
        // The dialog opens on the source's tab, so index 1 after Ok proves the move to the target.
        Connect(static_cast<TAccessLogonForm *>(dialog.SourceLogonForm()), SourceFile);
        Find<QPushButton>(d, "btConnect")->click();
        EXPECT_EQ(tabs->currentIndex(), 1);
        d->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(Dialogs.Messages(), QStringList({QStringLiteral("Please log on to target Access")}));
}

TEST_F(LogonDialog, BothConnectedThenCancelStillReportsLoggedOn)
{
    TDBToDBLogonForm dialog;
    WhenModal([&](QDialog *d) {
        Connect(static_cast<TAccessLogonForm *>(dialog.SourceLogonForm()), SourceFile);
        Connect(static_cast<TAccessLogonForm *>(dialog.TargetLogonForm()), TargetFile);
        // Execute reports whether both sides are logged on, not which button closed the dialog, so
        // Cancel still gives true here.
        Find<QPushButton>(d, "btCancel")->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(LogonDialog, OkWithBothConnectedCloses)
{
    TDBToDBLogonForm dialog;
    bool closed = false;
    WhenModal([&](QDialog *d) {
        Connect(static_cast<TAccessLogonForm *>(dialog.SourceLogonForm()), SourceFile);
        Connect(static_cast<TAccessLogonForm *>(dialog.TargetLogonForm()), TargetFile);
        Find<QPushButton>(d, "btConnect")->click();
        // Read inside the handler, straight after the click, to show that Ok closed the dialog
        // with no further help.
        closed = !d->isVisible();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(closed);
}

TEST_F(LogonDialog, ShowingTheDialogShowsEachSidesState)
{
    Sides->Source->GetDBLogon()->GetLogonForm();
    // The source logs on before the dialog exists, so its label must show a state that the dialog
    // did not bring about.
    Connect(FormOf(Sides->Source.get()), SourceFile);
    TDBToDBLogonForm dialog;
    QString source, target;
    WhenModal([&](QDialog *d) {
        source = Find<QLabel>(dialog.SourceLogonForm(), "lblConnect")->text();
        target = Find<QLabel>(dialog.TargetLogonForm(), "lblConnect")->text();
        d->reject();
    });
    dialog.Execute();
    EXPECT_EQ(source, QStringLiteral("Connected."));
    EXPECT_EQ(target, QStringLiteral("Not Connected."));
}

TEST_F(LogonDialog, TheEmbeddedFormsOutliveTheDialog)
{
    // A QPointer turns null when its object is deleted, which lets the test see whether the form
    // survived.
    QPointer<TDBLogonForm> source;
    {
        TDBToDBLogonForm dialog;
        source = dialog.SourceLogonForm();
    }
    // Qt deletes children together with their parent, so the dialog has to release the forms
    // before it is destroyed. Otherwise the side would be left with a deleted form.
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(source->parentWidget(), nullptr);
    TDBToDBLogonForm again;
    // The next dialog gets the very same form, and logging on through it must still reach the
    // side.
    EXPECT_EQ(again.SourceLogonForm(), source.data());
    Connect(static_cast<TAccessLogonForm *>(again.SourceLogonForm()), SourceFile);
    EXPECT_TRUE(Sides->Source->GetDBLogon()->IsConnected());
}

TEST_F(LogonDialog, HelpOpensTheTopicOfTheActiveTab)
{
    QList<QUrl> opened;
    // Records the address and returns true as if it had been opened, so no help page is shown
    // during the test.
    SetShellHandler([&](const QUrl &url) {
        opened << url;
        return true;
    });
    TDBToDBLogonForm dialog;
    Find<QTabWidget>(&dialog, "pgcDB")->setCurrentIndex(1);
    Find<QPushButton>(&dialog, "btnHelp")->click();
    // The form's own Help keeps to its own topic, even though the other tab is the active one.
    Find<QPushButton>(dialog.SourceLogonForm(), "btnHelp")->click();
    // The handler refers to the local list, so it is removed before that list goes away, and ahead
    // of the assertion, which may leave the test early.
    SetShellHandler(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened.at(0).toLocalFile().endsWith(QStringLiteral("/Help/logon/access (target)_logon.html")))
        << opened.at(0).toString().toStdString();
    // The blank in the file name must be encoded in the URL: "access (target)_logon.html" becomes
    // "access%20(target)_logon.html", with the brackets kept, while toLocalFile above gives the
    // blank back.
    EXPECT_TRUE(opened.at(0).toString(QUrl::FullyEncoded).contains(QStringLiteral("access%20(target)_logon.html")));
    EXPECT_TRUE(opened.at(1).toLocalFile().endsWith(QStringLiteral("/Help/logon/access_logon.html")));
}
