// Failures a user can put right, met through the main window: each is said
// in a plain error box that names the file and what to do, and none opens
// the exception report.
#include "MainWindowLogon.h"

#include "convert/UApp.h"
#include "convert/URecentFileList.h"
#include "shell/dialogs/UStartTaskDlg.h"
#include "shell/main/UDialogFactory.h"
#include "shell/reports/UExceptionReportDlg.h"

#include <QDir>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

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
        TApp::Services().ShowExceptionReport = [this](const QString &message) { Reports << message; };
    }
    void TearDown() override
    {
        TApp::Services() = TAppServices();
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    // The one error box shown, or a note of what was shown instead.
    QString TheErrorBox() const
    {
        if (Dialogs.Shown().size() != 1)
            return QStringLiteral("%1 boxes: ").arg(Dialogs.Shown().size()) + Dialogs.Messages().join(QLatin1Char('|'));
        const auto &shown = Dialogs.Shown().first();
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
    WhenModal([&](QDialog *dialog) {
        TDBLogonForm *form = Main->LogonForm()->TargetLogonForm();
        Find<QLineEdit>(form, "edtAccessFile")->setText(file);
        Find<QPushButton>(form, "btnConnect")->click();
        state = Find<QLabel>(form, "lblConnect")->text();
        dialog->reject();
    });
    Find<QAction>(Main.get(), "actLogon")->trigger();

    EXPECT_EQ(TheErrorBox(), QStringLiteral("Directory \"") + folder + QStringLiteral("\" not exists. The Access file \"") +
                                 file + QStringLiteral("\" can not be made there: choose a file in an existing folder, "
                                                       "or make the folder first."));
    EXPECT_EQ(state, QStringLiteral("Cannot Connect."));
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(OrdinaryFailures, ARecentSessionWhoseFileIsGoneSaysSoInTheStartDialog)
{
    const QString gone = Dir + QStringLiteral("/moved away.uld");
    TRecentFileList(TStartTaskDlg::SessionsKey(0)).Add(gone);
    bool closed = false;
    WhenModal([&](QDialog *dialog) {
        auto *menu = Find<QMenu>(dialog, "pmTableSessions");
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().isEmpty());
        menu->actions().first()->trigger();
        closed = !dialog->isVisible();
    });
    Main->DialogFactory()->ShowStartTask();

    EXPECT_EQ(TheErrorBox(), QStringLiteral("The session file \"") + gone +
                                 QStringLiteral("\" does not exist. It was moved, renamed or deleted: open it where it "
                                                "is now with Open Session, or start its wizard anew."));
    EXPECT_TRUE(closed) << "the start dialog closes as after any choice";
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(QLatin1Char('|')).toStdString();
}
