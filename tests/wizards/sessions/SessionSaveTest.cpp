// Saving a wizard's session through its view configuration (a wizard made by
// the session object factory over real Access files, with stand-in page
// parts): the save dialog's file rules, saving and reopening, the close
// question only for a changed session (a query's line breaks included),
// "Save && Make Batch File", and the owner-only session file.
#include "SessionsTestSupport.h"

#include "tests/wizards/variants/SyntheticParts.h"

#include "tests/support/RecordingDialogs.h"
#include "platform/rtl/SysUtils.h"
#include "database/access/UAccessDBLogonOption.h"
#include "wizards/sessions/UBatchOptions.h"
#include "convert/UConvertSession.h"
#include "wizards/sessions/UConvertSessionSaveLoadAgent.h"
#include "wizards/frame/UConvertSessionViewConfiguration.h"
#include "wizards/variants/UWizardVariants.h"
#include "foundation/UFileUtil.h"
#include "convert/UDestSetOptions.h"
#include "wizards/sessions/ULogonBatchFileCreateDlg.h"
#include "wizards/sessions/ULogonBatchOptions.h"
#include "wizards/models/UQuerySourceOptions.h"
#include "wizards/sessions/USessionManager.h"
#include "wizards/sessions/USessionSaveDlg.h"
#include "wizards/sessions/USessionsClassInit.h"
#include "convert/USourceSetOptions.h"
#include "foundation/USystemUtil.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/sessions/UTextFileViewDlg.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace sessionstest;

namespace {

// Types the name into the save dialog once it shows and clicks the button.
void AnswerSaveDialog(const QString &FileName, const char *Button = "btnSave", QString *Description = nullptr)
{
    // The handler is registered before the call that opens the dialog, and this function returns
    // before the handler runs. So the lambda copies its captures. Description is copied as a
    // pointer, so the caller's string must live until the dialog has been answered.
    WhenShown<TSessionSaveDlg>([=](TSessionSaveDlg *dialog) {
        // The label is read before the click, because the click may end the dialog.
        if (Description)
            *Description = Child<QLabel>(dialog, "lblSessionDesc")->text();
        Child<QLineEdit>(dialog, "edtSessionFile")->setText(FileName);
        Child<QPushButton>(dialog, Button)->click();
    });
}

// Fixture for the tests below. It adds tables to the source and target databases and replaces
// message and file dialogs with recorded ones, so a test sets an answer first, then acts, then
// checks what was asked.
class SessionSaving : public synthetic::WizardTest
{
protected:
    // The source gets two tables so that a test can switch a session from Orders to t and have a
    // real change between two existing items.
    void SetUp() override
    {
        WizardTest::SetUp();
        SessionsClassInit();
        // Reset here and again in TearDown, so that sessions known to the manager do not carry
        // over from one test to the next.
        ResetOwnSessionManager();
        Source->Exec(QStringLiteral("create table Orders (id integer primary key, name text(20))"));
        Source->Exec(QStringLiteral("create table t (a integer, b text(10))"));
        Target->Exec(QStringLiteral("create table Data (id integer, name text(20))"));
    }
    void TearDown() override
    {
        // A text viewer that a test leaves open is closed here. qobject_cast gives null for other
        // widgets, so those are left alone, and topLevelWidgets returns its own list, which
        // closing a window does not alter.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TTextFileViewDlg *>(w))
                w->close();
        ResetOwnSessionManager();
        WizardTest::TearDown();
    }

    // Makes a wizard with both the source table and the target table chosen but nothing saved yet,
    // so its session has no file name. The caller owns the wizard.
    std::unique_ptr<TConvertWizard> TableWizard(const QString &Table = QStringLiteral("Orders"))
    {
        auto wizard = NewConvertWizard(QStringLiteral("TableToTable"));
        wizard->Session()->SourceSetOptions()->ItemSourceOptions()->SetItemName(Table);
        DestOf(*wizard)->SetTableName(QStringLiteral("Data"));
        return wizard;
    }

    // Fits wizards whose target is a single table, as in TableToTable and QueryToTable. The
    // pointer is borrowed from the wizard's session, so it must not be used after the wizard is
    // gone.
    static TTableDestOptions *DestOf(TConvertWizard &Wizard)
    {
        return TRttiUtil::Cast<TTableDestOptions>(Wizard.Session()->DestSetOptions()->ItemDestOptions());
    }
    // Only for wizards whose source is a query. The tests call it on QueryToTable wizards alone.
    static TQuerySourceOptions *QueryOf(TConvertWizard &Wizard)
    {
        return TRttiUtil::Cast<TQuerySourceOptions>(Wizard.Session()->SourceSetOptions()->ItemSourceOptions());
    }
    static QString ItemOf(TConvertWizard &Wizard)
    {
        return Wizard.Session()->SourceSetOptions()->ItemSourceOptions()->GetItemName();
    }

