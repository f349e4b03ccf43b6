// Copies made by hand through the program's window: log on to two real
// Access files, start a wizard from the main window's action, walk its pages
// with the real controls and run it, then read the target back row by row.
#include "../main/MainWindowLogon.h"

#include "AccessFixtures.h"
#include "DacRows.h"
#include "RecordingDialogs.h"
#include "UMainForm.h"
#include "UPlintfordSessionObjectFactory.h"
#include "UWizardDlg.h"
#include "UWizardHostDlg.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

class WindowCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sides = std::make_unique<TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        Dir = testsupport::freshDir(QStringLiteral("t2t"));
        QStringList source = {QStringLiteral("create table Orders (ID long primary key, Name text(50), Qty double)")};
        for (int i = 1; i <= 25; ++i)
            source << QStringLiteral("insert into Orders values (%1, 'order %1', %1.5)").arg(i);
        SourceFile = MakeAccessFile(Dir + QStringLiteral("/source.mdb"), source);
        TargetFile = MakeAccessFile(Dir + QStringLiteral("/target.mdb"),
                                    {QStringLiteral("create table Orders (ID long primary key, Name text(50), Qty double)"),
                                     QStringLiteral("insert into Orders values (100, 'kept', 0)")});
        Main = std::make_unique<TMainForm>();
    }
    void TearDown() override
    {
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    void LogOn()
    {
        LogOnThroughTheDialog(*Main, SourceFile, TargetFile);
        ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    }

    // What a user does to choose an entry of a drop-down list.
    static void Pick(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    static QWidget *Page(QDialog *host) { return static_cast<TWizardHostDlg *>(host)->CurrentPage(); }
    static void Next(QDialog *host) { Find<QPushButton>(Page(host), "btnNext")->click(); }

    QStringList TargetRows()
    {
        std::unique_ptr<TUniConnection> target = testsupport::ConnectAccess(TargetFile);
        return testsupport::RowsOf(*target, QStringLiteral("select ID, Name, Qty from Orders order by ID"));
    }

    std::unique_ptr<TShellSides> Sides;
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
    QString Dir;
    QString SourceFile;
    QString TargetFile;
    TRecordingDialogServices Dialogs;
    std::unique_ptr<TMainForm> Main;
};

} // namespace

TEST_F(WindowCopy, TableToTableAppendsEverySourceRowThroughEveryPage)
{
    LogOn();
    Dialogs.AnswerMessage(mrNo);  // the offer to save the session on Close
    QStringList pages;
    QString memo;
    WhenModal([&](QDialog *host) {
        pages << Page(host)->objectName();
        Pick(Find<QComboBox>(Page(host), "cbbSourceTable"), QStringLiteral("Orders"));
        Next(host);
        pages << Page(host)->objectName();
        Pick(Find<QComboBox>(Page(host), "cbbDestTable"), QStringLiteral("Orders"));
        Pick(Find<QComboBox>(Page(host), "cbbLoadType"), QStringLiteral("Append"));
        Next(host);
        pages << Page(host)->objectName();
        Next(host);  // runs the copy on the Convert page
        pages << Page(host)->objectName();
        memo = Find<QPlainTextEdit>(Page(host), "memOutput")->toPlainText();
        Find<QPushButton>(Page(host), "btnClose")->click();
    });
    Find<QAction>(Main.get(), "actWizardTable")->trigger();

    ASSERT_EQ(pages.size(), 4) << pages.join(QLatin1Char(' ')).toStdString() << " / " << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pages.first(), QStringLiteral("OpenTableDlg"));
    EXPECT_EQ(pages.at(1), QStringLiteral("SetTableDlg"));
    EXPECT_EQ(pages.last(), QStringLiteral("OutputDlg"));
    EXPECT_TRUE(memo.contains(QStringLiteral("Total Convert Records: 25"))) << memo.toStdString() << " / " << pages.join(QLatin1Char(' ')).toStdString() << " / " << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    for (const auto &shown : Dialogs.Shown())
        EXPECT_NE(shown.Type, TMsgDlgType::mtError) << shown.Text.toStdString();

    QStringList expected;
    for (int i = 1; i <= 25; ++i)
        expected << QStringLiteral("%1|order %1|%1.5").arg(i);
    expected << QStringLiteral("100|kept|0");
    EXPECT_EQ(TargetRows(), expected);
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
    for (const auto &shown : Dialogs.Shown())
        EXPECT_NE(shown.Type, TMsgDlgType::mtError) << shown.Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Actions, WindowWizards,
                         ::testing::Values("actWizardTable", "actWizardQuery", "actWizardAllTables",
                                           "actWizardSimilarTables"));
