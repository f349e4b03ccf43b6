// The MDI pager on its own: tabs mirroring children, closing, renaming,
// failures to make a window.
#include "tests/shell/logon/ShellSides.h"

#include "platform/rtl/Exception.h"
#include "tests/support/RecordingDialogs.h"
#include "shell/main/UMDIPager.h"
#include "shell/main/UShellSettings.h"
#include "shell/main/UTabRenameDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <QTest>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// Drives a TMDIPager over a real tab bar and MDI area and checks that tabs, child windows and
// titles stay in step while windows open, activate, close, get renamed or fail to be made. The
// fixture builds the widgets first because the pager is constructed from them. Open records the
// inner widgets in opening order, so a test can name a window by index even after the tabs have
// shifted. Popup tests call TabContextPopup first, since it sets the tab that CloseItemClick and
// RenameItemClick act on.
class Pager : public ::testing::Test
{
protected:
    Pager()
    {
        auto *layout = new QVBoxLayout(&Owner);
        Tabs = new QTabBar(&Owner);
        Area = new QMdiArea(&Owner);
        layout->addWidget(Tabs);
        layout->addWidget(Area);
        Owner.resize(800, 600);
        // A child of a window that is not shown reports isVisible() as false, so the checks on the
        // strip need Owner on screen.
        Owner.show();
        Subject = std::make_unique<TMDIPager>(&Owner, Area, Tabs);
    }
    ~Pager() override
    {
        // subWindowList() returns its own list, so deleting children does not disturb the loop.
        // The pager is reset in the body because Dialogs, declared after it, would otherwise be
        // destroyed first.
        for (QMdiSubWindow *child : Area->subWindowList())
            delete child;
        Subject.reset();
    }

    // The lambda captures title by reference and so is good only during the AddForm call. The
    // result is the inner widget, not the QMdiSubWindow around it.
    QWidget *Add(const QString &title)
    {
        return Subject->AddForm([&] {
            auto form = std::make_unique<QLabel>(title);
            return std::unique_ptr<QWidget>(std::move(form));
        }, title);
    }
    // Titles count from zero: Open(3) gives w0, w1 and w2. Closing a window leaves its entry in
    // Windows, so index 2 still means w2 once w1 is gone.
    void Open(int n)
    {
        for (int i = 0; i < n; ++i)
            Windows << Add(QStringLiteral("w%1").arg(i));
    }
    // The inner window of the active tab's child, once the MDI client shows
    // that child in front.
    QWidget *ActiveWindow() const
    {
        // Null also stands for the moment when the tab has changed and the MDI area has not caught
        // up, which lets a caller poll until both agree.
        QMdiSubWindow *child = Subject->ChildOfTab(Tabs->currentIndex());
        return child && child == Area->activeSubWindow() ? child->widget() : nullptr;
    }

    QWidget Owner;
    QTabBar *Tabs;
    QMdiArea *Area;
    std::unique_ptr<TMDIPager> Subject;
    QList<QWidget *> Windows;
    TRecordingDialogServices Dialogs;
};

} // namespace

struct TCloseCase
{
    const char *Name;
    int Open;
    int Close;
    int ActiveAfter;  // index in the opened windows
};

class PagerClose : public Pager, public ::testing::WithParamInterface<TCloseCase>
{
};

TEST_P(PagerClose, TheTabBeforeTheClosedOneBecomesActive)
{
    Open(GetParam().Open);
    // The recorded widget sits inside a QMdiSubWindow, its parent, and closing that is what closes
    // the page.
    Windows.at(GetParam().Close)->parentWidget()->close();
    EXPECT_EQ(Subject->PageCount(), GetParam().Open - 1);
    // The page count must be right at once, but activation may need the event loop, hence the wait
    // of up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (ActiveWindow()) == (Windows.at(GetParam().ActiveAfter)); }, 5000));
}

// Closing w1 of three activates w0. The first tab has none before it, so the choice wraps to the
// last: closing w0 of three activates w2.
INSTANTIATE_TEST_SUITE_P(Cases, PagerClose,
                         ::testing::Values(TCloseCase{"MiddleOfThree", 3, 1, 0},
                                           TCloseCase{"FirstOfTwo", 2, 0, 1},
                                           TCloseCase{"FirstOfThree", 3, 0, 2},
                                           TCloseCase{"LastOfThree", 3, 2, 1}),
                         [](const ::testing::TestParamInfo<TCloseCase> &info) { return std::string(info.param.Name); });

TEST_F(Pager, TheStripShowsExactlyWhileAChildExists)
{
    EXPECT_FALSE(Tabs->isVisible());
    Open(2);
    EXPECT_TRUE(Tabs->isVisible());
    EXPECT_TRUE(Subject->CloseAll());
    EXPECT_EQ(Subject->PageCount(), 0);
    EXPECT_FALSE(Tabs->isVisible()) << "hidden at once, not when the windows are freed";
    EXPECT_TRUE(Area->subWindowList().isEmpty());
}

TEST_F(Pager, TabsFollowAChildActivatedAnotherWay)
{
    Open(3);
    // Activation goes straight to the MDI area, past the pager, so the tab can follow only if the
    // pager listens to the area.
    Area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(Windows.at(0)->parentWidget()));
    EXPECT_EQ(Tabs->currentIndex(), 0);
}