    // Each test gets a new fixture object, so its record of shown dialogs starts empty. Within a
    // test the record grows until Clear is called.
    TRecordingDialogServices Dialogs;
};

// --- The save dialog's file rules

struct TFileCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char *Label;
    const char *Typed;     // "<dir>" stands for the test's folder
    const char *Expected;  // "<docs>" for the documents' "Tarnwick" folder; "" when refused
    // Compared only when Expected is empty. An accepted name must produce no message at all.
    const char *Message;
};

class SaveDialogFiles : public SessionSaving, public ::testing::WithParamInterface<TFileCase>
{
};

TEST_P(SaveDialogFiles, NameRules)
{
    const TFileCase &c = GetParam();
    const QString docs = JoinPath(DocumentsFolder(), QStringLiteral("Tarnwick"));
    // Fills in the folders known only at run time: with Folder /tmp/a, "<dir>/my.copy" becomes
    // "/tmp/a/my.copy". An empty text stays empty, which is how a refused case is recognised
    // below.
    const auto expand = [&](const char *text) {
        return QString::fromUtf8(text).replace(QStringLiteral("<dir>"), Folder).replace(QStringLiteral("<docs>"), docs);
    };
    TSessionSaveDlg dialog;
    dialog.SetFile(QString(), QStringLiteral("Import From Table Session(*.uld)|*.uld"), QStringLiteral("uld"));
    // Shown without a modal loop, so the test goes on, clicks the button itself and can still
    // inspect the dialog afterwards.
    dialog.show();
    Child<QLineEdit>(&dialog, "edtSessionFile")->setText(expand(c.Typed));
    Child<QPushButton>(&dialog, "btnSave")->click();
    const QString expected = expand(c.Expected);
    if (expected.isEmpty()) {
        EXPECT_FALSE(dialog.Saved);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        EXPECT_EQ(Dialogs.Messages(), QStringList{expand(c.Message)});
        return;
    }
    EXPECT_TRUE(dialog.Saved);
    EXPECT_FALSE(dialog.BatchChosen);
    EXPECT_EQ(dialog.FileName(), expected);
    // The dialog checks that the file can be written without making it: the
    // save makes it (and finds no file of the dialog's to keep as a backup).
    EXPECT_FALSE(QFileInfo::exists(expected));
    // The folder must exist after the click even when the name went to the documents folder, which
    // this test does not create itself.
    EXPECT_TRUE(QFileInfo(QFileInfo(expected).path()).isDir());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

// The browse button inside the edit takes no focus: Alt+Down or F4 in the
// edit opens the file dialog, whose answer becomes the file to save.
TEST_F(SessionSaving, AltDownOrF4InTheFileEditOpensTheFileDialog)
{
    TSessionSaveDlg dialog;
    dialog.SetFile(QString(), QStringLiteral("Import From Table Session(*.uld)|*.uld"), QStringLiteral("uld"));
    dialog.show();
    dialog.activateWindow();
    // Key presses and focus need an active window, which the window system grants only after a
    // while. The test stops here if that fails, since the later checks would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *edit = Child<QLineEdit>(&dialog, "edtSessionFile");
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    EXPECT_TRUE(edit->toolTip().endsWith(QStringLiteral("Alt+Down or F4 opens the file dialog."))) << edit->toolTip().toStdString();
    EXPECT_EQ(edit->accessibleDescription(), QStringLiteral("Alt+Down or F4 opens the file dialog."));

    const QString chosen = JoinPath(Folder, QStringLiteral("chosen.uld"));
    // The answer is set before the key press, because the key press opens the file dialog and
    // takes its answer at once.
    Dialogs.AnswerFile(chosen);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(Dialogs.Shown().size(), 1);
    EXPECT_EQ(Dialogs.Shown().first().Kind, TRecordingDialogServices::TShown::File);
    EXPECT_EQ(Dialogs.Shown().first().FileDialog.Kind, TFileDialogRequest::Save);
    EXPECT_EQ(edit->text(), chosen);

    Dialogs.CancelFile();
    QTest::keyClick(edit, Qt::Key_F4);
    // Shown keeps counting from the first dialog, so two entries mean that F4 opened exactly one
    // more.
    ASSERT_EQ(Dialogs.Shown().size(), 2);
    EXPECT_EQ(Dialogs.Shown().last().FileDialog.FileName, chosen) << "the dialog starts at the edit's file";
    EXPECT_EQ(edit->text(), chosen) << "a cancelled dialog leaves the edit";

    // The path taken from the file dialog goes through the same check as a typed one, and its .uld
    // ending is not added twice.
    Child<QPushButton>(&dialog, "btnSave")->click();
    EXPECT_TRUE(dialog.Saved);
    EXPECT_EQ(dialog.FileName(), chosen);
}

// The first two cases differ only in the folder: without one, "my copy" goes to the documents
// folder and its blank becomes an underscore, while a name with a folder keeps its blank.
// "my.copy" already has an ending, so uld is not added. A name of blanks only counts as no name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDialogFiles,
    ::testing::Values(
        TFileCase{"BareNameWithBlankGoesToDocuments", "my copy", "<docs>/my_copy.uld", ""},
        TFileCase{"NameWithFolderKeepsBlanks", "<dir>/with blank", "<dir>/with blank.uld", ""},
        TFileCase{"NameWithExtensionKeepsIt", "<dir>/my.copy", "<dir>/my.copy", ""},
        TFileCase{"Empty", "   ", "", "Please choose/enter Sessoin file."}),
    [](const auto &info) { return std::string(info.param.Label); });

