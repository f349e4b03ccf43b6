// Logging the main window on to two Access files the way a user does: the
// logon dialog, both side forms filled and connected, then its Connect.
#pragma once

#include "tests/shell/logon/ShellSides.h"

#include "tests/support/RecordingDialogs.h"
#include "shell/logon/UAccessLogonForm.h"
#include "shell/logon/UDBToDBLogonForm.h"
#include "shell/main/UMainForm.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace shelltest {

inline void LogOnThroughTheDialog(TMainForm &main, const QString &sourceFile, const QString &targetFile)
{
    WhenModal([&main, sourceFile, targetFile](QDialog *dialog) {
        for (TDBLogonForm *form : {main.LogonForm()->SourceLogonForm(), main.LogonForm()->TargetLogonForm()}) {
            const bool source = form == main.LogonForm()->SourceLogonForm();
            Find<QLineEdit>(form, "edtAccessFile")->setText(source ? sourceFile : targetFile);
            Find<QPushButton>(form, "btnConnect")->click();
        }
        Find<QPushButton>(dialog, "btConnect")->click();
    });
    Find<QAction>(&main, "actLogon")->trigger();
}

// A test through the main window: the program's sides and session factory,
// a source and a target file in a private folder, the window logged on to
// both, and the modal boxes answered by the recording services. Freed in the
// program's order: the window before the factory and the sides.
class TMainWindowTest : public ::testing::Test
{
protected:
    void LogOnToNewFiles(const QString &folderHint, const QStringList &source, const QStringList &target)
    {
        Sides = std::make_unique<TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        const QString dir = testsupport::freshDir(folderHint);
        SourceFile = MakeAccessFile(dir + QStringLiteral("/source.mdb"), source);
        TargetFile = MakeAccessFile(dir + QStringLiteral("/target.mdb"), target);
        Main = std::make_unique<TMainForm>();
        LogOnThroughTheDialog(*Main, SourceFile, TargetFile);
    }
    void TearDown() override
    {
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    static QWidget *Page(QDialog *host) { return static_cast<TWizardHostDlg *>(host)->CurrentPage(); }

    std::unique_ptr<TShellSides> Sides;
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
    QString SourceFile;
    QString TargetFile;
    TRecordingDialogServices Dialogs;
    std::unique_ptr<TMainForm> Main;
};

} // namespace shelltest
