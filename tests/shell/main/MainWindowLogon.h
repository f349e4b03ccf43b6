// Logging the main window on to two Access files the way a user does: the
// logon dialog, both side forms filled and connected, then its Connect.
#pragma once

#include "../logon/ShellSides.h"

#include "UAccessLogonForm.h"
#include "UDBToDBLogonForm.h"
#include "UMainForm.h"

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

} // namespace shelltest