// A session file is replaced whole, so only a regular file can be one: a
// FIFO at the name is refused by the dialog and stays a FIFO.
TEST_F(SessionSaving, AFifoAtTheNameIsRefusedAndLeftAsItWas)
{
    const QString fifo = Folder + QStringLiteral("/pipe.uld");
    // Mode 0600 lets the owner write to the FIFO, so a refusal must come from the kind of file and
    // not from its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TSessionSaveDlg dialog;
    dialog.SetFile(fifo, QStringLiteral("Session(*.uld)|*.uld"), QStringLiteral("uld"));
    dialog.show();
    Child<QPushButton>(&dialog, "btnSave")->click();
    EXPECT_FALSE(dialog.Saved);
    // The message has two layers: the dialog's own sentence around the reason the file check gave.
    // That is why the path appears twice.
    EXPECT_EQ(Dialogs.Messages(),
              QStringList{QStringLiteral("Can not create Session file \"") + fifo + QStringLiteral("\": Cannot write file \"") +
                          fifo + QStringLiteral("\": it is a FIFO (named pipe), not a regular file, please select another file.")});
    struct stat st;
    // lstat looks at the entry itself and does not follow a link, so a link put in the FIFO's
    // place would be noticed too.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SessionSaving, AnUncreatableFileNamesTheFileAndAsksForAnother)
{
    TSessionSaveDlg dialog;
    // The folder "missing" was never made, so no file can be created in it. The name has no
    // ending, and the message checked below shows that uld was added before the file was tried.
    dialog.SetFile(Folder + QStringLiteral("/missing/x"), QStringLiteral("Session(*.uld)|*.uld"), QStringLiteral("uld"));
    dialog.show();
    // The batch button goes through the same file check as the save button, so a refused file must
    // leave both Saved and BatchChosen false.
    Child<QPushButton>(&dialog, "btnBatch")->click();
    EXPECT_FALSE(dialog.Saved);
    EXPECT_FALSE(dialog.BatchChosen);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    const QString message = Dialogs.LastMessage();
    // Only the start and the end of the message are compared. The reason between them is left
    // open.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Can not create Session file \"") + Folder +
                                   QStringLiteral("/missing/x.uld\": ")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(", please select another file.")));
}

// --- Saving and reopening a wizard's session

