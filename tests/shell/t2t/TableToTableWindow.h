// What the window tests of the table-to-table wizard share: two real Access
// files, the main window logged on to them through its logon dialog, and a
// walk through the wizard's pages from the main window's action with the
// controls a user touches, each page's own edits given by the test.
#pragma once

#include "tests/shell/main/MainWindowLogon.h"

#include "tests/support/AccessFixtures.h"
#include "tests/support/DacRows.h"
#include "tests/support/RecordingDialogs.h"
#include "shell/main/UMainForm.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace shelltest {

// What a user does to choose an entry of a drop-down list.
inline void Pick(QComboBox *combo, const QString &text)
{
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " in " << combo->objectName().toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline QWidget *Page(QDialog *host)
{
    return static_cast<TWizardHostDlg *>(host)->CurrentPage();
}

inline void Next(QDialog *host)
{
    Find<QPushButton>(Page(host), "btnNext")->click();
}

// One copy through the wizard. The page hooks run on their page before its
// Next; the Summary page's Next runs the copy on the Convert page.
struct TTableCopy
{
    QString SourceTable;
    QString DestTable;
    QString LoadType = QStringLiteral("Append");
    QString UpdateKey;  // empty: left as the page offers it
    std::function<void(QWidget *)> OnSource;
    std::function<void(QWidget *)> OnTarget;
    std::function<void(QWidget *)> OnSummary;
};

// What the walk saw: the pages it went through, the Convert page's log, and
// whether the Set Target page let it on.
struct TWalked
{
    QStringList Pages;
    QString Log;
    bool LeftTargetPage = false;
};

class TableToTableWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sides = std::make_unique<TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        Dir = testsupport::freshDir(QStringLiteral("t2t"));
        Main = std::make_unique<TMainForm>();
    }
    void TearDown() override
    {
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    void MakeFiles(const QStringList &source, const QStringList &target)
    {
        SourceFile = MakeAccessFile(Dir + QStringLiteral("/source.mdb"), source);
        TargetFile = MakeAccessFile(Dir + QStringLiteral("/target.mdb"), target);
    }

    void LogOn()
    {
        LogOnThroughTheDialog(*Main, SourceFile, TargetFile);
        ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    }

    // Walks the wizard from the main window's action. A Set Target page that
    // refuses Next is left with Cancel; the Convert page with Close.
    TWalked Walk(const TTableCopy &copy)
    {
        TWalked walked;
        Dialogs.AnswerMessage(mrNo);  // the offer to save the session on closing
        WhenModal([&](QDialog *host) {
            walked.Pages << Page(host)->objectName();
            Pick(Find<QComboBox>(Page(host), "cbbSourceTable"), copy.SourceTable);
            if (copy.OnSource)
                copy.OnSource(Page(host));
            Next(host);
            QWidget *target = Page(host);
            walked.Pages << target->objectName();
            Pick(Find<QComboBox>(target, "cbbDestTable"), copy.DestTable);
            Pick(Find<QComboBox>(target, "cbbLoadType"), copy.LoadType);
            if (!copy.UpdateKey.isEmpty())
                Pick(Find<QComboBox>(target, "cbbUpdateKey"), copy.UpdateKey);
            if (copy.OnTarget)
                copy.OnTarget(target);
            Next(host);
            walked.LeftTargetPage = Page(host) != target;
            if (!walked.LeftTargetPage) {
                Find<QPushButton>(target, "btnCancel")->click();
                return;
            }
            walked.Pages << Page(host)->objectName();
            if (copy.OnSummary)
                copy.OnSummary(Page(host));
            Next(host);
            walked.Pages << Page(host)->objectName();
            walked.Log = Find<QPlainTextEdit>(Page(host), "memOutput")->toPlainText();
            Find<QPushButton>(Page(host), "btnClose")->click();
        });
        Find<QAction>(Main.get(), "actWizardTable")->trigger();
        return walked;
    }

    QStringList TargetRows(const QString &sql)
    {
        std::unique_ptr<TUniConnection> target = testsupport::ConnectAccess(TargetFile);
        return testsupport::RowsOf(*target, sql);
    }

    // The run's log and every message shown, for a failure's report.
    std::string Seen(const TWalked &walked) const
    {
        return (walked.Pages.join(QLatin1Char(' ')) + QStringLiteral("\n") + walked.Log + QStringLiteral("\n")
                + Dialogs.Messages().join(QLatin1Char('|')))
            .toStdString();
    }

    void ExpectNoError() const
    {
        for (const auto &shown : Dialogs.Shown())
            EXPECT_NE(shown.Type, TMsgDlgType::mtError) << shown.Text.toStdString();
    }

    std::unique_ptr<TShellSides> Sides;
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
    QString Dir;
    QString SourceFile;
    QString TargetFile;
    TRecordingDialogServices Dialogs;
    std::unique_ptr<TMainForm> Main;
};

} // namespace shelltest
