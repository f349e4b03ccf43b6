// Copies made by hand through the program's window: log on to two real
// Access files, start a wizard from the main window's action, walk its pages
// with the real controls and run it, then read the target back row by row.
#include "TableToTableWindow.h"

using namespace shelltest;

namespace {

class WindowCopy : public TableToTableWindow
{
protected:
    void SetUp() override
    {
        TableToTableWindow::SetUp();
        QStringList source = {QStringLiteral("create table Orders (ID long primary key, Name text(50), Qty double)")};
        for (int i = 1; i <= 25; ++i)
            source << QStringLiteral("insert into Orders values (%1, 'order %1', %1.5)").arg(i);
        MakeFiles(source, {QStringLiteral("create table Orders (ID long primary key, Name text(50), Qty double)"),
                           QStringLiteral("insert into Orders values (100, 'kept', 0)")});
    }
};

} // namespace

TEST_F(WindowCopy, TableToTableAppendsEverySourceRowThroughEveryPage)
{
    LogOn();
    const TWalked walked = Walk({QStringLiteral("Orders"), QStringLiteral("Orders")});

    EXPECT_EQ(walked.Pages, QStringList({"OpenTableDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputDlg"}))
        << Seen(walked);
    EXPECT_TRUE(walked.Log.contains(QStringLiteral("Total Convert Records: 25"))) << Seen(walked);
    ExpectNoError();

    QStringList expected;
    for (int i = 1; i <= 25; ++i)
        expected << QStringLiteral("%1|order %1|%1.5").arg(i);
    expected << QStringLiteral("100|kept|0");
    EXPECT_EQ(TargetRows(QStringLiteral("select ID, Name, Qty from Orders order by ID")), expected);
}

// Each wizard of the main window opens on its first page with real parts,
// and Cancel leaves it (answering No where it offers to save the session)
// without an error.
class WindowWizards : public WindowCopy, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(WindowWizards, OpenOnTheirFirstPageAndCancel)
{
    LogOn();
    Dialogs.AnswerMessage(mrNo);
    QString first;
    WhenModal([&](QDialog *host) {
        first = Page(host)->objectName();
        Find<QPushButton>(Page(host), "btnCancel")->click();
    });
    Find<QAction>(Main.get(), GetParam())->trigger();
    EXPECT_FALSE(first.isEmpty());
    ExpectNoError();
}

INSTANTIATE_TEST_SUITE_P(Actions, WindowWizards,
                         ::testing::Values("actWizardTable", "actWizardQuery", "actWizardAllTables",
                                           "actWizardSimilarTables"));