TEST_F(SessionSaving, SaveWritesTheSessionAndReopeningIsUnchanged)
{
    auto wizard = TableWizard();
    // dynamic_cast gives null for any other agent, so this proves that the factory gave the wizard
    // the agent that saves sessions.
    EXPECT_NE(dynamic_cast<TConvertSessionSaveLoadAgent *>(wizard->ViewConfiguration()->SaveLoadAgent()), nullptr);
    const QString file = Path(QStringLiteral("orders copy.uld"));
    QString description;
    // Must come before SaveSession, which returns only after the dialog has been answered.
    AnswerSaveDialog(file, "btnSave", &description);
    EXPECT_TRUE(wizard->ViewConfiguration()->SaveSession());
    // The session's description may span several lines, but the label shows it on one: each CR LF
    // pair becomes two blanks.
    EXPECT_EQ(description, QStringLiteral("Save Session (") +
                               wizard->Session()->GetDescription().replace(QStringLiteral("\r\n"), QStringLiteral("  ")) +
                               QLatin1Char(')'));
    EXPECT_EQ(wizard->Session()->FileName(), file);
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(file)).contains(QStringLiteral("Orders")));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    // Saved and unchanged: no question.
    EXPECT_TRUE(wizard->ViewConfiguration()->CanCloseSession());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());

    // The second wizard is new and has no tables chosen, so the names found in it can only have
    // come from the file.
    auto reopened = NewConvertWizard(QStringLiteral("TableToTable"));
    reopened->ViewConfiguration()->LoadSessionFile(file);
    EXPECT_EQ(ItemOf(*reopened), QStringLiteral("Orders"));
    EXPECT_EQ(DestOf(*reopened)->GetTableName(), QStringLiteral("Data"));
    // Loading fills in many options, and none of that may count as a change by the user.
    EXPECT_TRUE(reopened->ViewConfiguration()->CanCloseSession());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << "no question after an unchanged reopen";
}

// A save replaces the file whole: the first leaves no backup (there was no
// file to keep), a later one keeps the file it replaced.
TEST_F(SessionSaving, OnlyASaveOverAnExistingFileLeavesABackup)
{
    auto wizard = TableWizard();
    const QString file = Path(QStringLiteral("first.uld"));
    AnswerSaveDialog(file);
    ASSERT_TRUE(wizard->ViewConfiguration()->SaveSession());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".bak"))) << "no backup of a file that did not exist";
    // Read before the second save, as these bytes are what the backup must hold afterwards.
    const QByteArray first = ReadBytes(file);
    AnswerSaveDialog(file);
    ASSERT_TRUE(wizard->ViewConfiguration()->SaveSession());
    EXPECT_EQ(ReadBytes(file + QStringLiteral(".bak")), first);
    // Names that start with a dot are left out of a listing unless QDir::Hidden is given. Without
    // that flag the list would be empty even if a temporary file remained.
    EXPECT_TRUE(QDir(QFileInfo(file).path()).entryList({QStringLiteral(".first.uld.*")}, QDir::Hidden | QDir::Files).isEmpty())
        << "no temporary file is left";
}

// The saved file cannot be read back any more (a value in it was changed by
// hand to one the program refuses): the close question cannot tell that
// nothing changed, so it asks.
TEST_F(SessionSaving, ASavedFileThatCannotBeReadBackMakesTheCloseAsk)
{
    auto wizard = TableWizard();
    const QString file = Path(QStringLiteral("gone.uld"));
    AnswerSaveDialog(file);
    ASSERT_TRUE(wizard->ViewConfiguration()->SaveSession());
    QString text = QString::fromUtf8(ReadBytes(file));
    // The pattern stops before CR or LF, so only the value changes and the file's line structure
    // stays as it was.
    text.replace(QRegularExpression(QStringLiteral("LoadRowsType=[^\r\n]*")), QStringLiteral("LoadRowsType=banana"));
    // If the key were not in the file, the replacement would silently do nothing and the test
    // would check an intact file.
    ASSERT_TRUE(text.contains(QStringLiteral("LoadRowsType=banana")));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.toUtf8());
    out.close();
    Dialogs.Clear();
    Dialogs.AnswerMessage(mrNo);
    // The answer No lets the wizard close, so the result is true with or without a question. The
    // proof that it asked is the recorded message.
    EXPECT_TRUE(wizard->ViewConfiguration()->CanCloseSession());
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Save changed session now?\r\n") + file});
}

