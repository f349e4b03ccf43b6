// Failures a user can put right, met through the main window: each is said
// in a plain error box that names the file and what to do, and none opens
// the exception report.
#include "MainWindowLogon.h"

#include "convert/UApp.h"
#include "convert/URecentFileList.h"
#include "shell/dialogs/UStartTaskDlg.h"
#include "shell/main/UDialogFactory.h"
#include "shell/reports/UExceptionReportDlg.h"
#include "shell/main/UDBConvertFormManager.h"
#include "shell/main/UMDIPager.h"
#include "shell/sql/USqlForm.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// Fixture for the failure tests. SetUp builds the sides, the factory and the window and routes the
// two failure channels: user failures go to the plain box, which Dialogs records, and exception
// reports go to Reports. A test then provokes one failure and checks both, so a message sent down
// the wrong channel fails it.
class OrdinaryFailures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sides = std::make_unique<TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        Dir = testsupport::freshDir(QStringLiteral("failures"));
        Main = std::make_unique<TMainForm>();
        // As the program plugs them in: the plain box, and a report recorded.
        TApp::Services().ShowUserFailure = [](const QString &message) { ShowUserFailure(message); };
        // Captures this, so the handler may only stay installed while the fixture lives; TearDown
        // takes it out.
        TApp::Services().ShowExceptionReport = [this](const QString &message) { Reports << message; };
    }
    void TearDown() override
    {
        // Assigning a fresh TAppServices drops both handlers before anything is freed. The
        // services outlive the fixture, and the report handler would otherwise go on writing to a
        // dead Reports.
        TApp::Services() = TAppServices();
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    // Two files, the source with a table whose name has a blank, the
    // window logged on to both.
    void LogOn()
    {
        const QString source = MakeAccessFile(Dir + QStringLiteral("/source.mdb"),
                                              {QStringLiteral("create table [Shop North] (ID long primary key, Item text(50))"),
                                               QStringLiteral("insert into [Shop North] values (1, 'lamp')")});
        const QString target = MakeAccessFile(Dir + QStringLiteral("/target.mdb"),
                                              {QStringLiteral("create table Stock (ID long primary key, Item text(50))")});
        LogOnThroughTheDialog(*Main, source, target);
    }

    // The one error box shown, or a note of what was shown instead.
    QString TheErrorBox() const
    {
        // With no box this yields "0 boxes: ", with two "2 boxes: " and their texts joined by a
        // bar. Neither equals an expected message, so the failed comparison prints what really
        // appeared.
        if (Dialogs.Shown().size() != 1)
            return QStringLiteral("%1 boxes: ").arg(Dialogs.Shown().size()) + Dialogs.Messages().join(QLatin1Char('|'));
        const auto &shown = Dialogs.Shown().first();
        // The prefix makes a box of the wrong type fail even when its text is right.
        return shown.Type == TMsgDlgType::mtError ? shown.Text : QStringLiteral("not an error box: ") + shown.Text;
    }

    std::unique_ptr<TShellSides> Sides;
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
    QString Dir;
    TRecordingDialogServices Dialogs;
    std::unique_ptr<TMainForm> Main;
    QStringList Reports;
};

} // namespace