TEST_F(Pager, AnAmpersandInATitleShowsAsItself)
{
    Windows << Add(QStringLiteral("R&D"));
    // QTabBar reads a single & as a shortcut mark, so the tab text holds it doubled and TabTitle
    // turns it back.
    EXPECT_EQ(Tabs->tabText(0), QStringLiteral("R&&D"));
    EXPECT_EQ(Subject->TabTitle(0), QStringLiteral("R&D"));
}

TEST_F(Pager, AFailedFormGivesNoWindowAndSaysWhomToTell)
{
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    QWidget *window = Subject->AddForm([]() -> std::unique_ptr<QWidget> { throw Exception(QStringLiteral("boom")); },
                                       QStringLiteral("broken"));
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(Subject->PageCount(), 0);
    EXPECT_FALSE(Tabs->isVisible());
    ASSERT_EQ(Dialogs.Shown().size(), 1);
    EXPECT_EQ(Dialogs.Shown().first().Caption, QStringLiteral("System Error"));
    EXPECT_EQ(Dialogs.Shown().first().Type, TMsgDlgType::mtError);
    EXPECT_EQ(Dialogs.LastMessage(),
              QStringLiteral("Form create error, please send mail to ") + SupportEmailAddress() + QStringLiteral("!"));
}

TEST_F(Pager, CloseAndRenameOffATabDoNothing)
{
    Open(1);
    // The point lies outside the tabs, which leaves the index at -1. A rename that went ahead
    // regardless would open a modal dialog with nothing set up to close it.
    Subject->TabContextPopup(QPoint(-50, -50), false);
    EXPECT_EQ(Subject->LastRightClickedIndex(), -1);
    Subject->CloseItemClick();
    Subject->RenameItemClick();
    EXPECT_EQ(Subject->PageCount(), 1);
}

TEST_F(Pager, CloseFromThePopupClosesTheRightClickedTab)
{
    Open(3);
    Subject->TabContextPopup(Tabs->tabRect(1).center(), false);
    EXPECT_EQ(Tabs->currentIndex(), 1);
    EXPECT_EQ(ActiveWindow(), Windows.at(1));
    Subject->CloseItemClick();
    EXPECT_EQ(Subject->PageCount(), 2);
    // With w1 closed, w2 moves from tab 2 to tab 1.
    EXPECT_EQ(Subject->TabTitle(1), QStringLiteral("w2"));
}

struct TRenameCase
{
    const char *Name;
    QString Typed;
    bool Ok;
    QString Expected;
};

class PagerRename : public Pager, public ::testing::WithParamInterface<TRenameCase>
{
};

TEST_P(PagerRename, ANameThatIsNotBlankIsTakenAsTyped)
{
    Open(2);
    Subject->TabContextPopup(Tabs->tabRect(1).center(), false);
    QString current;
    // The callback has to be set before RenameItemClick, which returns only when the dialog is
    // closed.
    WhenModal([&](QDialog *dialog) {
        current = Find<QLabel>(dialog, "lblCurrentName")->text();
        Find<QLineEdit>(dialog, "edtNewName")->setText(GetParam().Typed);
        Find<QPushButton>(dialog, GetParam().Ok ? "OKBtn" : "CancelBtn")->click();
    });
    Subject->RenameItemClick();
    EXPECT_EQ(current, QStringLiteral("w1"));
    EXPECT_EQ(Subject->TabTitle(1), GetParam().Expected);
    EXPECT_EQ(Subject->ChildOfTab(1)->windowTitle(), GetParam().Expected);
    EXPECT_EQ(Subject->TabTitle(0), QStringLiteral("w0"));
}

// Blanks decide only whether a name is accepted and are not cut from it: " X " stays three
// characters long, while three blanks leave "w1" in place.
INSTANTIATE_TEST_SUITE_P(
    Names, PagerRename,
    ::testing::Values(TRenameCase{"BlanksAround", QStringLiteral(" X "), true, QStringLiteral(" X ")},
                      TRenameCase{"OnlyBlanks", QStringLiteral("   "), true, QStringLiteral("w1")},
                      TRenameCase{"Empty", QString(), true, QStringLiteral("w1")},
                      TRenameCase{"ControlCharsAround", QStringLiteral("\x01X\x01"), true, QStringLiteral("\x01X\x01")},
                      // A no-break space is no blank to the trim.
                      TRenameCase{"NoBreakSpace", QString(QChar(0x00A0)), true, QString(QChar(0x00A0))},
                      TRenameCase{"Cancelled", QStringLiteral("Y"), false, QStringLiteral("w1")}),
    [](const ::testing::TestParamInfo<TRenameCase> &info) { return std::string(info.param.Name); });

TEST_F(Pager, EscInTheRenameDialogCountsAsCancel)
{
    Open(1);
    Subject->TabContextPopup(Tabs->tabRect(0).center(), false);
    WhenModal([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edtNewName"))->setText(QStringLiteral("Z"));
        // QDialog answers Esc with reject(), so calling it takes the same path without a key
        // event.
        dialog->reject();
    });
    Subject->RenameItemClick();
    EXPECT_EQ(Subject->TabTitle(0), QStringLiteral("w0"));
}