TEST_F(SessionSaving, AChangedSessionAsksAndSavesOnlyWhenTheUserSaysYes)
{
    const QString file = Path(QStringLiteral("orders.uld"));
    {
        // This wizard lives only inside the block, so the one made after it shares nothing with it
        // but the file.
        auto wizard = TableWizard();
        AnswerSaveDialog(file);
        ASSERT_TRUE(wizard->ViewConfiguration()->SaveSession());
    }
    auto wizard = NewConvertWizard(QStringLiteral("TableToTable"));
    wizard->ViewConfiguration()->LoadSessionFile(file);
    // The change from Orders to t exists only in memory. The file still names Orders.
    wizard->Session()->SourceSetOptions()->ItemSourceOptions()->SetItemName(QStringLiteral("t"));

    Dialogs.AnswerMessage(mrNo);
    EXPECT_TRUE(wizard->ViewConfiguration()->CanCloseSession());
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Save changed session now?\r\n") + file});
    EXPECT_EQ(Dialogs.Shown().last().Buttons, TMsgDlgButtons(mbYes | mbNo));
    // The search text includes the equals sign and the line end, since a lone "t" would match
    // almost anywhere in the file.
    EXPECT_FALSE(QString::fromUtf8(ReadBytes(file)).contains(QStringLiteral("=t\r\n"))) << "No saves nothing";

    // Yes with a page that refuses: the wizard stays, nothing is saved.
    synthetic::Refusing() << QStringLiteral("Source");
    // After Yes the pages are checked before any save dialog opens. A refusing page ends the
    // attempt, and the false result keeps the wizard open.
    Dialogs.AnswerMessage(mrYes);
    EXPECT_FALSE(wizard->ViewConfiguration()->CanCloseSession());
    // The list of refusing pages is shared by the wizards, so it must be emptied or the next Yes
    // would be refused as well.
    synthetic::Refusing().clear();

    // Yes with valid pages: the save dialog, then the wizard closes.
    Dialogs.Clear();
    Dialogs.AnswerMessage(mrYes);
    AnswerSaveDialog(file);
    EXPECT_TRUE(wizard->ViewConfiguration()->CanCloseSession());
    // The one message is the question itself. The save adds none of its own.
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    auto reopened = NewConvertWizard(QStringLiteral("TableToTable"));
    reopened->ViewConfiguration()->LoadSessionFile(file);
    EXPECT_EQ(ItemOf(*reopened), QStringLiteral("t"));

    Dialogs.Clear();
    EXPECT_TRUE(wizard->ViewConfiguration()->CanCloseSession());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << "saved: no question any more";
}

TEST_F(SessionSaving, AnEmptySessionIsNeverAskedAbout)
{
    // No table chosen yet: nothing to save.
    auto wizard = NewConvertWizard(QStringLiteral("TableSetToTableSet"));
    // Confirms the starting point. With a session that is not empty, the checks below would test a
    // different rule.
    ASSERT_TRUE(wizard->Session()->IsEmpty());
    Dialogs.AnswerMessage(mrNo);  // were it asked, the wizard would still close
    EXPECT_TRUE(wizard->ViewConfiguration()->CanCloseSession());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(SessionSaving, SaveWithAPageThatRefusesSavesNothing)
{
    auto wizard = TableWizard();
    synthetic::Refusing() << QStringLiteral("Dest");
    // No answer is prepared for the save dialog, because the refusing page must stop the save
    // before the dialog opens.
    EXPECT_FALSE(wizard->ViewConfiguration()->SaveSession());
    synthetic::Refusing().clear();
    EXPECT_TRUE(wizard->Session()->FileName().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SessionSaving, AQuerysLineBreaksAreNoChange)
{
    const QString file = Path(QStringLiteral("query.ulq"));
    // The text has three line breaks, each a lone LF, while the session file gives them back as CR
    // LF.
    const QString typed = QStringLiteral("select a,\nb\nfrom t\nwhere a > 1");
    {
        auto wizard = NewConvertWizard(QStringLiteral("QueryToTable"));
        QueryOf(*wizard)->SetSql(typed);
        DestOf(*wizard)->SetTableName(QStringLiteral("Data"));
        AnswerSaveDialog(file);
        ASSERT_TRUE(wizard->ViewConfiguration()->SaveSession());
        EXPECT_TRUE(wizard->ViewConfiguration()->CanCloseSession());
    }
    auto reopened = NewConvertWizard(QStringLiteral("QueryToTable"));
    reopened->ViewConfiguration()->LoadSessionFile(file);
    EXPECT_EQ(QueryOf(*reopened)->GetSql(), QStringLiteral("select a,\r\nb\r\nfrom t\r\nwhere a > 1"));
    // What the query editor hands back has LF only.
    QueryOf(*reopened)->SetSql(typed);
    // The session now holds LF where the file holds CR LF, so the two texts differ in characters
    // but not in meaning. The comparison must treat the line breaks as equal.
    EXPECT_TRUE(reopened->ViewConfiguration()->CanCloseSession());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << "no question after an unchanged reopen";

    // The counterpart: a real change to the query, in the same LF form, must still be noticed.
    QueryOf(*reopened)->SetSql(typed + QStringLiteral(" and b = 'x'"));
    Dialogs.AnswerMessage(mrNo);
    EXPECT_TRUE(reopened->ViewConfiguration()->CanCloseSession());
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Save changed session now?\r\n") + file});
}

TEST_F(SessionSaving, SaveAndMakeBatchFileProposesTheSessionsLogAndBatchFile)
{
    // A fixed program path makes the script's text predictable. The setting outlives this test's
    // wizard, so it is put back to empty after the save.
    SetBatchProgramFile(QStringLiteral("/opt/tarnwick/Tarnwick"));
    auto wizard = TableWizard();
    const QString file = Path(QStringLiteral("nightly.uld"));
    QString proposedLog;
    QString proposedBatch;
    // Capturing by reference is fine here, since the handlers run inside SaveSession while the
    // test's variables are still alive.
    WhenShown<TSessionSaveDlg>([&](TSessionSaveDlg *dialog) {
        Child<QLineEdit>(dialog, "edtSessionFile")->setText(file);
        // The handler for the second dialog is registered before the click on btnBatch, because
        // that click leads on to it.
        WhenShown<TLogonBatchFileCreateDlg>([&](TLogonBatchFileCreateDlg *batch) {
            proposedLog = Child<QLineEdit>(batch, "edtLogFile")->text();
            proposedBatch = Child<QLineEdit>(batch, "edtBatchFile")->text();
            Child<QPushButton>(batch, "btnOK")->click();
        });
        Child<QPushButton>(dialog, "btnBatch")->click();
    });
    EXPECT_TRUE(wizard->ViewConfiguration()->SaveSession());
    SetBatchProgramFile(QString());
    // Both proposals come from the session file's name: nightly.uld gives nightly.log and
    // nightly.sh in the same folder.
    EXPECT_EQ(proposedLog, Path(QStringLiteral("nightly.log")));
    EXPECT_EQ(proposedBatch, Path(QStringLiteral("nightly.sh")));
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("File ") + proposedBatch + QStringLiteral(" Created.")});
    // The whole script is compared, including the two blanks after the program and the quotes that
    // keep paths with blanks together.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(proposedBatch)),
              QStringLiteral("#!/bin/sh\n\"/opt/tarnwick/Tarnwick\"  session=\"") + file + QStringLiteral("\" logfile=\"") +
                  proposedLog + QStringLiteral("\"\n"));
}