TEST_F(OrdinaryFailures, ALogonToAFileInAMissingFolderNamesTheFolderAndTheFile)
{
    const QString folder = Dir + QStringLiteral("/no such folder");
    const QString file = folder + QStringLiteral("/target.mdb");
    QString state;
    // Set up before the action is triggered, because the dialog runs modally inside trigger(). The
    // locals captured by reference are filled there and checked afterwards.
    WhenModal([&](QDialog *dialog) {
        TDBLogonForm *form = Main->LogonForm()->TargetLogonForm();
        Find<QLineEdit>(form, "edtAccessFile")->setText(file);
        Find<QPushButton>(form, "btnConnect")->click();
        state = Find<QLabel>(form, "lblConnect")->text();
        // The failed connect leaves the dialog open, so it is dismissed here to let trigger()
        // return.
        dialog->reject();
    });
    Find<QAction>(Main.get(), "actLogon")->trigger();

    EXPECT_EQ(TheErrorBox(), QStringLiteral("Directory \"") + folder + QStringLiteral("\" not exists. The Access file \"") +
                                 file + QStringLiteral("\" can not be made there: choose a file in an existing folder, "
                                                       "or make the folder first."));
    EXPECT_EQ(state, QStringLiteral("Cannot Connect."));
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(QLatin1Char('|')).toStdString();
    // The refused connect must not have made the missing folder on the way.
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(OrdinaryFailures, ARecentSessionWhoseFileIsGoneSaysSoInTheStartDialog)
{
    // No file is ever created at this path, which to the program looks the same as one moved away.
    const QString gone = Dir + QStringLiteral("/moved away.uld");
    // The list object lasts for this statement only; the dialog finds the entry through the shared
    // sessions key.
    TRecentFileList(TStartTaskDlg::SessionsKey(0)).Add(gone);
    bool closed = false;
    WhenModal([&](QDialog *dialog) {
        auto *menu = Find<QMenu>(dialog, "pmTableSessions");
        // Inside the lambda a failed ASSERT leaves the lambda, not the test; closed then stays
        // false and is reported below.
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().isEmpty());
        menu->actions().first()->trigger();
        // Read straight after the choice, so it shows that the choice itself closed the dialog.
        closed = !dialog->isVisible();
    });
    Main->DialogFactory()->ShowStartTask();

    EXPECT_EQ(TheErrorBox(), QStringLiteral("The session file \"") + gone +
                                 QStringLiteral("\" does not exist. It was moved, renamed or deleted: open it where it "
                                                "is now with Open Session, or start its wizard anew."));
    EXPECT_TRUE(closed) << "the start dialog closes as after any choice";
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdinaryFailures, ASaveOfTheSqlWindowIntoAFolderThatCannotBeWrittenSaysSoPlainly)
{
    LogOn();
    // A file where the folder should be: nothing can be written under it.
    const QString notAFolder = Dir + QStringLiteral("/notes.txt");
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    const QString file = notAFolder + QStringLiteral("/report.sql");
    Find<QAction>(Main.get(), "actQuerySource")->trigger();
    auto *window = dynamic_cast<TSqlForm *>(Main->FormManager()->Pager()->ChildOfTab(0)->widget());
    ASSERT_NE(window, nullptr);
    window->SetSqlText(QStringLiteral("select * from [Shop North]"));
    // Forgets what logging on and opening the window may have recorded, so that only the save is
    // judged.
    Dialogs.Clear();
    // Queued before the click, since the save asks for its file name while the click is being
    // handled.
    Dialogs.AnswerFile(file);
    Find<QToolButton>(window, "tbSave")->click();

    // Only error boxes are counted here, so other recorded entries do no harm, unlike in
    // TheErrorBox, which insists on a single box of any type.
    QStringList errors;
    for (const auto &shown : Dialogs.Shown())
        if (shown.Type == TMsgDlgType::mtError)
            errors << shown.Text;
    ASSERT_EQ(errors.size(), 1) << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(errors.first(), QStringLiteral("Cannot write file \"") + file +
                                  QStringLiteral("\": Not a directory. The SQL text was not saved: choose a folder you "
                                                 "may write to."));
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(QLatin1Char('|')).toStdString();
}

// On the query wizard's first page a statement that returns no rows is
// refused with one plain message by Show Data and by Next alike, and the
// page stays.
struct TRefusedQueryCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char *Name;
    // Object name of the button to press on the page.
    const char *Button;
};

class RefusedQuery : public OrdinaryFailures, public ::testing::WithParamInterface<TRefusedQueryCase>
{
};

TEST_P(RefusedQuery, AStatementThatReturnsNoRowsIsRefusedPlainlyAndThePageStays)
{
    LogOn();
    // The table exists in the source, so the refusal is about the kind of statement and not about
    // an unknown name.
    const QString sql = QStringLiteral("DELETE FROM [Shop North]");
    QStringList pages;
    WhenModal([&](QDialog *host) {
        QWidget *page = static_cast<TWizardHostDlg *>(host)->CurrentPage();
        pages << page->objectName();
        Find<QPlainTextEdit>(page, "edtSql")->setPlainText(sql);
        Dialogs.Clear();
        Find<QPushButton>(page, GetParam().Button)->click();
        // The host is asked again instead of reusing page, because a Next that went through would
        // have changed the current page. Two equal names in pages mean that it stayed.
        pages << static_cast<TWizardHostDlg *>(host)->CurrentPage()->objectName();
        host->reject();
    });
    Find<QAction>(Main.get(), "actWizardQuery")->trigger();

    EXPECT_EQ(TheErrorBox(), QStringLiteral("Only a query that returns rows without changing data can be a copy "
                                            "source: this statement returns no rows:\r\n") +
                                 sql);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pages, QStringList({QStringLiteral("OpenQueryDlg"), QStringLiteral("OpenQueryDlg")}));
}

// Runs the test once per button, as QueryPage/RefusedQuery with the endings /ShowData and /Next.
INSTANTIATE_TEST_SUITE_P(QueryPage, RefusedQuery,
                         ::testing::Values(TRefusedQueryCase{"ShowData", "btnGetFields"},
                                           TRefusedQueryCase{"Next", "btnNext"}),
                         [](const auto &info) { return std::string(info.param.Name); });