TEST_F(SessionSaving, ASessionFileHoldingLogonsStaysOwnerOnlyWhenSavedAgain)
{
    const QString file = Path(QStringLiteral("secret.uld"));
    auto wizard = TableWizard();
    AnswerSaveDialog(file);
    ASSERT_TRUE(wizard->ViewConfiguration()->SaveSession());

    TAccessDBLogonOption logon;
    logon.Database = Source->FileName;
    logon.Password = QStringLiteral("pw\"1");
    TLogonBatchOptions options;
    // The options hold only a pointer to the logon, so the logon must live until Write has
    // finished.
    options.SourceLogonOption = &logon;
    options.SessionFile = file;
    options.LogFile = Path(QStringLiteral("secret.log"));
    options.BatchFile = Path(QStringLiteral("secret.bat"));
    ASSERT_TRUE(options.Validate()) << options.ErrorText.toStdString();
    // Writes the logon into the session file saved above as well as making the batch file. The
    // [SourceDB] section looked for later comes from here.
    options.Write();

    // Tests read and write for group and others: mode 0600 gives false, and 0644 gives true
    // because of its two read bits. Execute bits are not looked at.
    const auto othersMayRead = [](const QString &path) {
        return (QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)) !=
               QFileDevice::Permissions();
    };
    EXPECT_FALSE(othersMayRead(file));
    // A later save keeps the sections, and neither the file nor its backup
    // becomes readable by others.
    wizard->Session()->SourceSetOptions()->ItemSourceOptions()->SetItemName(QStringLiteral("t"));
    // Saves straight to the file, without the save dialog or the page checks, so that only the
    // rewriting of an existing file is tested.
    wizard->Session()->SaveToFile(file);
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(file)).contains(QStringLiteral("[SourceDB]")));
    EXPECT_FALSE(othersMayRead(file));
    // Must be checked first: a missing file reports no permissions, so the next check would pass
    // without a backup. The backup holds the replaced file with its logons, and so needs the same
    // protection.
    ASSERT_TRUE(QFileInfo::exists(file + QStringLiteral(".bak")));
    EXPECT_FALSE(othersMayRead(file + QStringLiteral(".bak")));
}

} // namespace
